#pragma once
// The panel's pages on a simulated machine: the main window's design on the
// headless window backend, a skin and a language of the test's own (a small
// picture in memory per skin record, named after the record), the settings,
// the equalizer and the dispatch wired onto the controls. The chip plugs in
// on request; what it saw is read from the sim, never from the code under test.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "features/ControlDispatch.h"
#include "features/Equalizer.h"
#include "features/PanelContext.h"
#include "gui/Form.h"
#include "gui/headless/HeadlessBackend.h"
#include "gui/tests/MemoryFiles.h"
#include "platform/sim/devices/SimDeviceTree.h"
#include "ui/MainFormTable.h"

#if defined(_WIN32)
#include "platform/win32/Win32Platform.h"
#else
#include "platform/sim/SimMachine.h"
#endif

namespace tonvex::features::testing {

inline constexpr uint16_t kChipVid = 0x3A7C;
inline constexpr uint16_t kChipPid = 0x0152;
inline constexpr int32_t kSliderTop = 100;
inline constexpr int32_t kSliderLength = 120;
inline constexpr std::u16string_view kTitle = u"Tonvex Panel";
inline constexpr std::u16string_view kWarningText = u"No supported device";

// The colours a language record gives: distinct per record and per state.
gui::TColor UpColorOf(std::u16string_view key);
gui::TColor DownColorOf(std::u16string_view key);

// A register write as the chip carried it out.
struct RegisterWrite {
  uint16_t Address;
  uint8_t Value;
  friend bool operator==(const RegisterWrite&, const RegisterWrite&) = default;
};
std::ostream& operator<<(std::ostream& out, const RegisterWrite& write);

// What the window shows, to see that a press changed nothing.
struct WindowLook {
  struct Control {
    std::u16string name;
    std::u16string Picture;
    gui::TRect Bounds;
    bool Visible;
    gui::TColor color;
    std::u16string Caption;
    friend bool operator==(const Control&, const Control&) = default;
  };
  std::vector<Control> Controls;
  friend bool operator==(const WindowLook&, const WindowLook&) = default;
};

// The machine the pages run on: the simulated machine on the host; under
// Wine, Windows' own ports with the simulated device tree in place of the
// device ports, so that the chip model answers there too.
class TestMachine {
 public:
#if defined(_WIN32)
  tonvex::Platform& Platform() { return platform_; }
  sim::SimDeviceTree& DeviceTree() { return tree_; }

 private:
  win32::Win32Platform windows_;
  sim::SimDeviceTree tree_;
  tonvex::Platform platform_{windows_.Platform().Environment,
                     windows_.Platform().Files,
                     windows_.Platform().Profile,
                     windows_.Platform().Registry,
                     windows_.Platform().Crypto,
                     tree_.Devices(),
                     tree_.Hid(),
                     tree_.Control(),
                     windows_.Platform().Windows,
                     windows_.Platform().Audio,
                     windows_.Platform().Services};
#else
  tonvex::Platform& Platform() { return machine_.Platform(); }
  sim::SimDeviceTree& DeviceTree() { return machine_.DeviceTree(); }
  sim::SimMachine& Machine() { return machine_; }

 private:
  sim::SimMachine machine_;
#endif
};

class Panel {
 public:
  Panel();
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;

  // Plugs the chip in and makes the device active and in sync, with the
  // long-lived handle open, as the device search leaves them.
  void PlugChip();
  sim::ChipModel& Chip();
  // The driver extension's model of the plugged chip.
  sim::DriverModel& Driver();

  // A press, release or both on a control, as the window delivers them: the
  // release of a press on the same control is a click first.
  void Press(gui::TControl& control);
  void Release(gui::TControl& control);
  void Click(gui::TControl& control);
  // The same through the window's mouse routing, at the control's centre.
  void ClickThroughWindow(gui::TControl& control);

  // The picture a control shows: its file name without the folder (the
  // name of the skin record), empty for none.
  std::u16string Shows(const gui::TImage& image) const;
  // The register writes the chip saw, in order, and the registers read.
  std::vector<RegisterWrite> Writes() const;
  std::vector<uint16_t> Reads() const;
  WindowLook Look() const;

  // A skin record to change before the press.
  ui::SkinImage& SkinRecord(std::u16string_view key);

  TestMachine machine;
  gui::testing::MemoryFiles files;
  gui::HeadlessBackend backend;
  gui::TApplication app{backend, files};
  gui::TForm& form;
  ui::MainFormComponents design;
  ui::MainFormControls& controls = design.Controls;
  settings::SoundSettings settings;
  DevicePresence device{kChipVid, kChipPid, nullptr};
  ui::CSkinLocation skinLocation{files, u"C:\\Tonvex\\", u"Skin", u"Test"};
  ui::CSkinRecords skin;
  ui::CLanguageRecords language;
  PanelContext context{machine.Platform(), app, form, controls, settings, device, skinLocation, skin, language};
  CEqualizer equalizer{context};
  CControlDispatch dispatch{context, equalizer};

  // Every call the dispatch made to a page controller that comes later, as
  // "Name argument".
  std::vector<std::string> actions;
  bool levelMeterOpen = false;

 private:
  sim::ChipModel* chip_ = nullptr;
  sim::DriverModel* driver_ = nullptr;
};

// The settings as one comparable value (the record holds only 32-bit integers).
std::vector<int32_t> SettingsValues(const settings::SoundSettings& settings);

}  // namespace tonvex::features::testing
