#include "config/DeviceIdMgr.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "config/CataloguePassword.h"
#include "config/DesCodec.h"
#include "config/DeviceIdGroups.h"
#include "config/TrimChar.h"
#include "platform/Text.h"

namespace tonvex::config {

namespace {

std::u16string GroupPath(std::u16string_view group) {
  std::u16string path(kDeviceIdGroupParent);
  path += group;
  return path;
}

// The code as the single bytes it is written in. A character above 0xFF has no
// such byte; it becomes one outside the base64 alphabet, so the entry is skipped
// rather than read as some other letter.
void CodeBytes(std::u16string_view code, std::vector<uint8_t>& bytes) {
  bytes.resize(code.size());
  for (size_t i = 0; i < code.size(); ++i) bytes[i] = code[i] > 0xFF ? uint8_t{0} : static_cast<uint8_t>(code[i]);
}

// The plaintext up to its length or its first NUL byte, each byte widened to one
// character, is exactly the name.
bool DecryptsTo(std::span<const uint8_t> plaintext, std::u16string_view name) {
  size_t length = 0;
  while (length < plaintext.size() && plaintext[length] != 0) ++length;
  return length == name.size() && std::equal(name.begin(), name.end(), plaintext.begin());
}

bool NameBefore(const DeviceIdMap::value_type& a, const DeviceIdMap::value_type& b) { return a.first < b.first; }

// Puts the entries accepted from `from` on among those before them, each after the
// equal names already there and equal names among themselves kept in the order
// they came. Catalogues are mostly written in order, so this is usually a check.
void Order(DeviceIdMap& ids, size_t from) {
  const auto added = ids.begin() + static_cast<std::ptrdiff_t>(from);
  if (!std::is_sorted(added, ids.end(), NameBefore)) std::stable_sort(added, ids.end(), NameBefore);
  if (added != ids.begin() && added != ids.end() && NameBefore(*added, *std::prev(added))) {
    std::inplace_merge(ids.begin(), added, ids.end(), NameBefore);
  }
}

// Upper-cases a-z only, as the catalogue compares IDs.
std::u16string UpperAsciiLetters(std::u16string_view text) {
  std::u16string out(text);
  for (auto& c : out) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return out;
}

}  // namespace

int ParseEntries(const std::vector<std::u16string>& entries, Crypto& crypto, std::span<const uint8_t> password,
                 DeviceIdMap& ids) {
  CCodeDecoder decoder(crypto, password);
  std::array<uint8_t, kPlaintextBytes> plaintext{};
  std::vector<uint8_t> codeBytes;
  const size_t before = ids.size();
  ids.reserve(before + entries.size());
  for (const std::u16string_view entry : entries) {
    const auto comma = FindChar(entry, u',');
    if (comma == std::u16string_view::npos) continue;
    const auto name = TrimCharView(entry.substr(0, comma), u' ');
    const auto code = TrimCharView(entry.substr(comma + 1), u' ');
    if (name.empty() || code.empty()) {
      Order(ids, before);
      return ParseEntriesResult::EmptyPart;
    }

    CodeBytes(code, codeBytes);
    // No plaintext is longer than the bytes the code decodes to, at most three for
    // every four characters: only that much of the buffer is handed out (and zeroed).
    const auto out = std::span(plaintext).first(std::min(plaintext.size(), code.size() / 4 * 3));
    size_t length = 0;
    if (decoder.DecodeValue(codeBytes, out, length) != DecodeValueResult::Success) continue;
    if (DecryptsTo(std::span(plaintext).first(length), name)) ids.emplace_back(name, code);
  }
  Order(ids, before);
  return ParseEntriesResult::Success;
}

bool MatchDeviceId(const DeviceIdMap& ids, std::u16string_view id) {
  const std::u16string upperId = UpperAsciiLetters(id);
  for (const auto& [name, code] : ids) {
    if (name.size() != upperId.size()) continue;
    const std::u16string upperName = UpperAsciiLetters(name);
    std::u16string masked = upperId;
    for (size_t i = 0; i < upperName.size(); ++i) {
      if (upperName[i] == u'X') masked[i] = u'X';
    }
    if (masked == upperName) return true;
  }
  return false;
}

CDeviceIdMgr::CDeviceIdMgr(Platform& platform) : CDeviceIdMgr(platform, CataloguePasswordBytes()) {}

CDeviceIdMgr::CDeviceIdMgr(Platform& platform, std::span<const uint8_t> password)
    : registry_(platform.Registry), crypto_(platform.Crypto), password_(password.begin(), password.end()),
      ini_(platform.Files) {}

void CDeviceIdMgr::Clear() {
  entries_.clear();
  ids_.clear();
}

int CDeviceIdMgr::ParseEntries() { return config::ParseEntries(entries_, crypto_, password_, ids_); }

int CDeviceIdMgr::LoadFromIni(std::u16string_view path, std::u16string_view section) {
  if (ini_.Load(path) != IniLoadResult::Success) return LoadFromIniResult::CannotLoad;
  Clear();
  // The section's keys in file order, each with the value GetValue gives it: the
  // section is found once and every value is copied once, from the text.
  const CIniSection* found = ini_.Section(section);
  if (!found) return LoadFromIniResult::NoSection;
  if (found->pairs.empty()) return LoadFromIniResult::NoKeys;
  entries_.reserve(found->pairs.size());
  // A key repeated in the section gives its first value each time.
  for (const auto& pair : found->pairs) entries_.emplace_back(found->FirstValue(pair.first));
  return ParseEntries() == ParseEntriesResult::Success ? LoadFromIniResult::Success : LoadFromIniResult::EmptyPart;
}

int CDeviceIdMgr::LoadFromRegistry(std::u16string_view group) {
  {
    auto opened = registry_.CreateKey(Hive::LocalMachine, GroupPath(group), RegView::Default, RegAccess::AllAccess);
    if (opened.Result != RegResult::Success || !opened.Key) return LoadFromRegistryResult::Failed;
    // A group that had to be created did not exist: nothing to read, and the
    // empty key stays behind.
    if (opened.Created) return LoadFromRegistryResult::Failed;
    Clear();
    RegValue value;  // one buffer for every value read
    for (uint64_t n = 1;; ++n) {
      if (opened.Key->QueryValue(DecimalText(n), value, kGroupValueBytes) != RegResult::Success) break;
      entries_.push_back(value.AsString());
    }
  }
  return ParseEntries() == ParseEntriesResult::Success ? LoadFromRegistryResult::Success
                                                       : LoadFromRegistryResult::Failed;
}

void DeleteRegistryGroup(Registry& registry, std::u16string_view group) {
  const std::u16string path = GroupPath(group);
  {
    auto opened = registry.OpenKey(Hive::LocalMachine, path, RegView::Default, RegAccess::AllAccess);
    if (opened.Result != RegResult::Success || !opened.Key) return;
    for (uint64_t n = 1; opened.Key->DeleteValue(DecimalText(n)) == RegResult::Success; ++n) {
    }
  }
  registry.DeleteKey(Hive::LocalMachine, path, RegView::Default);
}

}  // namespace tonvex::config
