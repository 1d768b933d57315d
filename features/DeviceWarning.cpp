#include "features/DeviceWarning.h"

#include "gui/Dialogs.h"

namespace tonvex::features {

void ShowDeviceWarning(const PanelContext& context) {
  context.application.MessageBox(context.language.Get(kWarningTextKey).text, context.application.Title(),
                                 gui::MessageBoxFlag::MB_ICONWARNING);
}

}  // namespace tonvex::features
