/*
 * Builds the whole file as one UTF-16 string and turns it into bytes at the end, so both formats
 * differ in the first line and the encoding alone. Quoted prepares value names and data, while key
 * paths go between brackets unescaped.
 */
#include "tools/catalogue/RegFile.h"

#include "platform/Text.h"

namespace tonvex::tools {

namespace {

// A string value's data as regedit reads it between quotes.
std::u16string Quoted(std::u16string_view text) {
  std::u16string out = u"\"";
  for (char16_t c : text) {
    // A backslash escapes the next character in a quoted string, so USB\VID_1 is written as
    // USB\\VID_1.
    if (c == u'\\' || c == u'"') out.push_back(u'\\');
    out.push_back(c);
  }
  out.push_back(u'"');
  return out;
}

}  // namespace

std::vector<uint8_t> MakeRegFile(const std::vector<RegGroup>& groups, RegFileFormat format) {
  const std::u16string newline = u"\r\n";
  std::u16string text = format == RegFileFormat::Regedit4 ? u"REGEDIT4" : u"Windows Registry Editor Version 5.00";
  text += newline;
  for (const auto& group : groups) {
    const std::u16string key = u"HKEY_LOCAL_MACHINE\\" + group.KeyPath;
    text += newline + u"[-" + key + u"]" + newline;
    text += newline + u"[" + key + u"]" + newline;
    for (size_t i = 0; i < group.Entries.size(); ++i) {
      text += Quoted(DecimalText(i + 1)) + u"=" + Quoted(group.Entries[i].Text()) + newline;
    }
  }
  text += newline;
  std::vector<uint8_t> bytes;
  if (format == RegFileFormat::Regedit4) {
    // Entries are printable ASCII, so the ANSI file is their bytes.
    bytes.assign(text.begin(), text.end());
  } else {
    // FF FE is the UTF-16 byte-order mark, low byte first, matching AppendUtf16Le.
    bytes = {0xFF, 0xFE};
    AppendUtf16Le(bytes, text);
  }
  return bytes;
}

}  // namespace tonvex::tools
