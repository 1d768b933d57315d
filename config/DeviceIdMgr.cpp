#include "config/DeviceIdMgr.h"

#include <array>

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
std::vector<uint8_t> CodeBytes(std::u16string_view code) {
  std::vector<uint8_t> bytes;
  bytes.reserve(code.size());
  for (char16_t c : code) bytes.push_back(c > 0xFF ? uint8_t{0} : static_cast<uint8_t>(c));
  return bytes;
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
  std::array<uint8_t, kPlaintextBytes> plaintext{};
  for (const auto& entry : entries) {
    const auto comma = entry.find(u',');
    if (comma == std::u16string::npos) continue;
    std::u16string name = entry.substr(0, comma);
    std::u16string code = entry.substr(comma + 1);
    TrimChar(name, u' ');
    TrimChar(code, u' ');
    if (name.empty() || code.empty()) return ParseEntriesResult::EmptyPart;

    size_t length = 0;
    if (DecodeValue(crypto, CodeBytes(code), plaintext, length, password) != DecodeValueResult::Success) continue;
    std::u16string decrypted;
    for (size_t i = 0; i < length && plaintext[i] != 0; ++i) decrypted.push_back(plaintext[i]);
    if (decrypted == name) ids.emplace(std::move(name), std::move(code));
  }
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
    : registry_(platform.registry), crypto_(platform.crypto), password_(password.begin(), password.end()),
      ini_(platform.files) {}

void CDeviceIdMgr::Clear() {
  entries_.clear();
  ids_.clear();
}

int CDeviceIdMgr::ParseEntries() { return config::ParseEntries(entries_, crypto_, password_, ids_); }

int CDeviceIdMgr::LoadFromIni(std::u16string_view path, std::u16string_view section) {
  if (ini_.Load(path) != IniLoadResult::Success) return LoadFromIniResult::CannotLoad;
  Clear();
  if (!ini_.HasSection(section)) return LoadFromIniResult::NoSection;
  std::vector<std::u16string> keys;
  ini_.GetKeys(section, keys);
  if (keys.empty()) return LoadFromIniResult::NoKeys;
  // A key repeated in the section gives its first value each time.
  for (const auto& key : keys) entries_.push_back(ini_.GetValue(section, key));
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
    for (uint64_t n = 1;; ++n) {
      RegValue value;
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
