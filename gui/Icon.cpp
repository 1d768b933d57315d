/*
 * Parses an icon file's directory into checked entries and keeps them beside a copy of the file's
 * bytes. Both load paths end in LoadFromBytes, which relies on ParseIconDirectory to throw on
 * malformed input. BestEntry then picks among the stored entries, so a successful load has to come
 * first.
 */
#include "gui/Icon.h"

#include <cstdlib>

#include "gui/Exceptions.h"
#include "platform/ByteOrder.h"
#include "platform/Files.h"

namespace tonvex::gui {

namespace {

constexpr size_t kHeaderSize = 6;
constexpr size_t kEntrySize = 16;
constexpr uint16_t kIconType = 1;

}  // namespace

std::vector<CIconEntry> ParseIconDirectory(std::span<const uint8_t> bytes) {
  if (bytes.size() < kHeaderSize || Le16At(bytes, 0) != 0 || Le16At(bytes, 2) != kIconType) {
    throw EInvalidGraphic(u"Icon image is not valid");
  }
  size_t count = Le16At(bytes, 4);
  // The whole table must fit before any entry is read: two entries need 6 + 2 * 16 = 38 bytes.
  if (count == 0 || kHeaderSize + count * kEntrySize > bytes.size()) throw EInvalidGraphic(u"Icon image is not valid");
  std::vector<CIconEntry> entries;
  for (size_t i = 0; i < count; ++i) {
    size_t at = kHeaderSize + i * kEntrySize;
    CIconEntry entry;
    entry.Width = bytes[at] == 0 ? 256 : bytes[at];
    entry.Height = bytes[at + 1] == 0 ? 256 : bytes[at + 1];
    entry.BitCount = Le16At(bytes, at + 6);
    entry.Size = Le32At(bytes, at + 8);
    entry.Offset = Le32At(bytes, at + 12);
    // Offsets and sizes come from the file: both must stay inside it.
    if (entry.Size < 8 || entry.Offset > bytes.size() || entry.Size > bytes.size() - entry.Offset) {
      throw EInvalidGraphic(u"Icon image is not valid");
    }
    static constexpr uint8_t kPng[4] = {0x89, 'P', 'N', 'G'};
    // Reading four bytes here stays in bounds because the check above demands at least 8 bytes of
    // image data inside the file.
    entry.IsPng = std::equal(kPng, kPng + 4, bytes.begin() + entry.Offset);
    entries.push_back(entry);
  }
  return entries;
}

void TIcon::LoadFromFile(Files& files, std::u16string_view path) {
  auto bytes = files.ReadWholeFile(path);
  if (!bytes) throw EFOpenError(CannotOpenMessage(path));
  LoadFromBytes(*bytes);
}

void TIcon::LoadFromBytes(std::span<const uint8_t> bytes) {
  // Parsing comes before either member changes, so a rejected file leaves the previous icon
  // intact.
  std::vector<CIconEntry> entries = ParseIconDirectory(bytes);
  bytes_.assign(bytes.begin(), bytes.end());
  entries_ = std::move(entries);
}

const CIconEntry& TIcon::BestEntry(int32_t size) const {
  const CIconEntry* best = &entries_.front();
  for (const CIconEntry& entry : entries_) {
    int32_t distance = std::abs(entry.Width - size);
    int32_t bestDistance = std::abs(best->Width - size);
    // For size 40, widths 32 and 48 are both 8 away, so the higher bit count wins; on a full tie
    // the earlier entry stays.
    if (distance < bestDistance || (distance == bestDistance && entry.BitCount > best->BitCount)) best = &entry;
  }
  return *best;
}

}  // namespace tonvex::gui
