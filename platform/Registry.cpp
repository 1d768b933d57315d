/*
 * Builds registry values from text, string lists, numbers and bytes, and reads them back from the
 * raw little-endian data. The From functions set the type together with the bytes; the As
 * functions look at the bytes alone and ignore Type, so a caller that cares about the type has to
 * check it first.
 */
#include "platform/Registry.h"

#include "platform/ByteOrder.h"
#include "platform/Text.h"

namespace tonvex {

RegValue RegValue::FromString(std::u16string_view text, RegType type) {
  RegValue value;
  value.Type = type;
  // Two bytes per UTF-16 unit plus the NUL: "ab" becomes 6 bytes.
  value.Data.reserve((text.size() + 1) * 2);
  AppendUtf16Le(value.Data, text);
  AppendLe16(value.Data, 0);
  return value;
}

// Each string gets its own NUL and one more closes the list: {"a", "b"} gives 10 bytes. An empty
// string in the middle would end the list early for AsMultiString.
RegValue RegValue::FromMultiString(const std::vector<std::u16string>& strings) {
  RegValue value;
  value.Type = RegType::MultiString;
  for (const auto& s : strings) {
    AppendUtf16Le(value.Data, s);
    AppendLe16(value.Data, 0);
  }
  AppendLe16(value.Data, 0);
  return value;
}

RegValue RegValue::FromDword(uint32_t dword) {
  RegValue value;
  value.Type = RegType::Dword;
  AppendLe32(value.Data, dword);
  return value;
}

RegValue RegValue::FromBinary(std::vector<uint8_t> bytes) {
  RegValue value;
  value.Type = RegType::Binary;
  value.Data = std::move(bytes);
  return value;
}

std::u16string RegValue::AsString() const {
  // The text ends at its first NUL character, or with the data.
  size_t end = 0;
  while (end + 1 < Data.size() && Le16At(Data, end) != 0) end += 2;
  return FromUtf16Le(std::span<const uint8_t>(Data).first(end));
}

std::vector<std::u16string> RegValue::AsMultiString() const {
  std::vector<std::u16string> strings;
  std::u16string current;
  for (size_t i = 0; i + 1 < Data.size(); i += 2) {
    const auto c = static_cast<char16_t>(Le16At(Data, i));
    if (c != 0) {
      current.push_back(c);
      continue;
    }
    if (current.empty()) break;
    strings.push_back(std::move(current));
    current.clear();
  }
  // Data that stops without a NUL still yields its last string.
  if (!current.empty()) strings.push_back(std::move(current));
  return strings;
}

std::optional<uint32_t> RegValue::AsDword() const {
  return TryLe32At(Data, 0);
}

}  // namespace tonvex
