#include "config/TrimChar.h"

#include <cstdint>
#include <cstring>

namespace tonvex::config {

size_t FindChar(std::u16string_view text, char16_t c, size_t from) {
  // Four characters are tested at once as a 64-bit word: after an exclusive or
  // with four copies of `c`, a character that was `c` is a zero unit, and a word
  // has a zero unit exactly when subtracting one from every unit borrows into a
  // top bit that the unit did not have. Two words go per step; the ones holding
  // it are then walked.
  constexpr uint64_t kOnes = 0x0001000100010001;
  constexpr uint64_t kTops = 0x8000800080008000;
  const uint64_t copies = kOnes * c;
  const auto hasC = [&](const char16_t* at) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    word ^= copies;
    return (word - kOnes) & ~word & kTops;
  };
  if (from >= text.size()) return std::u16string_view::npos;  // and no step below can overflow
  size_t i = from;
  for (; i + 8 <= text.size(); i += 8) {
    if (hasC(text.data() + i) | hasC(text.data() + i + 4)) break;
  }
  for (; i + 4 <= text.size(); i += 4) {
    if (hasC(text.data() + i)) break;
  }
  for (; i < text.size(); ++i) {
    if (text[i] == c) return i;
  }
  return std::u16string_view::npos;
}

std::u16string& TrimChar(std::u16string& text, char16_t c) {
  const auto first = text.find_first_not_of(c);
  if (first == std::u16string::npos) {
    text.clear();
    return text;
  }
  const auto last = text.find_last_not_of(c);
  text.erase(last + 1);
  text.erase(0, first);
  return text;
}

}  // namespace tonvex::config
