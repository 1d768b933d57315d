#pragma once
// What the panel's features work on: the main window's state that the pages
// share, handed to each feature by the main window that owns it. The features
// keep their own data (the equalizer's preset store, the 3D record ...) and
// reach everything else through this.

#include <cstdint>
#include <memory>
#include <string>

#include "gui/Application.h"
#include "gui/Form.h"
#include "platform/Hid.h"
#include "platform/Platform.h"
#include "settings/SoundSettings.h"
#include "ui/ApplySkinImage.h"
#include "ui/MainFormControls.h"
#include "ui/VisualRecords.h"

namespace tonvex::features {

// The device in use: its IDs (build-time defaults until the device search sets
// them) and the long-lived handle that marks it as present.
struct DevicePresence {
  uint16_t DeviceVid = 0;
  uint16_t DevicePid = 0;
  std::unique_ptr<HidDevice> HidHandle;
};

struct PanelContext {
  tonvex::Platform& Platform;
  gui::TApplication& Application;
  // The main window: the Tag searches walk its components.
  gui::TForm& Form;
  ui::MainFormControls& Controls;
  settings::SoundSettings& Settings;
  DevicePresence& Device;
  // The current skin's pictures and the current language's label records.
  ui::CSkinLocation& SkinLocation;
  ui::CSkinRecords& Skin;
  ui::CLanguageRecords& Language;
};

}  // namespace tonvex::features
