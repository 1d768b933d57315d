/*
 * Parses integer text strictly: leading blanks, one optional sign, an optional hexadecimal prefix,
 * then digits up to the end. TryStrToInt does the work and reports failure as nullopt, which
 * StrToInt turns into an EConvertError.
 */
#include "gui/Convert.h"

#include "gui/Exceptions.h"

namespace tonvex::gui {

namespace {

int HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

}  // namespace

std::optional<int32_t> TryStrToInt(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  bool hex = false;
  if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
    hex = true;
    i += 2;
  }
  // Rejects empty text, and a sign or prefix with no digit after it.
  if (i >= text.size()) return std::nullopt;
  uint64_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = hex ? HexDigit(text[i]) : (text[i] >= u'0' && text[i] <= u'9' ? text[i] - u'0' : -1);
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<uint64_t>(digit);
    // Checked after each digit, so the value is below 2^32 before the next multiplication and the
    // 64-bit sum cannot wrap.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  if (hex) {
    // Hexadecimal covers the full 32 bits, as the platform reads it ($FFFFFFFF = -1).
    uint32_t bits = static_cast<uint32_t>(value);
    // Unsigned negation wraps by definition: "-$1" becomes 0xFFFFFFFF and is returned as -1.
    if (negative) bits = 0u - bits;
    return static_cast<int32_t>(bits);
  }
  if (negative) {
    // The negative side reaches one further: "-2147483648" passes, while the same digits without
    // the minus are refused below.
    if (value > 0x80000000ull) return std::nullopt;
    return static_cast<int32_t>(-static_cast<int64_t>(value));
  }
  if (value > 0x7FFFFFFFull) return std::nullopt;
  return static_cast<int32_t>(value);
}

std::u16string InvalidIntegerMessage(std::u16string_view text) {
  std::u16string message(u"'");
  message += text;
  message += u"' is not a valid integer value";
  return message;
}

int32_t StrToInt(std::u16string_view text) {
  if (auto value = TryStrToInt(text)) return *value;
  throw EConvertError(InvalidIntegerMessage(text));
}

}  // namespace tonvex::gui
