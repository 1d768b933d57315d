#include "config/Base64.h"

#include <array>

namespace tonvex::config {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t kNotInAlphabet = -1;
constexpr uint8_t kPad = '=';

constexpr std::array<int8_t, 256> MakeDecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& entry : table) entry = kNotInAlphabet;
  for (int i = 0; i < 64; ++i) table[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  table[kPad] = 0;
  return table;
}

constexpr auto kDecodeTable = MakeDecodeTable();

}  // namespace

int Base64Decode(std::span<const uint8_t> text, std::span<uint8_t> out, size_t& written) {
  written = 0;
  if (text.empty() || text.size() % 4 != 0) return Base64DecodeResult::BadLength;
  if (out.size() <= text.size() / 4 * 3) return Base64DecodeResult::NoRoom;
  for (uint8_t c : text) {
    if (kDecodeTable[c] == kNotInAlphabet) return Base64DecodeResult::BadCharacter;
  }
  size_t n = 0;
  for (size_t i = 0; i < text.size(); i += 4) {
    const uint32_t group = (static_cast<uint32_t>(kDecodeTable[text[i]]) << 18) |
                           (static_cast<uint32_t>(kDecodeTable[text[i + 1]]) << 12) |
                           (static_cast<uint32_t>(kDecodeTable[text[i + 2]]) << 6) |
                           static_cast<uint32_t>(kDecodeTable[text[i + 3]]);
    size_t bytes = 3;
    if (i + 4 == text.size()) {
      if (text[i + 2] == kPad) {
        bytes = 1;
      } else if (text[i + 3] == kPad) {
        bytes = 2;
      }
    }
    out[n++] = static_cast<uint8_t>(group >> 16);
    if (bytes > 1) out[n++] = static_cast<uint8_t>(group >> 8);
    if (bytes > 2) out[n++] = static_cast<uint8_t>(group);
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
