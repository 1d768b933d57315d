#pragma once
// The program's icons: the application's, and the notification-area icon
// through the main window's image list.

#include <string_view>

#include "gui/Application.h"
#include "gui/ImageList.h"
#include "gui/TrayIcon.h"

namespace tonvex::ui {

// Loads programFolder + iconFileName as the application's icon, appends the
// same file as a new icon to the image list and shows it in the tray icon.
// A file that cannot be read or is not an icon raises the library's file error.
void LoadAppIcons(gui::TApplication& app, gui::TImageList& images, gui::TCTrayIcon& tray,
                  std::u16string_view programFolder, std::u16string_view iconFileName);

}  // namespace tonvex::ui
