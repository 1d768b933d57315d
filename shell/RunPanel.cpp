/*
 * Builds both windows under one application and joins them through an action, so each exit path,
 * whether second instance, finished loop or exception, ends in the same DestroyForms call.
 */
#include "shell/RunPanel.h"

#include <exception>

#include "gui/Application.h"
#include "shell/AudioMainForm.h"
#include "skins/AboutForm.h"

namespace tonvex::shell {

int32_t RunPanel(Platform& platform, gui::Backend& backend, const std::function<void(TAudioMainForm&)>& prepare) {
  gui::TApplication application(backend, platform.Files);
  try {
    TAudioMainForm& main = application.CreateForm<TAudioMainForm>(platform);
    skins::TAboutForm& about = application.CreateForm<skins::TAboutForm>(main);
    main.Dispatch.Actions.ShowAboutWindow = [&main, &about] { about.ShowAbout(main.Context, main.Screen()); };
    if (!main.SecondInstance()) {
      if (prepare) prepare(main);
      application.Run();
    }
  } catch (...) {
    // Errors of another kind show as one of the library's with an empty message.
    application.ShowException(std::current_exception());
  }
  // Placed after the catch, so that windows created before an exception are destroyed too.
  application.DestroyForms();
  return 0;
}

}  // namespace tonvex::shell
