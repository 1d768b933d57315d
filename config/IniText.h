#pragma once
// How the INI engine turns a file's bytes into trimmed lines: the encoding by its
// byte-order mark, the decoders, and the split at LF.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tonvex::config {

// Stored by CIniMgr as the plain number it is.
enum class IniTextEncoding : int32_t {
  Ansi = 0,     // no mark
  Utf8 = 1,     // EF BB BF
  Utf16Le = 2,  // FF FE
  Utf16Be = 3,  // FE FF
  Utf32Le = 4,  // FF FE 00 00
  Utf32Be = 5,  // 00 00 FE FF
};

// The encoding named by the mark at the start of `bytes`, and the mark's length.
IniTextEncoding DetectEncoding(std::span<const uint8_t> bytes, size_t& markLength);

// UTF-8 to UTF-16 within the Basic Multilingual Plane: sequences of one to six
// bytes, overlong forms taken at their value, surrogate values passed through as
// single units. False (and `text` untouched) on a bad lead or continuation byte,
// a sequence cut by the end of the data, or a value above 0xFFFF.
bool DecodeUtf8(std::span<const uint8_t> bytes, std::u16string& text);

// The text of the bytes after the mark, up to its first NUL. False when it cannot
// be decoded (UTF-8 errors, a UTF-32 length not a multiple of 4 or a unit above
// 0xFFFF). A trailing odd byte of UTF-16 belongs to no character and is ignored.
bool DecodeText(IniTextEncoding encoding, std::span<const uint8_t> bytes, std::u16string& text);

// Splits at LF, drops the empty parts, trims spaces and then CRs from each part
// and appends it (even when trimming emptied it), as a view into `text`.
void SplitLines(std::u16string_view text, std::vector<std::u16string_view>& lines);

}  // namespace tonvex::config
