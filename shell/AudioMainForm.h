#pragma once
// TAudioMainForm: the panel's main window, the one long-lived object of the
// panel. It is built from its design (ui/MainFormTable), runs the start-up
// sequence in its constructor and the shut-down sequence when it is
// destroyed (PanelSequences.cpp holds both), keeps one running instance, and
// owns the window's own behaviour: start hidden on "-start", drag by the
// background, minimize to the taskbar or hide to the notification area, and
// close on the uninstaller's exit message.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "config/InstallConfig.h"
#include "device/DriverChannel.h"
#include "device/audio/LevelMeter.h"
#include "features/ControlDispatch.h"
#include "features/Equalizer.h"
#include "features/Microphone.h"
#include "features/PanelContext.h"
#include "features/RoomEffects.h"
#include "features/Sound3D.h"
#include "features/SliderTracking.h"
#include "features/Virtual71.h"
#include "gui/Form.h"
#include "gui/Menu.h"
#include "gui/Timer.h"
#include "platform/Devices.h"
#include "platform/Platform.h"
#include "profiles/Profiles.h"
#include "settings/SoundSettings.h"
#include "shell/ExitMessage.h"
#include "ui/ApplyLabelStyle.h"
#include "ui/ApplySkinImage.h"
#include "ui/MainFormTable.h"
#include "ui/VisualRecords.h"

namespace tonvex::shell {

// The command-line switch that starts the panel hidden in the notification area.
inline constexpr std::u16string_view kStartHiddenSwitch = u"-start";
// The class of the application's own window, which a second instance searches for.
inline constexpr std::u16string_view kApplicationWindowClass = u"TApplication";

// Window messages the main window routes to handlers of its own.
namespace PanelMsg {
inline constexpr uint32_t MM_WIM_DATA = 0x03C0;  // the level meter's wave-in buffer came back
}  // namespace PanelMsg

class TAudioMainForm : public gui::TForm {
 public:
  // Builds the window from its design and runs the start-up sequence. When
  // another instance runs, the sequence stops once that instance is brought
  // forward: SecondInstance() is then true, and the process ends without
  // showing the window or running the shut-down sequence.
  TAudioMainForm(gui::TApplication& application, Platform& platform);
  ~TAudioMainForm() override;

  bool SecondInstance() const { return secondInstance_; }

  // --- The window's state ------------------------------------------------------
  config::InstallConfig InstallConfig;
  // The folder of the program file, with its trailing backslash.
  std::u16string ProgramFolder;
  uint32_t ExitMessageId = 0;
  uint8_t OsGeneration = 0;
  // InstallFolderName: the folder under %APPDATA% with the per-user files.
  std::u16string UserDataFolder;
  // [Skin] RegionCut: non-zero gives the window the skin's frame region.
  int32_t RegionCut = 0;
  // The current skin's and language's folder names (at most 127 characters
  // each), and the number of items of the Skin and Language submenus.
  std::u16string SkinName;
  std::u16string LanguageName;
  int32_t SkinCount = 0;
  int32_t LanguageCount = 0;
  settings::SoundSettings Settings;
  features::DevicePresence Device;
  // COM on the GUI thread for as long as the window lives, as the operations
  // on the capture endpoint expect it; it outlives the endpoint and the meter.
  std::unique_ptr<ComApartment> GuiThreadCom;
  // The device's capture endpoint, held for one operation only, and the level
  // meter with its stream (WaveInHandle).
  std::unique_ptr<AudioDevice> CaptureEndpoint;
  LevelMeter Meter;
  DriverChannel Driver;
  std::unique_ptr<tonvex::DeviceNotification> DeviceNotification;
  // The design: components and controls.
  ui::MainFormComponents Design;
  // The current skin's pictures and the current language's texts.
  ui::CSkinLocation SkinLocation;
  ui::CSkinRecords Skin;
  ui::CLanguageRecords Language;
  features::PanelContext Context;
  // The pages, and the dispatch of presses by Tag onto them.
  features::CEqualizer Equalizer;
  features::CMicrophone Microphone;
  features::CSound3D Sound3D;
  features::CRoomEffects RoomEffects;
  features::CControlDispatch Dispatch;
  features::CVirtual71 Virtual71;
  // The drags of sliders and speakers, through the application's message hook.
  features::CSliderTracking SliderTracking;
  // The settings profiles: the Save and Load buttons, the last profile.
  profiles::CProfiles Profiles;

  // What the font scaling of the labels depends on.
  ui::CScreenInfo Screen() const;

  // --- Event handlers ------------------------------------------------------------
  // Creation completed: the slider tracking becomes the application-wide message hook.
  void FormCreate();
  // The 20 ms timer: one step of the speaker layout's motion.
  void TimerTick();
  // The window became the application's active form: "-start" hides the program.
  void FormActivate();
  // A press on the window's background or on MainFormImage.
  void FormMouseDown(gui::TMouseButton button);
  void CloseImageClick();
  void MinimizeImageClick();
  void CloseMenuClick();
  // The shut-down sequence.
  void FormDestroy();
  // The items of the Skin and Language submenus (SkinAndLanguage.cpp).
  void SkinMenuClick(gui::TMenuItem& item);
  void LanguageMenuClick(gui::TMenuItem& item);
  // The exit message, the device-change message and the level meter's message.
  void WndProc(gui::TMessage& message) override;
  // A device interface arrived or went (DeviceArrival.cpp).
  void OnDeviceArrival(const DeviceBroadcast& broadcast);
  void OnDeviceRemoval(const DeviceBroadcast& broadcast);

 private:
  // The start-up sequence and its steps (PanelSequences.cpp).
  void StartUp();
  void GiveStartValues();
  std::u16string ReadProgramConfig(std::u16string_view section, std::u16string_view key);
  bool ActivateRunningInstance();
  void ReadWindowShape();
  void DetectDevice();
  void QueryDriver();
  void RegisterDeviceNotifications();
  // The skin and language steps (SkinAndLanguage.cpp).
  std::u16string UserSettingsPath();
  void ReadUserDefaults();
  void SaveUserDefaults();
  void BuildSkinMenu();
  void LoadAndApplySkin();
  void BuildLanguageMenu();
  void LoadLanguage();
  void ApplyTexts();
  // Shut-down steps 9 to 14.
  void ReturnDeviceToNeutral();

  // WM_DEVICECHANGE: the broadcasts, then pending messages, then the inherited dispatch.
  void DeviceChangeHandler(gui::TMessage& message);
  void WireWindowHandlers();
  // What an arrival does once the device has settled.
  void StartArrivalWait();
  void SettleArrival();
  // The Virtual 7.1 page's entries of the dispatch's and the other pages' seams.
  void WireVirtual71Actions();

  Platform& platform_;
  std::unique_ptr<NamedMutex> instanceMutex_;
  bool secondInstance_ = false;
  // Runs SettleArrival once, 100 ms after an arrival made the device active.
  gui::TTimer* arrivalWait_ = nullptr;
};

}  // namespace tonvex::shell
