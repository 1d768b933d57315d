#pragma once
// The Windows headers for the backend. The library's own headers name window
// messages, flags and the seam's methods as the platform does (WM_PAINT,
// MB_OK, GetMessage, MessageBox...), which the Windows headers define as
// macros; so the library's headers are read first, and the macros that
// rename functions are taken back afterwards. Backend code calls the wide
// functions by their full names (GetMessageW) and uses the Windows macros
// for message numbers.

#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/Bevel.h"
#include "gui/BitBtn.h"
#include "gui/CheckBox.h"
#include "gui/Component.h"
#include "gui/Control.h"
#include "gui/Convert.h"
#include "gui/Dialogs.h"
#include "gui/DirectoryList.h"
#include "gui/Exceptions.h"
#include "gui/Font.h"
#include "gui/Form.h"
#include "gui/Icon.h"
#include "gui/Image.h"
#include "gui/ImageList.h"
#include "gui/Label.h"
#include "gui/Menu.h"
#include "gui/Messages.h"
#include "gui/NativeControl.h"
#include "gui/Picture.h"
#include "gui/ProgressBar.h"
#include "gui/Region.h"
#include "gui/Timer.h"
#include "gui/TrayIcon.h"
#include "gui/Types.h"
#include "gui/WinControl.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#undef GetMessage
#undef PeekMessage
#undef DispatchMessage
#undef PostMessage
#undef SendMessage
#undef MessageBox
#undef SetWindowText
