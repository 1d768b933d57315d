/*
 * Converts text between UTF-16, UTF-8 and little-endian bytes, compares names without case, and
 * formats and splits small values. The functions keep no state and report no errors: malformed
 * input turns into U+FFFD or is dropped, so callers always get a text back.
 */
#include "platform/Text.h"

#include <algorithm>
#include <iterator>

#include "platform/ByteOrder.h"

namespace tonvex {

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, and the extra ++i skips the second unit.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // Stays U+FFFD with need 0 for a byte that cannot start a sequence, such as a stray
    // continuation byte.
    uint32_t c = 0xFFFD;
    size_t need = 0;
    if (b0 < 0x80) {
      c = b0;
    } else if ((b0 & 0xE0) == 0xC0) {
      c = b0 & 0x1F;
      need = 1;
    } else if ((b0 & 0xF0) == 0xE0) {
      c = b0 & 0x0F;
      need = 2;
    } else if ((b0 & 0xF8) == 0xF0) {
      c = b0 & 0x07;
      need = 3;
    }
    ++i;
    bool ok = b0 < 0x80 || need > 0;
    for (size_t k = 0; ok && k < need; ++k) {
      // The byte that breaks a sequence is not consumed, so it is read again as a start: C3 41
      // gives U+FFFD and then "A".
      if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
      ++i;
    }
    // A lead byte of F4 or above can reach past U+10FFFF, which the surrogate arithmetic below
    // could not represent.
    if (!ok || c > 0x10FFFF) c = 0xFFFD;
    if (c >= 0x10000) {
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::u16string FromAscii(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  // Through unsigned char, since a signed char of 0xE9 would otherwise widen to 0xFFE9 instead of
  // 0x00E9.
  for (char ch : text) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(ch)));
  return out;
}

char16_t UpperChar(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  // Lower-case Latin-1 letters lie 32 above their capitals (0xE9 to 0xC9). 0xF7 is the division
  // sign, not a letter, and 0xFF is left alone because its capital lies outside Latin-1.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

std::u16string ToUpper(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) c = UpperChar(c);
  return out;
}

bool EqualsNoCase(std::u16string_view a, std::u16string_view b) {
  // UpperChar maps one unit to one unit, so texts of different length can never be equal.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  }
  return true;
}

void AppendUtf16Le(std::vector<uint8_t>& out, std::u16string_view text) {
  for (char16_t c : text) AppendLe16(out, c);
}

std::u16string FromUtf16Le(std::span<const uint8_t> bytes) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) text.push_back(static_cast<char16_t>(Le16At(bytes, i)));
  return text;
}

namespace {

// Fills the buffer from its end, lowest digit first: 305 stores 5, 0, 3 and reads correctly from
// `at` on. The do-while runs once even for 0, which gives "0".
std::u16string Digits(uint64_t magnitude, bool negative) {
  char16_t buffer[21];  // 20 digits of the largest magnitude and the sign
  size_t at = std::size(buffer);
  do {
    buffer[--at] = static_cast<char16_t>(u'0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) buffer[--at] = u'-';
  return std::u16string(buffer + at, std::end(buffer));
}

}  // namespace

std::u16string DecimalText(int64_t value) {
  // The magnitude in unsigned arithmetic: -INT64_MIN does not fit an int64_t.
  const bool negative = value < 0;
  return Digits(negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value), negative);
}

std::u16string DecimalText(uint64_t value) { return Digits(value, false); }

// The limits drop text rather than fail: "a,b,c" with maxFields 2 gives "a" and "b", and the rest
// is not joined to the last field. A field cut to fieldChars still resumes after its own comma. A
// trailing comma adds an empty field: "a," gives "a" and "".
std::vector<std::u16string> SplitAtCommas(std::u16string_view value, size_t maxFields, size_t fieldChars) {
  std::vector<std::u16string> fields;
  size_t start = 0;
  while (fields.size() < maxFields) {
    const size_t comma = value.find(u',', start);
    const size_t end = comma == std::u16string_view::npos ? value.size() : comma;
    fields.emplace_back(value.substr(start, std::min(end - start, fieldChars)));
    if (comma == std::u16string_view::npos) break;
    start = comma + 1;
  }
  return fields;
}

}  // namespace tonvex
