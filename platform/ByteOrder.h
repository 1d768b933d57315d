#pragma once
// Numbers as bytes in a stated order: little-endian as Windows keeps them in
// files, registry values and device buffers; big-endian where a text encoding
// asks for it.
//
// Reads and writes at an offset take the caller's word that the bytes are there
// (a parser that has checked its header's length reads its fields without
// checking each again); debug builds assert it. TryLe16At and TryLe32At check
// and give nullopt where the bytes run out.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tonvex {

// Whether `count` bytes from `at` lie inside `size` bytes (no overflow for any `at`).
constexpr bool HoldsBytes(size_t size, size_t at, size_t count) { return at <= size && size - at >= count; }

constexpr uint16_t Le16At(std::span<const uint8_t> bytes, size_t at) {
  assert(HoldsBytes(bytes.size(), at, 2));
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

constexpr uint32_t Le32At(std::span<const uint8_t> bytes, size_t at) {
  assert(HoldsBytes(bytes.size(), at, 4));
  return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
         (static_cast<uint32_t>(bytes[at + 2]) << 16) | (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

constexpr uint16_t Be16At(std::span<const uint8_t> bytes, size_t at) {
  assert(HoldsBytes(bytes.size(), at, 2));
  return static_cast<uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

constexpr uint32_t Be32At(std::span<const uint8_t> bytes, size_t at) {
  assert(HoldsBytes(bytes.size(), at, 4));
  return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
         (static_cast<uint32_t>(bytes[at + 2]) << 8) | static_cast<uint32_t>(bytes[at + 3]);
}

constexpr std::optional<uint16_t> TryLe16At(std::span<const uint8_t> bytes, size_t at) {
  if (!HoldsBytes(bytes.size(), at, 2)) return std::nullopt;
  return Le16At(bytes, at);
}

constexpr std::optional<uint32_t> TryLe32At(std::span<const uint8_t> bytes, size_t at) {
  if (!HoldsBytes(bytes.size(), at, 4)) return std::nullopt;
  return Le32At(bytes, at);
}

constexpr void PutLe16At(std::span<uint8_t> bytes, size_t at, uint16_t value) {
  assert(HoldsBytes(bytes.size(), at, 2));
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

constexpr void PutLe32At(std::span<uint8_t> bytes, size_t at, uint32_t value) {
  assert(HoldsBytes(bytes.size(), at, 4));
  for (size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

inline void AppendLe16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void AppendLe32(std::vector<uint8_t>& out, uint32_t value) {
  for (size_t i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void AppendBe16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

inline void AppendBe32(std::vector<uint8_t>& out, uint32_t value) {
  for (size_t i = 4; i-- > 0;) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace tonvex
