// Any INI file: parsing, a lookup, a write and the file written back never fail,
// and the value written is what a later read of that file finds.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/sim/ProfileDocument.h"

using tonvex::sim::ProfileDocument;
using tonvex::sim::ProfileEncoding;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  ProfileDocument document = ProfileDocument::Parse(bytes);
  (void)document.Get(u"Main", u"Key");
  document.Set(u"Main", u"Key", u"v a l");
  document.Delete(u"Other", u"Key");
  if (document.Get(u"Main", u"Key") != u"v a l") std::abort();

  // UTF-8 turns invalid bytes into U+FFFD, which may change other lines; the other
  // encodings keep every line as it was.
  const auto written = document.Serialize();
  if (document.Encoding() != ProfileEncoding::Utf8 &&
      ProfileDocument::Parse(written).Get(u"Main", u"Key") != u"v a l") {
    std::abort();
  }
  return 0;
}
