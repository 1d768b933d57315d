/*
 * Turns a hardware-ID pattern into a "name,code" entry in steps that can each refuse it:
 * CheckPattern on its characters, EncodeValue for the code, a length limit on the joined text, and
 * a parse of the finished entry.
 */
#include "tools/catalogue/CatalogueEntries.h"

#include "config/DesCodec.h"
#include "config/DeviceIdMgr.h"

namespace tonvex::tools {

namespace {
// A registry value of a group is read with a 2048-byte buffer, its NUL included.
constexpr size_t kLongestEntry = config::kGroupValueBytes / 2 - 1;
}  // namespace

std::u16string CheckPattern(std::u16string_view pattern) {
  if (pattern.empty()) return u"the pattern is empty";
  for (char16_t c : pattern) {
    if (c < 0x20 || c > 0x7E) return u"the pattern holds a character that is not printable ASCII";
    if (c == u',') return u"the pattern holds a comma, which ends the name of an entry";
  }
  if (pattern.front() == u' ' || pattern.back() == u' ') return u"the pattern starts or ends with a space";
  return {};
}

bool MakeCatalogueEntry(Crypto& crypto, std::u16string_view pattern, std::span<const uint8_t> password,
                        CatalogueEntry& entry, std::u16string& error) {
  error = CheckPattern(pattern);
  if (!error.empty()) return false;
  auto code = config::EncodeValue(crypto, pattern, password);
  if (!code) {
    error = u"the crypto provider failed";
    return false;
  }
  entry = {std::u16string(pattern), std::move(*code)};
  // The limit covers name, comma and code together: an entry of 1023 characters passes, one of
  // 1024 fails. entry is already filled here, so callers must go by the return value.
  if (entry.Text().size() > kLongestEntry) {
    error = u"the pattern is too long for an entry of a registry group";
    return false;
  }
  // Read it back as the programs do.
  config::DeviceIdMap ids;
  // Success alone is not enough: the single entry must also yield exactly one id.
  if (config::ParseEntries({entry.Text()}, crypto, password, ids) != config::ParseEntriesResult::Success ||
      ids.size() != 1) {
    error = u"the entry does not decode back to the pattern";
    return false;
  }
  return true;
}

}  // namespace tonvex::tools
