#include "platform/Registry.h"

namespace tonvex {

RegValue RegValue::FromString(std::u16string_view text, RegType type) {
  RegValue value;
  value.Type = type;
  value.Data.reserve((text.size() + 1) * 2);
  for (char16_t c : text) {
    value.Data.push_back(static_cast<uint8_t>(c & 0xFF));
    value.Data.push_back(static_cast<uint8_t>(c >> 8));
  }
  value.Data.push_back(0);
  value.Data.push_back(0);
  return value;
}

RegValue RegValue::FromMultiString(const std::vector<std::u16string>& strings) {
  RegValue value;
  value.Type = RegType::MultiString;
  auto put = [&value](char16_t c) {
    value.Data.push_back(static_cast<uint8_t>(c & 0xFF));
    value.Data.push_back(static_cast<uint8_t>(c >> 8));
  };
  for (const auto& s : strings) {
    for (char16_t c : s) put(c);
    put(0);
  }
  put(0);
  return value;
}

RegValue RegValue::FromDword(uint32_t dword) {
  RegValue value;
  value.Type = RegType::Dword;
  for (int i = 0; i < 4; ++i) value.Data.push_back(static_cast<uint8_t>(dword >> (8 * i)));
  return value;
}

RegValue RegValue::FromBinary(std::vector<uint8_t> bytes) {
  RegValue value;
  value.Type = RegType::Binary;
  value.Data = std::move(bytes);
  return value;
}

std::u16string RegValue::AsString() const {
  std::u16string text;
  for (size_t i = 0; i + 1 < Data.size(); i += 2) {
    const auto c = static_cast<char16_t>(Data[i] | (Data[i + 1] << 8));
    if (c == 0) break;
    text.push_back(c);
  }
  return text;
}

std::vector<std::u16string> RegValue::AsMultiString() const {
  std::vector<std::u16string> strings;
  std::u16string current;
  for (size_t i = 0; i + 1 < Data.size(); i += 2) {
    const auto c = static_cast<char16_t>(Data[i] | (Data[i + 1] << 8));
    if (c != 0) {
      current.push_back(c);
      continue;
    }
    if (current.empty()) break;
    strings.push_back(std::move(current));
    current.clear();
  }
  if (!current.empty()) strings.push_back(std::move(current));
  return strings;
}

std::optional<uint32_t> RegValue::AsDword() const {
  if (Data.size() < 4) return std::nullopt;
  return static_cast<uint32_t>(Data[0]) | (static_cast<uint32_t>(Data[1]) << 8) |
         (static_cast<uint32_t>(Data[2]) << 16) | (static_cast<uint32_t>(Data[3]) << 24);
}

}  // namespace tonvex
