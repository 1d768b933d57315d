/*
 * Pins down how the comma-separated entries of a skin description become records. Picture entries
 * are read leniently, taking leading digits and holding numbers in range, while special, label and
 * global font numbers throw on text that is not a whole integer. The tests also fix where
 * over-long text is cut, which page an entry ends up on, and how the old layout shifts positions.
 */
#include "skins/FieldReader.h"

#include <gtest/gtest.h>

#include <limits>

#include "gui/Exceptions.h"

namespace tonvex::skins {
namespace {

// One row of the table: the raw entry, the two settings passed beside it and the record they must
// give. SectionPage is the page expected when the entry has no sixth field.
struct PictureCase {
  const char* Name;
  std::u16string_view Value;
  int32_t SectionPage;
  int32_t OldVersion;
  ui::SkinImage Expected;
};

// An absent number becomes a false Given flag and the value 0, so an expected record keeps "not
// given" apart from a given 0.
ui::SkinImage Picture(std::u16string file, std::optional<int32_t> left, std::optional<int32_t> top,
                      std::optional<int32_t> width, std::optional<int32_t> height, int32_t page) {
  ui::SkinImage r;
  r.fileName = std::move(file);
  r.leftGiven = left.has_value();
  r.left = left.value_or(0);
  r.topGiven = top.has_value();
  r.top = top.value_or(0);
  r.widthGiven = width.has_value();
  r.width = width.value_or(0);
  r.heightGiven = height.has_value();
  r.height = height.value_or(0);
  r.page = page;
  return r;
}

// EXPECT rather than ASSERT lets one run report every differing field. The trace adds the row's
// name, because the failing line is the same for all rows.
void ExpectSame(const ui::SkinImage& a, const ui::SkinImage& b, const char* name) {
  SCOPED_TRACE(name);
  EXPECT_EQ(a.fileName, b.fileName);
  EXPECT_EQ(a.leftGiven, b.leftGiven);
  EXPECT_EQ(a.left, b.left);
  EXPECT_EQ(a.topGiven, b.topGiven);
  EXPECT_EQ(a.top, b.top);
  EXPECT_EQ(a.widthGiven, b.widthGiven);
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.heightGiven, b.heightGiven);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(a.page, b.page);
}

TEST(PictureEntry, FieldsGivenOrNotAndTheirReading) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // A field without leading digits still counts as given: x9 makes the height 0. With OldVersion 1
  // and a page other than 0, a given left grows by 392 and a given top by 104, so 10,20 becomes
  // 402,124; a left already at the maximum stays there instead of overflowing.
  const PictureCase cases[] = {
      {"only a file name", u"Back.bmp", 1, 0, Picture(u"Back.bmp", {}, {}, {}, {}, 1)},
      {"an empty left moves only the top", u"a.bmp,,40", 1, 0, Picture(u"a.bmp", {}, 40, {}, {}, 1)},
      {"sixth field 0: every page", u"a.bmp,1,2,3,4,0", 1, 0, Picture(u"a.bmp", 1, 2, 3, 4, 0)},
      {"page field given", u"a.bmp,,,,,3", 0, 0, Picture(u"a.bmp", {}, {}, {}, {}, 3)},
      {"missing key", u"", 2, 0, Picture(u"", {}, {}, {}, {}, 2)},
      {"leading integers", u"a.bmp,12px, -7 ,+5,x9,2abc", 0, 0, Picture(u"a.bmp", 12, -7, 5, 0, 2)},
      {"fields past the sixth ignored", u"a.bmp,1,2,3,4,5,6,7", 0, 0, Picture(u"a.bmp", 1, 2, 3, 4, 5)},
      {"huge and negative held in range", u"a.bmp,99999999999,-99999999999", 0, 0,
       Picture(u"a.bmp", kMax, kMin, {}, {}, 0)},
      {"old layout moves a page's control", u"a.bmp,10,20", 1, 1, Picture(u"a.bmp", 402, 124, {}, {}, 1)},
      {"old layout leaves the main window's", u"a.bmp,10,20", 0, 1, Picture(u"a.bmp", 10, 20, {}, {}, 0)},
      {"old layout only moves what is given", u"a.bmp,,20", 3, 1, Picture(u"a.bmp", {}, 124, {}, {}, 3)},
      {"old layout at the range's end", u"a.bmp,2147483647", 1, 1, Picture(u"a.bmp", kMax, {}, {}, {}, 1)},
  };
  for (const PictureCase& c : cases) ExpectSame(ReadPictureEntry(c.Value, c.SectionPage, c.OldVersion), c.Expected, c.Name);
}

TEST(PictureEntry, OverLongFieldsAreCut) {
  const std::u16string longName(200, u'n');
  // The part of the name beyond the limit is dropped, not carried into the next field, so left is
  // still 5.
  const ui::SkinImage r = ReadPictureEntry(longName + u",5", 0, 0);
  EXPECT_EQ(r.fileName, std::u16string(kFileNameChars, u'n'));
  EXPECT_EQ(r.left, 5);
  // A field of 127 digits reads like any large number.
  EXPECT_EQ(ReadPictureEntry(u"a," + std::u16string(300, u'9'), 0, 0).left, std::numeric_limits<int32_t>::max());
  // The argument 6 is an upper limit: two fields in the text give two, with no empty ones added.
  const std::vector<std::u16string> fields = SplitFields(std::u16string(300, u'x') + u",y", 6);
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_EQ(fields[0].size(), kFieldChars);
  EXPECT_EQ(fields[1], u"y");
}

TEST(SpecialFields, StrictIntegersEachPresent) {
  EXPECT_EQ(ReadSpecialFields(u"150,206", 2), (std::vector<int32_t>{150, 206}));
  // Only the requested number of fields is converted, so the word in fourth place raises no error.
  EXPECT_EQ(ReadSpecialFields(u"400,290,120,extra", 3), (std::vector<int32_t>{400, 290, 120}));
  EXPECT_EQ(ReadSpecialFields(u"-3", 1), (std::vector<int32_t>{-3}));
  // Two integers are asked for, so a missing or empty second one throws as well. Text such as 20x,
  // which a picture entry would read as 20, is refused here.
  for (std::u16string_view bad : {u"", u"150", u"150,", u"abc,1", u"150,20x", u"99999999999,1", u"1.5,2"}) {
    SCOPED_TRACE(std::string(bad.begin(), bad.end()));
    EXPECT_THROW(ReadSpecialFields(bad, 2), gui::EConvertError);
  }
}

TEST(LabelEntry, TheTenFields) {
  ui::LabelStyle r;
  // The order is text, up colour, down colour, font name, font size, left, top, width, height,
  // page.
  ReadLabelEntry(u"Save,,,Arial", 0, 0, r);
  EXPECT_EQ(r.text, u"Save");
  EXPECT_TRUE(r.fontNameGiven);
  EXPECT_EQ(r.fontName, u"Arial");
  EXPECT_FALSE(r.colorUpGiven || r.colorDownGiven || r.fontSizeGiven || r.leftGiven || r.topGiven ||
               r.widthGiven || r.heightGiven);

  r = {};
  ReadLabelEntry(u"Save,255", 0, 0, r);
  EXPECT_TRUE(r.colorUpGiven);
  EXPECT_EQ(r.colorUp, 255);
  EXPECT_FALSE(r.colorDownGiven);

  r = {};
  // The old layout shifts labels by the same amounts as pictures, 10 + 392 and 20 + 104, and
  // leaves width and height alone.
  ReadLabelEntry(u"EQ,1,2,Tahoma,9,10,20,30,40", 1, 1, r);
  EXPECT_EQ(r.left, 402);
  EXPECT_EQ(r.top, 124);
  EXPECT_EQ(r.width, 30);
  EXPECT_EQ(r.height, 40);
  EXPECT_EQ(r.page, 1);

  r = {};
  // Page 0 is exempt from the shift even in the old layout.
  ReadLabelEntry(u"Menu,,,,,10,20", 0, 1, r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);

  r = {};
  // The tenth field wins over the section's page 3, even when it is 0.
  ReadLabelEntry(u"All pages,,,,,,,,,0", 3, 0, r);
  EXPECT_EQ(r.page, 0);

  r = {};
  ReadLabelEntry(u"", 4, 0, r);
  EXPECT_EQ(r.text, u"");
  EXPECT_EQ(r.page, 4);
}

TEST(LabelEntry, ANonIntegerStopsWithTheFieldsBeforeIt) {
  // The font name in the Down colour's place is not an integer.
  ui::LabelStyle r;
  // Fields are stored as they are read, so the text set before the throw stays in the caller's
  // record.
  EXPECT_THROW(ReadLabelEntry(u"Save,,Arial", 0, 0, r), gui::EConvertError);
  EXPECT_EQ(r.text, u"Save");
  EXPECT_FALSE(r.colorDownGiven);
  // These fail at the left, the font size and the page. A number too large is an error here, not
  // held at the limit.
  for (std::u16string_view bad : {u"a,1,2,F,9,x", u"a,,,,99999999999", u"a,,,,,,,,,p"}) {
    ui::LabelStyle s;
    EXPECT_THROW(ReadLabelEntry(bad, 0, 0, s), gui::EConvertError);
  }
}

TEST(GlobalFontFields, FirstFieldOrNoneAndTheWholeFontName) {
  // An empty entry gives -1, which marks that no number was set.
  EXPECT_EQ(ReadGlobalFontNumber(u""), -1);
  EXPECT_EQ(ReadGlobalFontNumber(u"12632256"), 12632256);
  EXPECT_EQ(ReadGlobalFontNumber(u"9,ignored"), 9);
  EXPECT_THROW(ReadGlobalFontNumber(u"big"), gui::EConvertError);
  // A comma belongs to the font name; this value is not split into fields.
  EXPECT_EQ(ReadGlobalFontName(u"Arial,Bold"), u"Arial,Bold");
  EXPECT_EQ(ReadGlobalFontName(std::u16string(100, u'f')).size(), kFontNameChars);
}

}  // namespace
}  // namespace tonvex::skins
