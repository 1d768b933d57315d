#pragma once
// The device-absent warning.

#include <string_view>

#include "features/PanelContext.h"

namespace tonvex::features {

// The language record whose text the warning shows.
inline constexpr std::u16string_view kWarningTextKey = u"LabelWarning";

// A modal message box with the warning icon: the language's warning text,
// the application's title as caption.
void ShowDeviceWarning(const PanelContext& context);

}  // namespace tonvex::features
