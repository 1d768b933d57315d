#pragma once
// The package's registry entries under HKEY_LOCAL_MACHINE, all opened without a
// view flag (so a 32-bit uninstaller on 64-bit Windows finds them in the 32-bit
// view, where the installer and the panel keep them): the two device-ID
// groups, the entry in the list of installed programs and the value that
// starts the panel at log-on. Every failure is silent.

#include <string_view>

#include "platform/Registry.h"

namespace tonvex::uninstaller {

inline constexpr std::u16string_view kUninstallKeyPath =
    u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORV52xxAudioExt";
inline constexpr std::u16string_view kRunKeyPath = u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// The values of the Uninstall entry, deleted in this order before the key.
inline constexpr std::u16string_view kUninstallValues[] = {u"DisplayName", u"UninstallString", u"DisplayIcon",
                                                           u"DisplayVersion", u"Publisher"};

// The two device-ID groups, then the Uninstall entry.
void DeleteRegistryEntries(Registry& registry);
// Its five values, then the key, which stays when it has subkeys.
void DeleteUninstallKey(Registry& registry, std::u16string_view path);
// One value of the Run key; the key stays. The empty name deletes nothing.
void DeleteRunValue(Registry& registry, std::u16string_view name);

}  // namespace tonvex::uninstaller
