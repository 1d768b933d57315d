/*
 * Holds an INI file as a list of lines that can be searched, changed and written back. Parse
 * detects the encoding and splits the text into lines, each keeping its raw text beside the parsed
 * name and value. Get, Set and Delete first find the section's range of lines, then the key inside
 * it. Serialize writes the raw texts, so lines that were not changed keep their spacing and
 * spelling.
 */
#include "platform/sim/ProfileDocument.h"

#include "platform/Text.h"
#include "platform/sim/AnsiCodePage.h"

namespace tonvex::sim {
namespace {

constexpr size_t kNoHeader = static_cast<size_t>(-1);

std::u16string_view TrimLeft(std::u16string_view text) {
  while (!text.empty() && IsProfileBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::u16string_view TrimRight(std::u16string_view text) {
  while (!text.empty() && IsProfileBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Body is a view into raw, so Name and Value are copied out before raw is moved into the line.
// Quotes around a value stay in it.
ProfileLine ParseLine(std::u16string raw) {
  ProfileLine line;
  const std::u16string_view body = TrimProfileBlanks(raw);
  if (body.empty()) {
    line.Raw = std::move(raw);
    return line;
  }
  // A header runs to the last ']' of its line; a '[' without one is read as a key.
  if (body.front() == u'[') {
    const size_t close = body.rfind(u']');
    if (close != std::u16string_view::npos && close > 0) {
      line.Type = ProfileLine::Kind::Section;
      // "[ A ] x" gives the name "A", and "[a]b]" gives "a]b".
      line.Name = std::u16string(TrimProfileBlanks(body.substr(1, close - 1)));
      line.Raw = std::move(raw);
      return line;
    }
  }
  line.Type = ProfileLine::Kind::Key;
  const size_t equals = body.find(u'=');
  if (equals == std::u16string_view::npos) {
    // A line without '=' is a key whose Value stays unset, so Get answers nullopt for it just as
    // for a missing key.
    line.Name = std::u16string(body);
  } else {
    line.Name = std::u16string(TrimRight(body.substr(0, equals)));
    line.Value = std::u16string(TrimLeft(body.substr(equals + 1)));
  }
  line.Raw = std::move(raw);
  return line;
}

ProfileLine KeyLine(std::u16string_view name, std::u16string_view value) {
  ProfileLine line;
  line.Type = ProfileLine::Kind::Key;
  line.Name = std::u16string(name);
  line.Value = std::u16string(value);
  // Raw is what Serialize writes, so it has to be rebuilt whenever the name or value changes.
  line.Raw = line.Name + u"=" + *line.Value;
  return line;
}

}  // namespace

bool IsProfileBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' || c == 0x1A;
}

std::u16string_view TrimProfileBlanks(std::u16string_view text) { return TrimRight(TrimLeft(text)); }

ProfileDocument ProfileDocument::Parse(const std::vector<uint8_t>& bytes) {
  ProfileDocument document;
  std::u16string text;
  // The byte-order mark is taken off here and remembered as the encoding; Serialize puts it back.
  // Bytes without a known mark are read as ANSI.
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    document.encoding_ = ProfileEncoding::Utf16Le;
    text = FromUtf16Le(std::span(bytes).subspan(2));
  } else if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    document.encoding_ = ProfileEncoding::Utf8;
    text = FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 3, bytes.size() - 3));
  } else {
    text = DecodeAnsi(bytes.data(), bytes.size());
  }
  // A line ends at CR LF, LF or a lone CR.
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string::npos) end = text.size();
    document.lines_.push_back(ParseLine(text.substr(start, end - start)));
    // At the end of the text the comparison sees an empty rest and fails, so start moves past the
    // end and the loop stops. A final line end adds no blank line: "a\r\n" is one line.
    start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
  }
  return document;
}

// Every line is closed with CR LF, whatever ended it in the file, and the last line gets one too.
std::vector<uint8_t> ProfileDocument::Serialize() const {
  std::u16string text;
  for (const auto& line : lines_) {
    text += line.Raw;
    text += u"\r\n";
  }
  std::vector<uint8_t> bytes;
  switch (encoding_) {
    case ProfileEncoding::Ansi:
      bytes = EncodeAnsi(text);
      break;
    case ProfileEncoding::Utf16Le:
      bytes = {0xFF, 0xFE};
      AppendUtf16Le(bytes, text);
      break;
    case ProfileEncoding::Utf8: {
      bytes = {0xEF, 0xBB, 0xBF};
      const std::string utf8 = ToUtf8(text);
      bytes.insert(bytes.end(), utf8.begin(), utf8.end());
      break;
    }
  }
  return bytes;
}

// Walks from header to header; each header closes the section before it, and the extra step at
// lines_.size() closes the last one. The first section that matches wins, so later ones of the
// same name are not reached. The range covers the lines after the header, with End one past the
// last.
std::optional<ProfileDocument::Range> ProfileDocument::FindSection(std::u16string_view name) const {
  name = TrimProfileBlanks(name);
  size_t header = kNoHeader;  // the lines before the first header form a section without a name
  for (size_t i = 0; i <= lines_.size(); ++i) {
    if (i < lines_.size() && lines_[i].Type != ProfileLine::Kind::Section) continue;
    const bool matches = header == kNoHeader ? name.empty() : EqualsNoCase(lines_[header].Name, name);
    // The section without a name exists only if at least one line stands before the first header.
    if (matches && (header != kNoHeader || i > 0)) {
      return Range{header, header == kNoHeader ? 0 : header + 1, i};
    }
    header = i;
  }
  return std::nullopt;
}

// The first key of that name wins. The index is valid only until lines are inserted or erased.
std::optional<size_t> ProfileDocument::FindKey(const Range& range, std::u16string_view key) const {
  key = TrimProfileBlanks(key);
  for (size_t i = range.Begin; i < range.End; ++i) {
    if (lines_[i].Type == ProfileLine::Kind::Key && EqualsNoCase(lines_[i].Name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::u16string> ProfileDocument::Get(std::u16string_view section, std::u16string_view key) const {
  auto range = FindSection(section);
  if (!range) return std::nullopt;
  auto index = FindKey(*range, key);
  if (!index) return std::nullopt;
  return lines_[*index].Value;
}

// Returns whether the document changed, so setting the value a key already has gives false. A
// missing section is added at the end of the file together with the key.
bool ProfileDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  value = TrimLeft(value);  // leading blanks would be lost on reading anyway
  const auto keyName = TrimProfileBlanks(key);
  auto range = FindSection(section);
  if (!range) {
    ProfileLine header;
    header.Type = ProfileLine::Kind::Section;
    header.Name = std::u16string(TrimProfileBlanks(section));
    header.Raw = u"[" + header.Name + u"]";
    lines_.push_back(std::move(header));
    lines_.push_back(KeyLine(keyName, value));
    return true;
  }
  if (auto index = FindKey(*range, key)) {
    auto& line = lines_[*index];
    // A key without '=' has no value, so even an empty new value counts as a change and gives it
    // its '='.
    if (line.Value && *line.Value == value) return false;
    line = KeyLine(line.Name, value);  // the key keeps the spelling of the file
    return true;
  }
  // After the section's last non-blank line, so a blank line before the next header stays there.
  size_t at = range->End;
  while (at > range->Begin && lines_[at - 1].Type == ProfileLine::Kind::Blank) --at;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), KeyLine(keyName, value));
  return true;
}

// Removes the key's line and leaves the header even if the section is now empty. False means
// nothing was found and nothing changed.
bool ProfileDocument::Delete(std::u16string_view section, std::u16string_view key) {
  auto range = FindSection(section);
  if (!range) return false;
  auto index = FindKey(*range, key);
  if (!index) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*index));
  return true;
}

}  // namespace tonvex::sim
