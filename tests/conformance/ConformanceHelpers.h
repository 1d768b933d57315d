#pragma once
// Small helpers shared by the conformance tests.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

namespace tonvex::test {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// UTF-16LE with its byte-order mark, as such a file lies on disk.
inline std::vector<uint8_t> Utf16File(std::u16string_view text) {
  std::vector<uint8_t> bytes{0xFF, 0xFE};
  AppendUtf16Le(bytes, text);
  return bytes;
}

// Bytes shown as text in failure messages (CR and LF visible).
inline std::string Shown(const std::vector<uint8_t>& bytes) {
  std::string text;
  for (uint8_t b : bytes) {
    if (b == '\r') text += "\\r";
    else if (b == '\n') text += "\\n";
    else if (b >= 0x20 && b < 0x7F) text += static_cast<char>(b);
    else text += "\\x" + std::string{"0123456789ABCDEF"[b >> 4], "0123456789ABCDEF"[b & 15]};
  }
  return text;
}

}  // namespace tonvex::test
