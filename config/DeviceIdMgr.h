#pragma once
// CDeviceIdMgr: the catalogue of hardware-ID patterns the programs accept as the
// maker's devices. Every entry "name,code" carries a proof: the code must decrypt
// to exactly the name, so a catalogue edited by hand cannot add devices.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/IniMgr.h"
#include "platform/Platform.h"

namespace tonvex::config {

namespace LoadFromIniResult {
inline constexpr int Success = 0;
inline constexpr int CannotLoad = 1;  // the catalogue is unchanged
inline constexpr int NoSection = 2;
inline constexpr int NoKeys = 3;
inline constexpr int EmptyPart = 4;   // an entry with an empty name or code
}  // namespace LoadFromIniResult

namespace LoadFromRegistryResult {
inline constexpr int Success = 0;
inline constexpr int Failed = 1;  // no such group, or an entry with an empty name or code
}  // namespace LoadFromRegistryResult

namespace ParseEntriesResult {
inline constexpr int Success = 0;
inline constexpr int EmptyPart = 1;
}  // namespace ParseEntriesResult

// Registry values of a group are read with a buffer of this many bytes.
inline constexpr uint32_t kGroupValueBytes = 2048;

// Accepted patterns, name and code, ordered by the name's code units; repeated
// names stay, in the order they were accepted. A catalogue is filled once a load
// and then only walked, so it is a sorted list rather than a tree.
using DeviceIdMap = std::vector<std::pair<std::u16string, std::u16string>>;

// Checks each "name,code" entry in order and inserts the accepted ones into `ids`
// (after any equal names it holds already). The first entry with an empty name or
// code stops the walk with EmptyPart; what was accepted before it stays.
int ParseEntries(const std::vector<std::u16string>& entries, Crypto& crypto, std::span<const uint8_t> password,
                 DeviceIdMap& ids);

// True when `id` matches one of the patterns: same length, a-z compared without
// case, an X in the pattern standing for any one character.
bool MatchDeviceId(const DeviceIdMap& ids, std::u16string_view id);

class CDeviceIdMgr {
 public:
  explicit CDeviceIdMgr(Platform& platform);
  CDeviceIdMgr(Platform& platform, std::span<const uint8_t> password);
  CDeviceIdMgr(const CDeviceIdMgr&) = delete;
  CDeviceIdMgr& operator=(const CDeviceIdMgr&) = delete;

  void Clear();
  // The panel's catalogue: every value of the section is one entry.
  int LoadFromIni(std::u16string_view path, std::u16string_view section);
  // The uninstaller's catalogue: values "1", "2", ... of HKLM\SOFTWARE\<group>.
  // A missing group is created (and left behind, empty) by the open.
  int LoadFromRegistry(std::u16string_view group);
  bool Match(std::u16string_view deviceId) const { return MatchDeviceId(ids_, deviceId); }
  int ParseEntries();

  const std::vector<std::u16string>& entries() const { return entries_; }
  const DeviceIdMap& ids() const { return ids_; }

 private:
  Registry& registry_;
  Crypto& crypto_;
  std::vector<uint8_t> password_;
  CIniMgr ini_;
  std::vector<std::u16string> entries_;
  DeviceIdMap ids_;
};

// Deletes the values "1", "2", ... of HKLM\SOFTWARE\<group> up to the first gap,
// then the key itself (which goes even when values after the gap remain).
void DeleteRegistryGroup(Registry& registry, std::u16string_view group);

}  // namespace tonvex::config
