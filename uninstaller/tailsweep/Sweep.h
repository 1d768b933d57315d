#pragma once
// What Tailsweep does once the uninstaller has started it: wait for the
// uninstaller to end, delete its program file, and remove the install folder
// if it is empty by then. It leaves its own file where it is.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Environment.h"
#include "platform/Files.h"

namespace tonvex::tailsweep {

inline constexpr uint32_t kSweepWaitMs = 2000;

// The arguments of a command line's parameters: separated by spaces, a double
// quote starts and ends a run that keeps its spaces.
std::vector<std::u16string> SplitArguments(std::u16string_view parameters);

// Exactly two arguments (the file, the folder) or nothing is done; always 0.
int32_t Sweep(Environment& environment, Files& files, const std::vector<std::u16string>& arguments);

}  // namespace tonvex::tailsweep
