#include "ui/LoadAppIcons.h"

#include <string>

namespace tonvex::ui {

void LoadAppIcons(gui::TApplication& app, gui::TImageList& images, gui::TCTrayIcon& tray,
                  std::u16string_view programFolder, std::u16string_view iconFileName) {
  std::u16string path(programFolder);
  path += iconFileName;
  gui::TIcon appIcon;
  appIcon.LoadFromFile(app.GetFiles(), path);
  app.SetIcon(appIcon);
  gui::TIcon trayIcon;
  trayIcon.LoadFromFile(app.GetFiles(), path);
  // The appended icon: index 1 behind the image list's design-time icon.
  tray.SetIcons(&images);
  tray.SetIconIndex(images.AddIcon(trayIcon));
}

}  // namespace tonvex::ui
