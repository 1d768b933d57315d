/*
 * The forms are destroyed after the try block, so this happens both when the message loop ends and
 * when creation or the loop throws, while the application object still exists.
 */
#include "uninstaller/RunRemove.h"

#include <exception>

#include "gui/Application.h"
#include "uninstaller/RemoveForm.h"

namespace tonvex::uninstaller {

int32_t RunRemove(Platform& platform, Programs& programs, gui::Backend& backend) {
  gui::TApplication application(backend, platform.Files);
  application.MainFormOnTaskBar = true;
  application.SetTitle(u"");
  try {
    application.CreateForm<TMainForm>(platform, programs);
    application.Run();
  } catch (...) {
    application.ShowException(std::current_exception());
  }
  application.DestroyForms();
  return 0;
}

}  // namespace tonvex::uninstaller
