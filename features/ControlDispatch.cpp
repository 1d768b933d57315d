/*
 * Routes mouse input through the Tag table: a press or release finds its entry by the Sender's Tag
 * and runs the action named there. Label events are first redirected to the picture with the same
 * Tag, so both share one path. Equalizer work goes straight to the equalizer, other pages are
 * reached through the callbacks in Actions, and a callback that isn't set is skipped. The device
 * guard runs before the press action and leaves the refused Tag in refusedPress_, which ties the
 * later release and click to that press.
 */
#include "features/ControlDispatch.h"

#include "features/ControlLookup.h"
#include "features/DeviceWarning.h"
#include "features/Led.h"
#include "features/ShowPageTab.h"
#include "features/ToggleSwitch.h"
#include "features/Visuals.h"
#include "ui/LayoutPage.h"

namespace tonvex::features {

namespace {

// Calls a page controller's operation when it is there.
template <class F, class... Args>
void Call(const F& operation, Args... args) {
  if (operation) operation(args...);
}

}  // namespace

// Both arguments are held by reference and must outlive the dispatch.
CControlDispatch::CControlDispatch(PanelContext& context, CEqualizer& equalizer)
    : context_(context), equalizer_(equalizer) {}

void CControlDispatch::OnImageMouseDown(gui::TComponent& Sender, gui::TMouseButton, gui::TShiftState, int32_t,
                                        int32_t) {
  const int32_t tag = Sender.Tag;
  const TagEntry* entry = FindTagEntry(tag);
  // Cleared before the lookup, so that a refusal whose release never arrived can't block the next
  // press, even when this Tag is unknown.
  refusedPress_.reset();
  if (entry == nullptr) return;
  if (PressNeedsDevice(tag) && context_.Settings.DeviceActive == 0) {
    // Recorded before the modal warning opens, because a release or click may be delivered while
    // the box is up and must already find the refusal.
    refusedPress_ = tag;
    ShowDeviceWarning(context_);
    return;
  }
  Press(*entry);
}

void CControlDispatch::Press(const TagEntry& entry) {
  settings::SoundSettings& settings = context_.Settings;
  // Image is applied without a check, so an entry must name a picture member; Label may be null
  // and must not be applied then. The control behind either member can still be null, hence the
  // tests below.
  gui::TImage* image = context_.Controls.*entry.Image;
  gui::TLabel* label = entry.Label != nullptr ? context_.Controls.*entry.Label : nullptr;
  switch (entry.Press) {
    case PressAction::None:
      return;
    case PressAction::ShowDown:
      if (image != nullptr) ShowPictureIfAny(context_, *image, entry.DownKey);
      return;
    case PressAction::PushButton:
      if (image != nullptr) ShowPictureIfAny(context_, *image, entry.DownKey);
      if (label != nullptr) GiveLabelColor(context_, *label, entry.ColorKey, true);
      return;
    case PressAction::EqEnable:
      equalizer_.ToggleEqEnable();
      return;
    case PressAction::Sound3DEnable:
      Call(Actions.Toggle3DEnable);
      return;
    case PressAction::SelectPreset:
      equalizer_.SelectPreset(entry.Value);
      return;
    case PressAction::Fbm:
      // The setting is read again after ToggleSwitch has run, so the callback gets the value that
      // call left there. MicBoost, MicMute and Led rely on the same order.
      ToggleSwitch(context_, entry.Tag, settings.FbmEnabled);
      Call(Actions.SetFbm, settings.FbmEnabled);
      return;
    case PressAction::LinkMode:
      Call(Actions.CycleLinkMode, entry.Tag);
      return;
    case PressAction::SelectEffect:
      Call(Actions.SelectEffect, entry.Value);
      return;
    case PressAction::MicBoost:
      ToggleSwitch(context_, entry.Tag, settings.MicBoost);
      Call(Actions.ApplyMicBoost, settings.MicBoost);
      return;
    case PressAction::MicMute:
      ToggleSwitch(context_, entry.Tag, settings.MicMute);
      Call(Actions.ApplyMicMute, settings.MicMute);
      return;
    case PressAction::PageTab:
      ShowPageTab(context_, entry.Value);
      // The switch goes on through the label sharing this Tag, as if it had been pressed, so the
      // device check of OnLabelPageMouseDown applies and SwitchPage has a label to highlight.
      // Without such a label the page isn't switched.
      if (gui::TLabel* pageLabel = FindLabelByTag(context_.Form, ui::TagValue(entry.Tag))) {
        OnLabelPageMouseDown(*pageLabel, gui::TMouseButton::mbLeft, 0, 0, 0);
      }
      return;
    case PressAction::Virtual71Enable:
      Call(Actions.ToggleVirtual71);
      return;
    case PressAction::LayoutMotion:
      Call(Actions.ToggleLayoutMotion, entry.Tag);
      return;
    case PressAction::Led:
      ToggleSwitch(context_, entry.Tag, settings.LedOn);
      SetLed(context_, settings.LedOn);
      return;
  }
}

void CControlDispatch::OnImageMouseUp(gui::TComponent& Sender, gui::TMouseButton, gui::TShiftState, int32_t,
                                      int32_t) {
  const int32_t tag = Sender.Tag;
  // An empty refusedPress_ equals no Tag, so this is true just for the refused control. The
  // release of another control leaves the refusal in place.
  if (refusedPress_ == tag) {
    refusedPress_.reset();
    return;
  }
  if (const TagEntry* entry = FindTagEntry(tag)) Release(*entry);
}

void CControlDispatch::Release(const TagEntry& entry) {
  gui::TImage* image = context_.Controls.*entry.Image;
  gui::TLabel* label = entry.Label != nullptr ? context_.Controls.*entry.Label : nullptr;
  // The up pictures go on whether or not the skin gives them.
  auto showUp = [&] {
    if (image != nullptr) ShowPicture(context_, *image, entry.UpKey);
  };
  auto normalColor = [&] {
    if (label != nullptr) GiveLabelColor(context_, *label, entry.ColorKey, false);
  };
  switch (entry.Release) {
    case ReleaseAction::None:
      return;
    case ReleaseAction::ShowUp:
      showUp();
      return;
    case ReleaseAction::PushButtonUp:
      showUp();
      normalColor();
      return;
    case ReleaseAction::SaveProfile:
      // The up picture goes on before the callback, so the button doesn't look held while a dialog
      // runs; the label gets its normal color after the callback returns.
      showUp();
      Call(Actions.SaveProfileDialog);
      normalColor();
      return;
    case ReleaseAction::LoadProfile:
      showUp();
      Call(Actions.LoadProfileDialog);
      normalColor();
      return;
    case ReleaseAction::About:
      showUp();
      normalColor();
      // Without a device nothing opens, and no warning shows.
      if (context_.Settings.DeviceActive == 1) Call(Actions.ShowAboutWindow);
      return;
  }
}

void CControlDispatch::OnLabelMouseDown(gui::TComponent& Sender, gui::TMouseButton Button, gui::TShiftState Shift,
                                        int32_t X, int32_t Y) {
  // From here on the picture is the Sender. A refused press on a label is therefore remembered
  // under the shared Tag and is matched by a release on either control. A label without a picture
  // does nothing.
  if (gui::TImage* image = FindImageByTag(context_.Form, Sender.Tag)) OnImageMouseDown(*image, Button, Shift, X, Y);
}

void CControlDispatch::OnLabelMouseUp(gui::TComponent& Sender, gui::TMouseButton Button, gui::TShiftState Shift,
                                      int32_t X, int32_t Y) {
  if (gui::TImage* image = FindImageByTag(context_.Form, Sender.Tag)) OnImageMouseUp(*image, Button, Shift, X, Y);
}

void CControlDispatch::OnLabelPageMouseDown(gui::TComponent& Sender, gui::TMouseButton, gui::TShiftState, int32_t,
                                            int32_t) {
  // Returns before SwitchPage, so CurrentPage and the shown page stay as they were. refusedPress_
  // isn't set here.
  if (context_.Settings.DeviceActive == 0) {
    ShowDeviceWarning(context_);
    return;
  }
  SwitchPage(Sender);
}

void CControlDispatch::SwitchPage(gui::TComponent& Sender) {
  const PageSwitch* page = FindPageSwitch(Sender.Tag);
  if (page == nullptr) return;
  settings::SoundSettings& settings = context_.Settings;
  // Stored before pending messages are handled, so that handlers running inside ProcessMessages
  // already see the new page.
  settings.CurrentPage = page->page;
  ShowPageTab(context_, page->Tab);
  // A further press or a device change may be handled right here.
  context_.Application.ProcessMessages();
  // Asked after ProcessMessages, since a message handled there may have opened or closed the
  // meter. A missing LevelMeterOpen counts as closed.
  const bool meterOpen = Actions.LevelMeterOpen && Actions.LevelMeterOpen();
  // Open acts just on a closed meter, and any other step closes an open one, so entering the same
  // page twice doesn't open it twice.
  if (page->Meter == LevelMeterStep::Open) {
    if (!meterOpen) Call(Actions.OpenLevelMeter);
  } else if (meterOpen) {
    Call(Actions.CloseLevelMeter);
  }
  if (page->ApplyEqEngine) equalizer_.ApplyEqEngine(settings.EqEnabled);
  if (page->Apply3DEngine) Call(Actions.Apply3DEngine, settings.Sound3DEnabled);

  ui::LayoutPage(context_.Controls, settings.CurrentPage, context_.Skin, context_.Language, settings);
  // All page labels are reset first and the Sender is colored last; in the other order the reset
  // would wipe out the highlight.
  for (const PageTab& tab : PageTabs()) {
    if (gui::TLabel* label = context_.Controls.*tab.Label) GiveLabelColor(context_, *label, kPageLabelColors, false);
  }
  if (auto* label = dynamic_cast<gui::TLabel*>(&Sender)) GiveLabelColor(context_, *label, kPageLabelColors, true);
}

void CControlDispatch::Click(ClickAction click) {
  for (const TagEntry& entry : TagTable()) {
    if (entry.Click != click) continue;
    // The guard stored a Tag, while a click arrives as an action, so the table maps the action
    // back to its Tags. refusedPress_ is only read here and is cleared by OnImageMouseUp, so the
    // refusal covers a click delivered before the release.
    if (refusedPress_ == ui::TagValue(entry.Tag)) return;
  }
  switch (click) {
    case ClickAction::None:
      return;
    case ClickAction::EqReset:
      equalizer_.ResetEqualizer();
      return;
    case ClickAction::Reset3D:
      Call(Actions.Reset3D);
      return;
    case ClickAction::SpeakerLayoutReset:
      Call(Actions.ResetSpeakerLayout);
      return;
  }
}

void CControlDispatch::EQResetImageClick(gui::TComponent&) { Click(ClickAction::EqReset); }
void CControlDispatch::EQResetLabelClick(gui::TComponent&) { Click(ClickAction::EqReset); }
void CControlDispatch::D3ResetImageClick(gui::TComponent&) { Click(ClickAction::Reset3D); }
void CControlDispatch::D3ResetLabelClick(gui::TComponent&) { Click(ClickAction::Reset3D); }
void CControlDispatch::VirtualResetImageClick(gui::TComponent&) { Click(ClickAction::SpeakerLayoutReset); }
void CControlDispatch::VirtualResetLabelClick(gui::TComponent&) { Click(ClickAction::SpeakerLayoutReset); }

}  // namespace tonvex::features
