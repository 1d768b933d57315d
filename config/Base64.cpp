#include "config/Base64.h"

#include <array>

namespace tonvex::config {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Above every value of the alphabet (0 to 63), so that one test of the values of
// a whole text, or'ed together, finds a character outside it.
constexpr uint8_t kNotInAlphabet = 0x40;
constexpr uint8_t kPad = '=';

constexpr std::array<uint8_t, 256> MakeDecodeTable() {
  std::array<uint8_t, 256> table{};
  for (auto& entry : table) entry = kNotInAlphabet;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<uint8_t>(i);
  table[kPad] = 0;
  return table;
}

constexpr auto kDecodeTable = MakeDecodeTable();

}  // namespace

int Base64Decode(std::span<const uint8_t> text, std::span<uint8_t> out, size_t& written) {
  written = 0;
  if (text.empty() || text.size() % 4 != 0) return Base64DecodeResult::BadLength;
  if (out.size() <= text.size() / 4 * 3) return Base64DecodeResult::NoRoom;
  // One pass: every group gives three bytes, the last one's padding is taken off
  // at the end, and a character outside the alphabet fails the text whole.
  uint8_t seen = 0;
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i += 4, n += 3) {
    const uint8_t a = kDecodeTable[text[i]];
    const uint8_t b = kDecodeTable[text[i + 1]];
    const uint8_t c = kDecodeTable[text[i + 2]];
    const uint8_t d = kDecodeTable[text[i + 3]];
    seen |= a | b | c | d;
    const uint32_t group = (uint32_t{a} << 18) | (uint32_t{b} << 12) | (uint32_t{c} << 6) | uint32_t{d};
    out[n] = static_cast<uint8_t>(group >> 16);
    out[n + 1] = static_cast<uint8_t>(group >> 8);
    out[n + 2] = static_cast<uint8_t>(group);
  }
  if (seen & kNotInAlphabet) return Base64DecodeResult::BadCharacter;
  const auto last = text.last(4);
  if (last[2] == kPad) {
    n -= 2;
  } else if (last[3] == kPad) {
    n -= 1;
  }
  written = n;
  return Base64DecodeResult::Success;
}

std::string Base64Encode(std::span<const uint8_t> bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    uint32_t group = static_cast<uint32_t>(bytes[i]) << 16;
    if (left > 1) group |= static_cast<uint32_t>(bytes[i + 1]) << 8;
    if (left > 2) group |= bytes[i + 2];
    text.push_back(kAlphabet[(group >> 18) & 0x3F]);
    text.push_back(kAlphabet[(group >> 12) & 0x3F]);
    text.push_back(left > 1 ? kAlphabet[(group >> 6) & 0x3F] : static_cast<char>(kPad));
    text.push_back(left > 2 ? kAlphabet[group & 0x3F] : static_cast<char>(kPad));
  }
  return text;
}

}  // namespace tonvex::config
