// The one translation unit that holds the picture decoder's code. Only the two
// formats the library reads are compiled in, and the decoder takes its memory
// through the hooks below, which refuse what a decode's budget does not allow.
#include "gui/StbImage.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace tonvex::gui {

namespace {

// What the decoder holds for the decode running on this thread.
struct CDecodeBudget {
  size_t Limit = 0;
  size_t Held = 0;
};

thread_local CDecodeBudget* tBudget = nullptr;

// A decode's budget, in force while the scope lives (the decoder's own calls
// made without one are refused).
class CBudgetScope {
 public:
  explicit CBudgetScope(size_t limit) : budget_{limit, 0}, outer_(tBudget) { tBudget = &budget_; }
  ~CBudgetScope() { tBudget = outer_; }
  CBudgetScope(const CBudgetScope&) = delete;
  CBudgetScope& operator=(const CBudgetScope&) = delete;

 private:
  CDecodeBudget budget_;
  CDecodeBudget* outer_;
};

// Each block starts with its size, so a free or a resize knows what it gave back.
constexpr size_t kBlockHead = alignof(std::max_align_t);
static_assert(kBlockHead >= sizeof(size_t));

size_t SizeOf(void* block) {
  size_t size;
  std::memcpy(&size, static_cast<char*>(block) - kBlockHead, sizeof size);
  return size;
}

void* Tag(void* raw, size_t size) {
  std::memcpy(raw, &size, sizeof size);
  return static_cast<char*>(raw) + kBlockHead;
}

void* StbMalloc(size_t size) {
  if (!tBudget || size > tBudget->Limit - tBudget->Held) return nullptr;
  void* raw = std::malloc(kBlockHead + size);
  if (!raw) return nullptr;
  tBudget->Held += size;
  return Tag(raw, size);
}

void* StbRealloc(void* block, size_t size) {
  if (!block) return StbMalloc(size);
  const size_t old = SizeOf(block);
  if (!tBudget || (size > old && size - old > tBudget->Limit - tBudget->Held)) return nullptr;
  void* raw = std::realloc(static_cast<char*>(block) - kBlockHead, kBlockHead + size);
  if (!raw) return nullptr;
  tBudget->Held = tBudget->Held - old + size;
  return Tag(raw, size);
}

void StbFree(void* block) {
  if (!block) return;
  if (tBudget) tBudget->Held -= std::min(SizeOf(block), tBudget->Held);
  std::free(static_cast<char*>(block) - kBlockHead);
}

}  // namespace

}  // namespace tonvex::gui

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#define STBI_MALLOC(size) ::tonvex::gui::StbMalloc(size)
#define STBI_REALLOC(block, size) ::tonvex::gui::StbRealloc(block, size)
#define STBI_FREE(block) ::tonvex::gui::StbFree(block)
#include <stb_image.h>

namespace tonvex::gui {

namespace {

// Room for the decoder's small buffers: a palette, the first block of
// compressed data.
constexpr size_t kSmallAllocations = 64 * 1024;

struct ImageFree {
  void operator()(unsigned char* p) const { stbi_image_free(p); }
};

uint32_t BigEndian32(std::span<const uint8_t> bytes, size_t at) {
  return (static_cast<uint32_t>(bytes[at]) << 24) | (static_cast<uint32_t>(bytes[at + 1]) << 16) |
         (static_cast<uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

// The decoder copies each PNG data chunk into its buffer, which is made by the
// first chunk that has data; an empty chunk before it would be copied to no
// buffer at all. Such chunks carry nothing, so they are left out (the bytes are
// only copied when there is one).
std::span<const uint8_t> WithoutEmptyLeadingData(std::span<const uint8_t> png, std::vector<uint8_t>& storage) {
  constexpr size_t kSignature = 8;
  if (png.size() < kSignature || std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", kSignature) != 0) return png;
  constexpr size_t kHead = 8;  // length and type; the CRC follows the data
  constexpr size_t kCrc = 4;
  std::vector<std::pair<size_t, size_t>> empty;  // offsets of chunks left out
  size_t at = kSignature;
  while (at + kHead <= png.size()) {
    const uint32_t length = BigEndian32(png, at);
    if (length > png.size() - at - kHead) break;  // the decoder refuses it
    const bool data = std::memcmp(png.data() + at + 4, "IDAT", 4) == 0;
    if (data && length > 0) break;
    // The decoder reads a CRC cut off by the end of the file as zero.
    const size_t end = std::min(at + kHead + length + kCrc, png.size());
    if (data) empty.emplace_back(at, end);
    if (std::memcmp(png.data() + at + 4, "IEND", 4) == 0) break;
    at = end;
  }
  if (empty.empty()) return png;
  storage.assign(png.begin(), png.begin() + static_cast<ptrdiff_t>(empty.front().first));
  for (size_t i = 0; i < empty.size(); ++i) {
    const size_t next = i + 1 < empty.size() ? empty[i + 1].first : png.size();
    storage.insert(storage.end(), png.begin() + static_cast<ptrdiff_t>(empty[i].second),
                   png.begin() + static_cast<ptrdiff_t>(next));
  }
  return storage;
}

}  // namespace

std::optional<CPictureHeader> ReadPictureHeader(std::span<const uint8_t> bytes) {
  CBudgetScope scope(kSmallAllocations);
  const int size = static_cast<int>(std::min<size_t>(bytes.size(), std::numeric_limits<int>::max()));
  CPictureHeader header;
  if (!stbi_info_from_memory(bytes.data(), size, &header.Width, &header.Height, &header.Channels)) {
    return std::nullopt;
  }
  header.SixteenBit = stbi_is_16_bit_from_memory(bytes.data(), size) != 0;
  return header;
}

size_t DecodeBudget(const CPictureHeader& header, size_t fileSize) {
  // Per pixel and 8-bit sample, a PNG's inflated rows (grown by doubling, so up
  // to twice their size, with a filter byte a row), the filtered picture, an
  // interlaced pass and the conversion to RGBA stay under 16 bytes. The
  // compressed data goes into a buffer that also grows by doubling.
  const uint64_t rows = static_cast<uint64_t>(std::max(header.Height, 0));
  const uint64_t pixels = static_cast<uint64_t>(std::max(header.Width, 0)) * rows;
  const uint64_t sampleBytes = header.SixteenBit ? 2 : 1;
  const uint64_t budget = (pixels + rows) * 16 * sampleBytes + 2 * static_cast<uint64_t>(fileSize) + kSmallAllocations;
  return static_cast<size_t>(std::min<uint64_t>(budget, std::numeric_limits<size_t>::max()));
}

std::optional<CDecodedPicture> DecodePicture(std::span<const uint8_t> bytes, const CPictureHeader& header) {
  std::vector<uint8_t> storage;
  const std::span<const uint8_t> input = WithoutEmptyLeadingData(bytes, storage);
  if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
  CBudgetScope scope(DecodeBudget(header, bytes.size()));
  int width = 0;
  int height = 0;
  int channels = 0;
  std::unique_ptr<unsigned char, ImageFree> rgba(
      stbi_load_from_memory(input.data(), static_cast<int>(input.size()), &width, &height, &channels, 4));
  if (!rgba || width != header.Width || height != header.Height) return std::nullopt;
  CDecodedPicture decoded;
  decoded.Channels = channels;
  CPixels& pixels = decoded.Pixels;
  pixels.Width = width;
  pixels.Height = height;
  pixels.Data.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const unsigned char* p = rgba.get();
  for (uint32_t& out : pixels.Data) {
    out = (static_cast<uint32_t>(p[3]) << 24) | (static_cast<uint32_t>(p[0]) << 16) |
          (static_cast<uint32_t>(p[1]) << 8) | p[2];
    p += 4;
  }
  return decoded;
}

}  // namespace tonvex::gui
