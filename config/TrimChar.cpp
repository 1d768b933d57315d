#include "config/TrimChar.h"

namespace tonvex::config {

std::u16string_view TrimCharView(std::u16string_view text, char16_t c) {
  const auto first = text.find_first_not_of(c);
  if (first == std::u16string_view::npos) return text.substr(0, 0);
  return text.substr(first, text.find_last_not_of(c) - first + 1);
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
