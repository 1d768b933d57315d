#pragma once
// TIcon: an icon file (.ico) kept as its bytes with its checked directory; a
// backend makes a native icon from an entry (on Windows from the entry's bytes).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tonvex {
class Files;
}

namespace tonvex::gui {

struct CIconEntry {
  int32_t Width = 0;   // 256 where the directory says 0
  int32_t Height = 0;
  uint16_t BitCount = 0;
  uint32_t Offset = 0;  // of the image bytes in the file, checked to lie inside it
  uint32_t Size = 0;
  bool IsPng = false;   // a PNG image instead of a DIB
};

// The checked directory of an icon file; EInvalidGraphic for anything that is
// not a well-formed icon directory whose entries lie inside the bytes.
std::vector<CIconEntry> ParseIconDirectory(std::span<const uint8_t> bytes);

class TIcon {
 public:
  // EFOpenError when the file cannot be read, EInvalidGraphic when it is not an icon.
  void LoadFromFile(Files& files, std::u16string_view path);
  void LoadFromBytes(std::span<const uint8_t> bytes);
  bool Empty() const { return entries_.empty(); }
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  const std::vector<CIconEntry>& Entries() const { return entries_; }
  // The entry closest to a size (largest bit count among equals); Empty() must be false.
  const CIconEntry& BestEntry(int32_t size) const;

 private:
  std::vector<uint8_t> bytes_;
  std::vector<CIconEntry> entries_;
};

}  // namespace tonvex::gui
