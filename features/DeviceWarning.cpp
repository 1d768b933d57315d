/*
 * Reads text and title at each call, so a changed language shows in the next warning.
 */
#include "features/DeviceWarning.h"

#include "gui/Dialogs.h"

namespace tonvex::features {

void ShowDeviceWarning(const PanelContext& context) {
  context.Application.MessageBox(context.Language.Get(kWarningTextKey).text, context.Application.Title(),
                                 gui::MessageBoxFlag::MB_ICONWARNING);
}

}  // namespace tonvex::features
