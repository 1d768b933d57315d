#pragma once
// The operating-system code of the main window: which Windows generation the
// panel runs on, by the version query's answer. Other code only asks whether
// it is 6 (Vista or later).

#include <cstdint>
#include <optional>

#include "platform/Environment.h"

namespace tonvex::shell {

namespace OsGenerationCode {
inline constexpr uint8_t Unknown = 0;  // the query failed, or 5.2 and anything not in the table
inline constexpr uint8_t Windows98 = 1;
inline constexpr uint8_t Windows2000 = 2;
inline constexpr uint8_t WindowsMe = 3;
inline constexpr uint8_t WindowsXp = 4;
inline constexpr uint8_t VistaOrLater = 6;
}  // namespace OsGenerationCode

// The code of one answer: 9x 4.10 and 4.90, NT 5.0, 5.1 and 6 or more.
uint8_t OsGenerationOf(const VersionInfo& version);

// Asks with the extended structure, then with the basic one; 0 when both fail.
uint8_t QueryOsGeneration(Environment& environment);

}  // namespace tonvex::shell
