/*
 * Turns raw ini values into records: SplitFields cuts a value at its commas, and the entry readers
 * give each position its meaning, with the section's page as the default page. Picture entries use
 * the lenient LeadingInt, while special keys, labels and font numbers go through gui::StrToInt,
 * which can throw. In picture and label entries an empty or missing position is not converted and
 * its "given" flag is not set, so a written 0 stays distinct from nothing. No state is kept
 * between calls.
 */
#include "skins/FieldReader.h"

#include <algorithm>
#include <limits>

#include "gui/Convert.h"
#include "platform/Text.h"

namespace tonvex::skins {

std::vector<std::u16string> SplitFields(std::u16string_view value, size_t maxFields) {
  return SplitAtCommas(value, maxFields, kFieldChars);
}

// The limit is 2147483648, one past the largest int32_t, so "-2147483648" comes out exactly while
// "2147483648" is held at 2147483647. Reading stops at the first character that is not a digit:
// "12px" gives 12 and a lone "-" gives 0.
int32_t LeadingInt(std::u16string_view text) {
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // This cannot overflow 64 bits, because value is at most 2147483648 before each round.
    value = value * 10 + (text[i] - u'0');
    if (value > kLimit) break;  // far enough to hold at the end of the range
  }
  value = negative ? -value : value;
  return static_cast<int32_t>(std::clamp<int64_t>(value, -kLimit, kLimit - 1));
}

namespace {

// Adds an offset without leaving the 32-bit range.
int32_t Offset(int32_t value, int32_t by) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{value} + by, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

ui::SkinImage ReadPictureEntry(std::u16string_view value, int32_t sectionPage, int32_t oldVersion) {
  const std::vector<std::u16string> fields = SplitFields(value, kPictureFields);
  auto given = [&](size_t i) { return i < fields.size() && !fields[i].empty(); };
  // The section's page decides the shift, not a page named in the sixth field: with oldVersion
  // set, left 100 in section EQ becomes 492, while in Main it stays 100 even if the entry names
  // page 1.
  const bool moved = oldVersion != 0 && sectionPage != 0;
  ui::SkinImage record;
  // Indexing without a check relies on SplitFields giving one empty field for an empty value.
  record.fileName = fields[0].substr(0, kFileNameChars);
  if (given(1)) {
    record.left = LeadingInt(fields[1]);
    if (moved) record.left = Offset(record.left, kOldVersionLeft);
    record.leftGiven = true;
  }
  if (given(2)) {
    record.top = LeadingInt(fields[2]);
    if (moved) record.top = Offset(record.top, kOldVersionTop);
    record.topGiven = true;
  }
  if (given(3)) {
    record.width = LeadingInt(fields[3]);
    record.widthGiven = true;
  }
  if (given(4)) {
    record.height = LeadingInt(fields[4]);
    record.heightGiven = true;
  }
  record.page = given(5) ? LeadingInt(fields[5]) : sectionPage;
  return record;
}

std::vector<int32_t> ReadSpecialFields(std::u16string_view value, size_t count) {
  const std::vector<std::u16string> fields = SplitFields(value, std::max(count, kPictureFields));
  std::vector<int32_t> numbers;
  // A missing field is passed on as an empty string, so that it fails in the conversion like any
  // other non-number.
  for (size_t i = 0; i < count; ++i) numbers.push_back(gui::StrToInt(i < fields.size() ? fields[i] : u""));
  return numbers;
}

void ReadLabelEntry(std::u16string_view value, int32_t sectionPage, int32_t oldVersion, ui::LabelStyle& record) {
  const std::vector<std::u16string> fields = SplitFields(value, kLabelFields);
  auto given = [&](size_t i) { return i < fields.size() && !fields[i].empty(); };
  const bool moved = oldVersion != 0 && sectionPage != 0;
  // Page and text are set before the first conversion that can throw, so a record cut short by an
  // error still has both.
  record.page = sectionPage;
  record.text = fields[0];
  if (given(1)) {
    record.colorUp = gui::StrToInt(fields[1]);
    record.colorUpGiven = true;
  }
  if (given(2)) {
    record.colorDown = gui::StrToInt(fields[2]);
    record.colorDownGiven = true;
  }
  if (given(3)) {
    record.fontName = fields[3].substr(0, kFontNameChars);
    record.fontNameGiven = true;
  }
  if (given(4)) {
    record.fontSize = gui::StrToInt(fields[4]);
    record.fontSizeGiven = true;
  }
  if (given(5)) {
    record.left = gui::StrToInt(fields[5]);
    if (moved) record.left = Offset(record.left, kOldVersionLeft);
    record.leftGiven = true;
  }
  if (given(6)) {
    record.top = gui::StrToInt(fields[6]);
    if (moved) record.top = Offset(record.top, kOldVersionTop);
    record.topGiven = true;
  }
  if (given(7)) {
    record.width = gui::StrToInt(fields[7]);
    record.widthGiven = true;
  }
  if (given(8)) {
    record.height = gui::StrToInt(fields[8]);
    record.heightGiven = true;
  }
  if (given(9)) record.page = gui::StrToInt(fields[9]);
}

int32_t ReadGlobalFontNumber(std::u16string_view value) {
  const std::vector<std::u16string> fields = SplitFields(value, 1);
  return fields[0].empty() ? -1 : gui::StrToInt(fields[0]);
}

std::u16string ReadGlobalFontName(std::u16string_view value) {
  // The value is not split here, so a comma stays part of the font name.
  return std::u16string(value.substr(0, kFontNameChars));
}

}  // namespace tonvex::skins
