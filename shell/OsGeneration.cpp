/*
 * Reduces the version query's answer to a one-byte code, asking again with the basic structure
 * when the extended one gives none.
 */
#include "shell/OsGeneration.h"

namespace tonvex::shell {

uint8_t OsGenerationOf(const VersionInfo& version) {
  using namespace OsGenerationCode;
  // The platform is tested with the number because major version 4 occurs in both families: 9x
  // 4.10 has a code, NT 4.0 ends as Unknown.
  if (version.PlatformId == OsPlatform::Windows9x && version.Major == 4) {
    if (version.Minor == 10) return Windows98;
    if (version.Minor == 90) return WindowsMe;
    return Unknown;
  }
  if (version.PlatformId == OsPlatform::WindowsNt) {
    if (version.Major >= 6) return VistaOrLater;
    if (version.Major == 5 && version.Minor == 0) return Windows2000;
    if (version.Major == 5 && version.Minor == 1) return WindowsXp;
  }
  return Unknown;
}

uint8_t QueryOsGeneration(Environment& environment) {
  std::optional<VersionInfo> version = environment.QueryVersion(VersionStructure::Extended);
  if (!version) version = environment.QueryVersion(VersionStructure::Basic);
  return version ? OsGenerationOf(*version) : OsGenerationCode::Unknown;
}

}  // namespace tonvex::shell
