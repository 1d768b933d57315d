/*
 * Converts between bytes and UTF-16 with fixed Windows-1252 tables. Decoding gives one character
 * per byte, and encoding a decoded text gives the same bytes back. Encoding works per UTF-16 unit,
 * so a surrogate pair becomes two bytes.
 */
#include "platform/sim/AnsiCodePage.h"

#include <algorithm>
#include <array>

#include "platform/sim/AnsiBestFit.h"

namespace tonvex::sim {
namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes map to the same code points,
// as MultiByteToWideChar maps them. Every other byte is its own code point.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

std::u16string DecodeAnsi(const uint8_t* bytes, size_t length) {
  std::u16string text;
  text.reserve(length);
  for (size_t i = 0; i < length; ++i) {
    const uint8_t b = bytes[i];
    text.push_back(b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : static_cast<char16_t>(b));
  }
  return text;
}

std::vector<uint8_t> EncodeAnsi(std::u16string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size());
  for (char16_t c : text) {
    // 0x80 to 0x9F are left out because those bytes stand for other characters in the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      bytes.push_back(static_cast<uint8_t>(c));
      continue;
    }
    // '?' also means "not found yet": a real '?' has already been stored above, and the table
    // yields only 0x80 to 0x9F.
    uint8_t mapped = '?';
    for (size_t i = 0; i < kHighControls.size(); ++i) {
      if (kHighControls[i] == c) mapped = static_cast<uint8_t>(0x80 + i);
    }
    if (mapped == '?') {
      // The binary search needs kAnsiBestFit sorted by its first member. It stops at the first
      // entry not below c, so equality is checked separately.
      const auto* fit = std::lower_bound(std::begin(kAnsiBestFit), std::end(kAnsiBestFit), c,
                                         [](const auto& entry, char16_t key) { return entry.first < key; });
      if (fit != std::end(kAnsiBestFit) && fit->first == c) mapped = fit->second;
    }
    bytes.push_back(mapped);
  }
  return bytes;
}

}  // namespace tonvex::sim
