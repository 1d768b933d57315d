#include "gui/win32/IconHandle.h"

namespace tonvex::gui::win32 {

namespace {
// The resource format version CreateIconFromResourceEx expects.
constexpr DWORD kIconResourceVersion = 0x00030000;
}  // namespace

UniqueIcon MakeIcon(const TIcon& icon, int size) {
  if (icon.Empty()) return {};
  const CIconEntry& entry = icon.BestEntry(size);
  const auto& bytes = icon.Bytes();
  // The directory was checked against the bytes; check again before handing a pointer out.
  if (entry.Offset > bytes.size() || entry.Size > bytes.size() - entry.Offset || entry.Size == 0) return {};
  auto* data = const_cast<PBYTE>(bytes.data() + entry.Offset);
  return UniqueIcon(CreateIconFromResourceEx(data, entry.Size, TRUE, kIconResourceVersion, size, size, LR_DEFAULTCOLOR));
}

}  // namespace tonvex::gui::win32
