#include "config/IniText.h"

#include <bit>
#include <cstring>

#include "config/TrimChar.h"
#include "platform/ByteOrder.h"

namespace tonvex::config {

namespace {

bool StartsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> mark) {
  if (bytes.size() < mark.size()) return false;
  size_t i = 0;
  for (uint8_t b : mark) {
    if (bytes[i++] != b) return false;
  }
  return true;
}

// Length of the sequence a lead byte starts and the payload bits it carries;
// 0 for a byte that cannot lead.
struct Utf8Lead {
  size_t Length;
  uint8_t PayloadMask;
};

Utf8Lead ClassifyLead(uint8_t b) {
  if (b <= 0x7F) return {1, 0x7F};
  if (b >= 0xC0 && b <= 0xDF) return {2, 0x1F};
  if (b >= 0xE0 && b <= 0xEF) return {3, 0x0F};
  if (b >= 0xF0 && b <= 0xF7) return {4, 0x07};
  if (b >= 0xF8 && b <= 0xFB) return {5, 0x03};
  if (b >= 0xFC && b <= 0xFD) return {6, 0x01};
  return {0, 0};
}

void CutAtNul(std::u16string& text) {
  const auto nul = FindChar(text, u'\0');
  if (nul != std::u16string::npos) text.erase(nul);
}

// Every unit is a character, so the units are copied whole (one block copy where
// the machine's order is the file's) and the NUL is looked for afterwards.
void DecodeUtf16(std::span<const uint8_t> bytes, bool bigEndian, std::u16string& text) {
  text.resize(bytes.size() / 2);
  const bool nativeOrder = bigEndian == (std::endian::native == std::endian::big);
  if (nativeOrder) {
    if (!text.empty()) std::memcpy(text.data(), bytes.data(), text.size() * 2);
    return;
  }
  for (size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char16_t>(bigEndian ? Be16At(bytes, 2 * i) : Le16At(bytes, 2 * i));
  }
}

bool DecodeUtf32(std::span<const uint8_t> bytes, bool bigEndian, std::u16string& text) {
  if (bytes.size() % 4 != 0) return false;
  std::u16string out;
  out.reserve(bytes.size() / 4);
  for (size_t i = 0; i < bytes.size(); i += 4) {
    const uint32_t unit = bigEndian ? Be32At(bytes, i) : Le32At(bytes, i);
    if (unit > 0xFFFF) return false;
    out.push_back(static_cast<char16_t>(unit));
  }
  text = std::move(out);
  return true;
}

}  // namespace

IniTextEncoding DetectEncoding(std::span<const uint8_t> bytes, size_t& markLength) {
  struct Mark {
    std::initializer_list<uint8_t> Bytes;
    IniTextEncoding encoding;
  };
  // The four-byte marks first: FF FE 00 00 also starts with the UTF-16LE mark.
  static const Mark marks[] = {
      {{0xFF, 0xFE, 0x00, 0x00}, IniTextEncoding::Utf32Le},
      {{0x00, 0x00, 0xFE, 0xFF}, IniTextEncoding::Utf32Be},
      {{0xEF, 0xBB, 0xBF}, IniTextEncoding::Utf8},
      {{0xFF, 0xFE}, IniTextEncoding::Utf16Le},
      {{0xFE, 0xFF}, IniTextEncoding::Utf16Be},
  };
  for (const auto& mark : marks) {
    if (StartsWith(bytes, mark.Bytes)) {
      markLength = mark.Bytes.size();
      return mark.encoding;
    }
  }
  markLength = 0;
  return IniTextEncoding::Ansi;
}

bool DecodeUtf8(std::span<const uint8_t> bytes, std::u16string& text) {
  std::u16string out;
  out.reserve(bytes.size());
  size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = ClassifyLead(bytes[i]);
    if (lead.Length == 0 || lead.Length > bytes.size() - i) return false;
    uint32_t value = bytes[i] & lead.PayloadMask;
    for (size_t k = 1; k < lead.Length; ++k) {
      const uint8_t b = bytes[i + k];
      if (b < 0x80 || b > 0xBF) return false;
      value = (value << 6) | (b & 0x3F);
    }
    if (value > 0xFFFF) return false;
    out.push_back(static_cast<char16_t>(value));
    i += lead.Length;
  }
  text = std::move(out);
  return true;
}

bool DecodeText(IniTextEncoding encoding, std::span<const uint8_t> bytes, std::u16string& text) {
  // Where no unit can be malformed the decoding stops at the first NUL; UTF-8 and
  // UTF-32 are decoded whole first, since an error after the NUL still fails.
  std::u16string out;
  switch (encoding) {
    case IniTextEncoding::Ansi: {
      // No code page is applied: each byte is one character.
      const void* nul = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0, bytes.size());
      const auto ansi = nul ? bytes.first(static_cast<size_t>(static_cast<const uint8_t*>(nul) - bytes.data())) : bytes;
      out.resize(ansi.size());
      for (size_t i = 0; i < ansi.size(); ++i) out[i] = ansi[i];
      break;
    }
    case IniTextEncoding::Utf8:
      if (!DecodeUtf8(bytes, out)) return false;
      CutAtNul(out);
      break;
    case IniTextEncoding::Utf16Le:
    case IniTextEncoding::Utf16Be:
      DecodeUtf16(bytes, encoding == IniTextEncoding::Utf16Be, out);
      CutAtNul(out);
      break;
    case IniTextEncoding::Utf32Le:
    case IniTextEncoding::Utf32Be:
      if (!DecodeUtf32(bytes, encoding == IniTextEncoding::Utf32Be, out)) return false;
      CutAtNul(out);
      break;
    default:
      return false;
  }
  text = std::move(out);
  return true;
}

void SplitLines(std::u16string_view text, std::vector<std::u16string_view>& lines) {
  size_t start = 0;
  while (start <= text.size()) {
    auto end = FindChar(text, u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    if (end > start) lines.push_back(TrimCharView(TrimCharView(text.substr(start, end - start), u' '), u'\r'));
    start = end + 1;
  }
}

}  // namespace tonvex::config
