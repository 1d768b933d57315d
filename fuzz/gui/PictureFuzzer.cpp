// Skin pictures and icons are outside input: decoding any bytes as BMP, PNG
// or icon either works or raises the library's file error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gui/Exceptions.h"
#include "gui/Icon.h"
#include "gui/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tonvex::gui;
  std::span<const uint8_t> bytes(data, size);
  for (TPictureFormat format : {TPictureFormat::Bitmap, TPictureFormat::Png}) {
    TPicture picture;
    try {
      picture.LoadFromBytes(format, bytes);
      (void)picture.TransparentColor();
    } catch (const EStreamError&) {
    }
  }
  TIcon icon;
  try {
    icon.LoadFromBytes(bytes);
    const CIconEntry& entry = icon.BestEntry(16);
    (void)icon.Bytes().at(entry.Offset + entry.Size - 1);
  } catch (const EStreamError&) {
  }
  return 0;
}
