#include "config/TrimChar.h"

#include <cstdint>
#include <cstring>

namespace tonvex::config {

size_t FindChar(std::u16string_view text, char16_t c, size_t from) {
  // Four characters are tested at once as a 64-bit word: after an exclusive or
  // with four copies of `c`, a character that was `c` is a zero unit, and a word
  // has a zero unit exactly when subtracting one from every unit borrows into a
  // top bit that the unit did not have. The word holding it is then walked.
  constexpr uint64_t kOnes = 0x0001000100010001;
  constexpr uint64_t kTops = 0x8000800080008000;
  const uint64_t copies = kOnes * c;
  size_t i = from;
  for (; i + 4 <= text.size(); i += 4) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    word ^= copies;
    if ((word - kOnes) & ~word & kTops) break;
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
