// The main window's two long sequences: the start-up in its constructor and
// the shut-down when it is destroyed, each as its list of steps in order.
// Steps whose operations come with later features are named where they join.

#include <algorithm>
#include <cstdint>
#include <limits>

#include "device/HidChannel.h"
#include "device/RegisterMap.h"
#include "gui/Application.h"
#include "gui/Convert.h"
#include "gui/TrayIcon.h"
#include "shell/AudioMainForm.h"
#include "shell/DefaultDevice.h"
#include "shell/DevicePresence.h"
#include "shell/OsGeneration.h"
#include "skins/ApplySkin.h"
#include "skins/FieldReader.h"
#include "skins/WindowRegion.h"
#include "ui/LayoutPage.h"
#include "ui/LoadAppIcons.h"

namespace tonvex::shell {

namespace {

// Values of the program folder's configuration are read into a buffer of this many characters.
constexpr uint32_t kConfigValueChars = 256;

std::u16string FolderOf(std::u16string_view path) {
  const size_t slash = path.rfind(u'\\');
  return slash == std::u16string_view::npos ? std::u16string() : std::u16string(path.substr(0, slash + 1));
}

}  // namespace

// --- Start-up ----------------------------------------------------------------

void TAudioMainForm::StartUp() {
  // 1. The InstallConfig record starts empty (a member).
  // 2.
  ProgramFolder = FolderOf(platform_.Environment.ProgramPath());
  // 3.
  ExitMessageId = platform_.Windows.RegisterWindowMessage(kExitMessageName);
  // 4.
  OsGeneration = QueryOsGeneration(platform_.Environment);
  // 5.
  config::ReadInstallConfig(platform_, platform_.Environment.ProgramPath(), config::kConfigFileName, InstallConfig,
                            config::InstallConfigReader::Panel);
  // 6.
  GiveStartValues();
  // 7. The whole name: the per-user folder is the one the installer made, however long its name.
  UserDataFolder = InstallConfig.InstallFolderName;
  SkinLocation.ProgramFolder = ProgramFolder;
  SkinLocation.SkinFolderName = InstallConfig.SkinFolderName;
  // 8.
  ReadUserDefaults();
  // 9.
  ui::LoadAppIcons(App(), *Design.ImageList, *Design.CTrayIcon, ProgramFolder, InstallConfig.InstallIconFileName);
  // 10.
  Design.CTrayIcon->SetHint(ReadProgramConfig(u"TrayIconHint", u"HintName"));
  // 11.
  App().SetTitle(InstallConfig.InstallAppTitle);
  // The single-instance test, as soon as its key is known and before anything
  // touches the device, the driver extension or the last profile.
  if (ActivateRunningInstance()) return;
  // 12.
  Settings.OldVersion = skins::LeadingInt(ReadProgramConfig(u"Version", u"OldVersion"));
  // 13.
  BuildLanguageMenu();
  BuildSkinMenu();
  // 14.
  LoadLanguage();
  ApplyTexts();
  // 15.
  ReadWindowShape();
  // 16.
  LoadAndApplySkin();
  ApplyTexts();
  // 17.
  DetectDevice();
  // 18. The features' start.
  Equalizer.InitEqualizer();
  Sound3D.Init3D();
  Settings.CurrentEffect = 1;
  RoomEffects.ShowEffect(1);
  Virtual71.InitSpeakerLayout();
  // 19.
  QueryDriver();
  // 20.
  Microphone.ClearMicState();
  // 21. The capture endpoint, and with it (or on the mixer road) the
  //     microphone state read with the level meter open around it.
  Microphone.RefreshMicState();
  // 22.
  Virtual71.ResetSpeakerLayout();
  // 23.
  RegisterDeviceNotifications();
  // 24.
  Profiles.LoadLastProfile();
  // 25.
  CaptureEndpoint.reset();
  // 26. The EQ page.
  ui::LayoutPage(Design.Controls, 1, Skin, Language, Settings);
}

// The settings' start values (the record's own: DeviceSync and DeviceActive 0,
// LedOn 1, EqPreset 1, the link modes -1, CurrentPage 1, the rest 0), the
// slider tracking's drag state cleared and the build-time device IDs.
void TAudioMainForm::GiveStartValues() {
  Settings = settings::SoundSettings{};
  SliderTracking.ClearDragState();
  Device.DeviceVid = kDefaultVid;
  Device.DevicePid = kDefaultPid;
}

std::u16string TAudioMainForm::ReadProgramConfig(std::u16string_view section, std::u16string_view key) {
  return platform_.Profile.GetString(ProgramFolder + std::u16string(config::kConfigFileName), section, key, u"",
                                     kConfigValueChars);
}

// Another instance holds the mutex named by the title: this one hides its
// application window's caption from the search, restores the other's window
// if it is minimized, brings it to the top and to the foreground, and ends.
// Otherwise this instance creates the mutex and holds it for its life.
bool TAudioMainForm::ActivateRunningInstance() {
  WindowSystem& windows = platform_.Windows;
  const std::u16string title = App().Title();
  if (!windows.OpenMutex(title)) {
    instanceMutex_ = windows.CreateMutex(title);
    return false;
  }
  secondInstance_ = true;
  App().SetTitle(u"");
  if (const WindowHandle first = windows.FindWindow(kApplicationWindowClass, title)) {
    if (windows.IsMinimized(first)) windows.ShowWindow(first, ShowCommand::Restore);
    windows.BringToTop(first);
    windows.SetForegroundWindow(first);
  }
  return true;
}

// [Skin] RegionCut must be a decimal integer: a missing or other text raises
// the conversion error, which ends the start-up. A non-zero one shapes the
// window with the skin's MainForm_Frame.rgn.
void TAudioMainForm::ReadWindowShape() {
  RegionCut = gui::StrToInt(ReadProgramConfig(u"Skin", u"RegionCut"));
  if (RegionCut != 0) {
    skins::ApplyWindowRegion(*this, platform_.Files, skins::WindowShapePath(SkinLocation),
                             *Design.Controls.MainFormImage);
  }
}

void TAudioMainForm::DetectDevice() {
  const DeviceState state = shell::DetectDevice(platform_, ProgramFolder, Device, Driver);
  ApplyDeviceState(state, Settings, *Design.Controls.DeviceActiveLabel, Language, Screen());
}

// The driver extension's answers are not used; without a device every request fails to open.
void TAudioMainForm::QueryDriver() {
  uint32_t status = 0;
  Driver.QueryDriverStatus(status);
  Driver.SetSpeakerLayout(0, Virtual71.StartPayload);
  uint32_t value = 0;
  Driver.QueryDriverValue(0, value);
}

// Arrival and removal of device interfaces of every class reach this window as
// WM_DEVICECHANGE; the registration lasts as long as the window.
void TAudioMainForm::RegisterDeviceNotifications() {
  HandleNeeded();
  DeviceNotification = platform_.Devices.RegisterInterfaceNotifications(Handle());
}

// --- Shut-down ---------------------------------------------------------------

// Every device write is tried in turn and its failure ignored.
void TAudioMainForm::FormDestroy() {
  // 1.
  Profiles.SaveLastProfile();
  // 2.
  Equalizer.ResetEqualizer();
  // 3.
  Equalizer.WriteEqBypass(0);
  // 4.
  Equalizer.ApplyEqEngine(0);
  // 5.
  Sound3D.Reset3D();
  // 6.
  Sound3D.SetFbm(1);
  // 7.
  Equalizer.WriteEq3DFlag(0);
  // 8.
  Sound3D.Apply3DEngine(0);
  // 9. to 14.
  ReturnDeviceToNeutral();
}

void TAudioMainForm::ReturnDeviceToNeutral() {
  // 9.
  std::unique_ptr<HidDevice> device = OpenHidDevice(platform_, Device.DeviceVid, Device.DevicePid);
  if (!device) return;
  // 10.
  WriteRegister(*device, reg::Control, 0);
  // 11. No room effect.
  Driver.SetEffectMode(0);
  // 12. The default layout, sent with the switch off.
  Settings.Virtual71Enabled = 0;
  Virtual71.ResetSpeakerLayout();
  // 13. The handle of step 9 closes once, whether or not the report was taken.
  SendEndOfSequence(*device);
  device.reset();
  // 14.
  Device.HidHandle.reset();
}

}  // namespace tonvex::shell
