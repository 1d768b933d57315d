#pragma once
// Base64 (standard alphabet, "=" padding) of the catalogue's codes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace tonvex::config {

namespace Base64DecodeResult {
inline constexpr int Success = 0;
inline constexpr int BadLength = 1;     // not a non-zero multiple of 4
inline constexpr int NoRoom = 2;        // capacity not above length / 4 * 3
inline constexpr int BadCharacter = 3;  // outside the alphabet and not "="
}  // namespace Base64DecodeResult

// Decodes `text` into `out` (its size is the capacity); `written` receives the
// number of bytes. In the last group "=" in the third place ends the output after
// one byte and "=" in the fourth after two; an "=" anywhere else stands for zero bits.
// The bytes of `out` past `written` (within its capacity) are scratch: a failed or
// padded decode may have written there.
int Base64Decode(std::span<const uint8_t> text, std::span<uint8_t> out, size_t& written);

std::string Base64Encode(std::span<const uint8_t> bytes);

}  // namespace tonvex::config
