#include "shell/AudioMainForm.h"

#include "gui/Application.h"
#include "gui/Backend.h"
#include "gui/CheckBox.h"
#include "gui/TrayIcon.h"
#include "features/WireMainForm.h"

namespace tonvex::shell {

TAudioMainForm::TAudioMainForm(gui::TApplication& application, Platform& platform)
    : gui::TForm(application),
      GuiThreadCom(platform.Audio.InitializeCom()),
      Driver(platform.Control),
      Design(ui::CreateMainFormDesign(*this)),
      SkinLocation{platform.Files, {}, {}, {}},
      Context{platform, application, *this, Design.Controls, Settings, Device, SkinLocation, Skin, Language},
      Equalizer(Context),
      Microphone(Context, {CaptureEndpoint, Meter, OsGeneration}),
      Sound3D(Context, Equalizer),
      RoomEffects(Context, Driver),
      Dispatch(Context, Equalizer),
      Virtual71(Context, Driver),
      SliderTracking(Context, Equalizer, Virtual71, Dispatch.Actions),
      Profiles(Context, Equalizer, Dispatch.Actions, *Design.SaveDialog, *Design.OpenDialog,
               {ProgramFolder, UserDataFolder}),
      platform_(platform) {
  Sound3D.FillPanelActions(Dispatch.Actions);
  RoomEffects.FillPanelActions(Dispatch.Actions);
  features::WireMainFormHandlers(Dispatch, Design.Controls);
  Microphone.FillPanelActions(Dispatch.Actions);
  WireVirtual71Actions();
  Dispatch.Actions.SaveProfileDialog = [this] { Profiles.SaveProfileDialog(); };
  Dispatch.Actions.LoadProfileDialog = [this] { Profiles.LoadProfileDialog(); };
  WireWindowHandlers();
  StartUp();
  // FormCreate (run by the application once this returns) installs the
  // application-wide message hook of the slider tracking. The single-instance
  // test is not its business: it runs in the start-up, ahead of every device
  // step, and a second instance leaves the device, the driver extension and
  // the last profile alone at its end as at its start.
  OnCreate = [this](gui::TComponent&) { FormCreate(); };
  if (!secondInstance_) OnDestroy = [this](gui::TComponent&) { FormDestroy(); };
}

// The hook reaches into this window: it goes with it, as the application may outlive it.
TAudioMainForm::~TAudioMainForm() { App().OnMessage = nullptr; }

void TAudioMainForm::FormCreate() {
  App().OnMessage = [this](gui::TMessage& message, bool&) { SliderTracking.TrackMouse(message); };
}

void TAudioMainForm::TimerTick() { Virtual71.AnimateSpeakers(); }

void TAudioMainForm::WireVirtual71Actions() {
  features::PanelActions& actions = Dispatch.Actions;
  actions.ToggleVirtual71 = [this] { Virtual71.ToggleVirtual71(); };
  actions.ToggleLayoutMotion = [this](ui::ControlTag motion) { Virtual71.ToggleLayoutMotion(motion); };
  actions.ResetSpeakerLayout = [this] { Virtual71.ResetSpeakerLayout(); };
  actions.SendSpeakerLayout = [this] { Virtual71.SendCurrentLayout(); };
  actions.AnimateSpeakers = [this] { Virtual71.AnimateSpeakers(); };
  actions.RescaleSpeakerLayout = [this](double factor) { Virtual71.RescaleSpeakerLayout(factor); };
}

void TAudioMainForm::WireWindowHandlers() {
  auto mouseDown = [this](gui::TComponent&, gui::TMouseButton button, gui::TShiftState, int32_t, int32_t) {
    FormMouseDown(button);
  };
  OnMouseDown = mouseDown;
  Design.Controls.MainFormImage->OnMouseDown = mouseDown;
  Design.Controls.CloseImage->OnClick = [this](gui::TComponent&) { CloseImageClick(); };
  Design.Controls.MinimizeImage->OnClick = [this](gui::TComponent&) { MinimizeImageClick(); };
  Design.CloseMenu->OnClick = [this](gui::TComponent&) { CloseMenuClick(); };
  gui::TCheckBox& listen = *Design.Controls.ListenToDeviceCheckBox;
  listen.OnClick = [this, &listen](gui::TComponent&) { Microphone.ListenToDeviceCheckBoxClick(listen.Checked()); };
  Design.Timer->OnTimer = [this](gui::TComponent&) { TimerTick(); };
}

ui::CScreenInfo TAudioMainForm::Screen() const { return {App().ScreenPixelsPerInch(), OsGeneration}; }

void TAudioMainForm::FormActivate() {
  if (platform_.Environment.CommandLine().find(kStartHiddenSwitch) == std::u16string::npos) return;
  App().Minimize();
  App().ShowApplicationWindow(false);
}

void TAudioMainForm::FormMouseDown(gui::TMouseButton button) {
  switch (button) {
    case gui::TMouseButton::mbLeft:
      // Moved as if by its caption bar, which the borderless window has not.
      App().GetBackend().ReleaseCapture();
      Perform(gui::Msg::WM_SYSCOMMAND, gui::SysCommand::SC_DRAGMOVE, 0);
      App().ProcessMessages();
      break;
    case gui::TMouseButton::mbRight:
      Close();
      break;
    default:
      break;
  }
}

// Only the notification-area icon remains; a double-click on it brings the window back.
void TAudioMainForm::CloseImageClick() { Design.CTrayIcon->Minimize(); }

void TAudioMainForm::MinimizeImageClick() { App().Minimize(); }

void TAudioMainForm::CloseMenuClick() { Close(); }

void TAudioMainForm::WndProc(gui::TMessage& message) {
  if (ExitMessageId != 0 && message.Msg == ExitMessageId) {
    if (gui::TForm* main = App().MainForm()) main->Perform(gui::Msg::WM_CLOSE, 0, 0);
    TForm::WndProc(message);
    return;
  }
  switch (message.Msg) {
    case DeviceChange::Message:
      DeviceChangeHandler(message);
      return;
    case gui::Msg::WM_ACTIVATE: {
      // Activations from other programs leave the application's active form as
      // it was: only a change of the active form counts.
      const bool becomesActiveForm =
          (message.WParam & 0xFFFF) != gui::ActivateState::WA_INACTIVE && App().ActiveForm() != this;
      TForm::WndProc(message);
      if (becomesActiveForm) FormActivate();
      return;
    }
    case PanelMsg::MM_WIM_DATA:
      // The level meter measures its returned buffer and queues it again; the
      // message then goes on to the inherited dispatch.
      Microphone.OnWaveInData(message.WParam, message.LParam);
      break;
    default:
      break;
  }
  TForm::WndProc(message);
}

void TAudioMainForm::DeviceChangeHandler(gui::TMessage& message) {
  // The broadcast is only readable while its message is being handled.
  const uintptr_t event = message.WParam;
  if (event == DeviceChange::Arrival || event == DeviceChange::RemoveComplete) {
    const std::optional<DeviceBroadcast> broadcast =
        platform_.Devices.ReadBroadcast(static_cast<uintptr_t>(message.LParam));
    if (broadcast && broadcast->DeviceType == DeviceChange::TypeDeviceInterface) {
      if (event == DeviceChange::Arrival) {
        OnDeviceArrival(*broadcast);
      } else {
        OnDeviceRemoval(*broadcast);
      }
    }
  }
  // Every device change then lets pending messages through: a further change
  // or a timer tick can be handled before it returns.
  App().ProcessMessages();
  TForm::WndProc(message);
}

}  // namespace tonvex::shell
