#pragma once
// The registered message the uninstaller broadcasts to close the panel; both
// programs take its name from here.

#include <string_view>

namespace tonvex::shell {

inline constexpr std::u16string_view kExitMessageName = u"WM_ORV52xxAPP_EXIT";

}  // namespace tonvex::shell
