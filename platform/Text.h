#pragma once
// Text helpers shared by every layer. Text in memory is UTF-16 (std::u16string);
// wchar_t is 32-bit on the host, so only the win32 layer converts to wchar_t*.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvex {

// UTF-16 to UTF-8 (unpaired surrogates become U+FFFD), for logs and host paths.
std::string ToUtf8(std::u16string_view text);
// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);
// Plain ASCII literal helper: u"" literals are fine in code, this is for std::string data.
std::u16string FromAscii(std::string_view text);

// Upper-case as the Windows file system and registry compare names: ASCII and
// the Latin-1 letters (enough for every name this system uses).
char16_t UpperChar(char16_t c);
std::u16string ToUpper(std::u16string_view text);
bool EqualsNoCase(std::u16string_view a, std::u16string_view b);

// UTF-16LE, as files and registry values hold text: the units of a text
// appended as bytes (no byte-order mark, no terminating NUL), and the text of
// such bytes (an odd last byte is dropped).
void AppendUtf16Le(std::vector<uint8_t>& out, std::u16string_view text);
std::u16string FromUtf16Le(std::span<const uint8_t> bytes);

// The fields of a comma-separated value, split at every comma (empty fields
// kept; an empty value is one empty field): at most maxFields of them, each
// cut to fieldChars characters. No quoting: the files that use it have none.
std::vector<std::u16string> SplitAtCommas(std::u16string_view value, size_t maxFields = SIZE_MAX,
                                          size_t fieldChars = SIZE_MAX);

// Decimal text of an integer, "-" before a negative one: registry value names
// "1", "2", ..., numbers in names, captions and messages.
std::u16string DecimalText(int64_t value);
std::u16string DecimalText(uint64_t value);
// Every other integer type goes to the one of its signedness; characters and
// bool are not numbers here.
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
           !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t> &&
           !std::same_as<T, int64_t> && !std::same_as<T, uint64_t>)
std::u16string DecimalText(T value) {
  if constexpr (std::is_signed_v<T>) {
    return DecimalText(static_cast<int64_t>(value));
  } else {
    return DecimalText(static_cast<uint64_t>(value));
  }
}

}  // namespace tonvex
