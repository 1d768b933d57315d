#pragma once
// The second program of the window-system conformance tests. Given a name, it
// creates the mutex "<name>-B", opens the test's "<name>-A", finds the test's
// window "<name> A", makes its own "<name> B", and reports with Ready; then it
// waits for the broadcast "<name>-broadcast", reports Heard, and ends with 0
// when told to quit. Any other exit code names the step that failed.

#include <cstdint>
#include <string_view>

#include "tests/machine/TestMachine.h"

namespace tonvex::test {

inline constexpr std::u16string_view kHelperWindowClass = u"TonvexConformanceWindow";

// Messages between the test and its helper.
namespace HelperMessage {
inline constexpr uint32_t Ready = 0x8001;  // wParam: its number for the broadcast message; lParam: its window
inline constexpr uint32_t Heard = 0x8002;  // the broadcast reached its window
inline constexpr uint32_t Quit = 0x8003;   // to the helper: end now
}  // namespace HelperMessage

// Exit codes of the helper's steps.
namespace HelperExit {
inline constexpr int32_t Done = 0;
inline constexpr int32_t OwnMutex = 10;
inline constexpr int32_t TestMutex = 11;
inline constexpr int32_t TestWindow = 12;
inline constexpr int32_t Register = 13;
inline constexpr int32_t Report = 14;
inline constexpr int32_t NoBroadcast = 15;
inline constexpr int32_t NoQuit = 16;
}  // namespace HelperExit

int32_t RunWindowHelper(TestDesktop& desktop, std::u16string_view name);

inline constexpr HelperProgram kWindowHelper{u"conformance_window_helper.exe", &RunWindowHelper};

}  // namespace tonvex::test
