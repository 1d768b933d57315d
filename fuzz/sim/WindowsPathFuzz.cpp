// Any path text: the parsed names stay names (no separators, no "." or "..", none
// empty), so a path can never leave the drive folder it maps onto.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Text.h"
#include "platform/sim/WindowsPath.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = tonvex::FromUtf16Le({data, size});
  const tonvex::sim::WindowsPath current{u'C', {u"Program Files (x86)", u"Tonvex"}};
  auto parsed = tonvex::sim::ParseWindowsPath(text, current);
  if (!parsed) return 0;
  if (parsed->Drive < u'A' || parsed->Drive > u'Z') std::abort();
  for (const auto& part : parsed->Parts) {
    if (part.empty() || part == u"." || part == u"..") std::abort();
    if (part.find_first_of(u"\\/:") != std::u16string::npos) std::abort();
  }
  return 0;
}
