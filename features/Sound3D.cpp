/*
 * Runs the 3D effect of the device from the panel: its switch, FBM, the linking of slider pairs
 * and the four values. One record, Sound3DParams, sits between screen and chip: Commit reads the
 * slider positions into it, sends it to the registers when asked and packs it into the equalizer's
 * parameter image, while Place3DSliders goes from record to sliders. Each device call opens its
 * own handle and gives up at the first failed transfer. Init3D fills the record before a drag or a
 * switch uses it.
 */
#include "features/Sound3D.h"

#include <memory>
#include <optional>
#include <string_view>

#include "device/HidChannel.h"
#include "device/ParamWrites.h"
#include "device/RegisterMap.h"
#include "features/DeviceSession.h"
#include "features/Sound3DMapping.h"
#include "features/ToggleSwitch.h"
#include "platform/Text.h"
#include "ui/ApplySkinImage.h"
#include "ui/MainFormTable.h"

namespace tonvex::features {

namespace {

using C = ui::MainFormControls;
using S = settings::SoundSettings;
using T = ui::ControlTag;
using P = tonvex::Sound3DParams;

// One row per slider, so that placing, linking, committing and showing share one loop. The
// controls are pointers to members, looked up in context_.Controls at each use, and what is found
// there may be null.
struct Slider3D {
  ui::ImageMember Slider;
  ui::LabelMember ValueLabel;
  Sound3DChannel Channel;
  uint8_t P::*Value;
  // The other slider of its pair, and the link mode that ties them.
  ui::ImageMember Partner;
  // Both rows of a pair name the same setting, so either slider can lead: a drag on the right beta
  // moves the left one under the same BetaLinkMode.
  ui::SettingField LinkMode;
};
// In Tag order, 34 to 37.
constexpr Slider3D kSliders[] = {
    {&C::D3LBetaSliderImage, &C::D3LBetaValueLabel, Sound3DChannel::Left, &P::leftBeta, &C::D3RBetaSliderImage,
     &S::BetaLinkMode},
    {&C::D3LAlphaSliderImage, &C::D3LAlphaValueLabel, Sound3DChannel::Left, &P::leftAlpha, &C::D3RAlphaSliderImage,
     &S::AlphaLinkMode},
    {&C::D3RBetaSliderImage, &C::D3RBetaValueLabel, Sound3DChannel::Right, &P::rightBeta, &C::D3LBetaSliderImage,
     &S::BetaLinkMode},
    {&C::D3RAlphaSliderImage, &C::D3RAlphaValueLabel, Sound3DChannel::Right, &P::rightAlpha, &C::D3LAlphaSliderImage,
     &S::AlphaLinkMode},
};

struct LinkButton {
  T Tag;
  ui::ImageMember Image;
  ui::SettingField Mode;
  // The pictures of modes 0 (and -1), 1 and 2.
  std::u16string_view Pictures[3];
};
constexpr LinkButton kLinkButtons[] = {
    {T::AlphaLink, &C::D3AlphaImage, &S::AlphaLinkMode, {u"D3AlphaIndepImage", u"D3AlphaDepImage", u"D3AlphaInvImage"}},
    {T::BetaLink, &C::D3BetaImage, &S::BetaLinkMode, {u"D3BetaIndepImage", u"D3BetaDepImage", u"D3BetaInvImage"}},
};

// Modes other than 1 and 2 get the first picture, which covers the start value -1.
std::u16string_view LinkPicture(const LinkButton& button, int32_t mode) {
  if (mode == kLinkDependent) return button.Pictures[1];
  if (mode == kLinkInverse) return button.Pictures[2];
  return button.Pictures[0];
}

// The sub-folder of the current skin that the link buttons' later pictures come from.
constexpr std::u16string_view kLinkPictureFolder = u"\\3D";

}  // namespace

CSound3D::CSound3D(PanelContext& context, CEqualizer& equalizer) : context_(context), equalizer_(equalizer) {}

void CSound3D::Init3D() {
  context_.Settings.Sound3DEnabled = 0;
  context_.Settings.FbmEnabled = 1;
  Default3DParams(Sound3DParams);
  Unpack3DImage(equalizer_.ParamImage, Sound3DParams);
  // The skin was applied before this start, with FBM still off: the switch
  // would show off while the chip's FBM is on, and its first press change nothing.
  RedrawSwitch(context_, T::Fbm, context_.Settings.FbmEnabled);
}

// The switch is flipped first, because the calls after it pass the new setting on to the device
// and the equalizer block.
void CSound3D::Toggle3DEnable() {
  settings::SoundSettings& settings = context_.Settings;
  ToggleSwitch(context_, T::Sound3DEnable, settings.Sound3DEnabled);
  // While the equalizer is off, the sound engine's bit follows the 3D switch.
  if (settings.EqEnabled == 0) equalizer_.ApplyEqEngine(settings.Sound3DEnabled);
  Apply3DEngine(settings.Sound3DEnabled);
  equalizer_.WriteEq3DFlag(settings.Sound3DEnabled);
}

void CSound3D::Apply3DEngine(int32_t on) {
  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  if (!device) return;
  uint8_t control = 0;
  if (on != 0) {
    if (ReadRegister(*device, reg::Sound3DControl, control) != 0) return;
    // The control byte was read first and only the enable bit is added, so the other bits stay as
    // the chip held them.
    if (WriteRegister(*device, reg::Sound3DControl, static_cast<uint8_t>(control | reg::Sound3DEnable)) != 0) return;
    if (Write3DRegisters(*device, Sound3DParams) != 0) return;
  } else if (context_.Device.HidHandle) {
    if (ReadRegister(*device, reg::Sound3DControl, control) != 0) return;
    // An AND with a keep mask, not with the inverse of the enable bit: whatever the mask lacks is
    // cleared too.
    if (WriteRegister(*device, reg::Sound3DControl, static_cast<uint8_t>(control & reg::Sound3DOffKeeps)) != 0) return;
  }
  EndSequence(device);
}

// Works from the record's fbm, not from the setting, so the caller updates the record first.
// Opening the device and EndSequence are left to the caller as well.
bool CSound3D::WriteFbmBit(HidDevice& device) const {
  uint8_t control = 0;
  if (ReadRegister(device, reg::Sound3DControl, control) != 0) return false;
  control = Sound3DParams.fbm != 0 ? static_cast<uint8_t>(control | reg::Sound3DFbm)
                                   : static_cast<uint8_t>(control & ~reg::Sound3DFbm);
  return WriteRegister(device, reg::Sound3DControl, control) == 0;
}

// The record and the image take the new value before the device is opened, so they hold it even
// when no device opens or the write fails.
void CSound3D::SetFbm(int32_t fbm) {
  Sound3DParams.fbm = fbm;
  Pack3DImage(equalizer_.ParamImage, Sound3DParams);
  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  if (!device || !WriteFbmBit(*device)) return;
  EndSequence(device);
}

void CSound3D::CycleLinkMode(ui::ControlTag link) {
  for (const LinkButton& button : kLinkButtons) {
    if (button.Tag != link) continue;
    int32_t& mode = context_.Settings.*button.Mode;
    // The mode moves on even if no picture can be shown below: from 2 it goes to 0, and
    // LinkPicture then gives the first picture.
    mode = NextLinkMode(mode);
    // A skin without the mode's picture leaves the button as it is.
    const ui::SkinImage& record = context_.Skin.Get(LinkPicture(button, mode));
    gui::TImage* image = context_.Controls.*button.Image;
    if (image == nullptr || record.fileName.empty()) return;
    // A copy, since the sub-folder is appended to its skin name; appending to
    // context_.SkinLocation itself would lengthen the name with each press.
    ui::CSkinLocation folder = context_.SkinLocation;
    folder.SkinName += kLinkPictureFolder;
    ui::ApplySkinImage(record, *image, folder);
    return;
  }
}

void CSound3D::Place3DSliders() {
  for (const Slider3D& entry : kSliders) {
    if (gui::TImage* slider = context_.Controls.*entry.Slider) {
      slider->SetTop(Sound3DTopFromValue(Sound3DParams.*entry.Value, context_.Settings.Slider3DLength));
    }
  }
}

void CSound3D::Reset3D() {
  settings::SoundSettings& settings = context_.Settings;
  Default3DParams(Sound3DParams);
  settings.FbmEnabled = 1;
  // The sliders move before Show3DValues, which reads their Tops and not the record; in the other
  // order the labels would show the old values.
  Place3DSliders();
  RedrawSwitch(context_, T::Fbm, settings.FbmEnabled);
  Show3DValues();
  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  if (!device) return;
  if (settings.DeviceSync == 1 && Write3DRegisters(*device, Sound3DParams) != 0) return;
  // The handle closes here without an end-of-sequence report.
}

// The dragged control is found by its address. The partner is only moved here: its value enters
// the record when its own channel is committed.
void CSound3D::Link3DSliders(gui::TControl& slider, int32_t top) {
  for (const Slider3D& entry : kSliders) {
    if (context_.Controls.*entry.Slider != &slider) continue;
    const std::optional<int32_t> partnerTop = LinkedTop(context_.Settings.*entry.LinkMode, top);
    gui::TImage* partner = context_.Controls.*entry.Partner;
    if (partnerTop && partner != nullptr) partner->SetTop(*partnerTop);
    return;
  }
}

void CSound3D::Commit3DLeft(int32_t sync) { Commit(Sound3DChannel::Left, sync); }
void CSound3D::Commit3DRight(int32_t sync) { Commit(Sound3DChannel::Right, sync); }

// Record, device and image are served in that order. Both channels are written even when one was
// committed, and the image is packed whatever the device did.
void CSound3D::Commit(Sound3DChannel channel, int32_t sync) {
  // The channel's two values from its sliders; one off the travel keeps both as they were.
  tonvex::Sound3DParams taken = Sound3DParams;
  bool onTravel = true;
  for (const Slider3D& entry : kSliders) {
    if (entry.Channel != channel) continue;
    const gui::TImage* slider = context_.Controls.*entry.Slider;
    // A missing slider counts as off the travel. With length 120, Top 145 gives 10, while Top 235
    // gives 15 - 16 = -1 and is refused.
    const int32_t value =
        slider != nullptr ? Sound3DValueFromTop(slider->Top(), context_.Settings.Slider3DLength) : -1;
    if (!Sound3DValueValid(value)) {
      onTravel = false;
      break;
    }
    taken.*entry.Value = static_cast<uint8_t>(value);
  }
  // Taken over as a whole, so a bad second slider cannot leave the first one's value alone in the
  // record.
  if (onTravel) Sound3DParams = taken;

  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  bool carriedOn = device != nullptr;
  if (carriedOn && sync == 1) {
    // A value off the travel is what the channel write refuses: nothing after the FBM bit goes out.
    carriedOn = WriteFbmBit(*device) && onTravel &&
                Write3DLeft(*device, Sound3DParams.leftAlpha, Sound3DParams.leftBeta) == 0 &&
                Write3DRight(*device, Sound3DParams.rightAlpha, Sound3DParams.rightBeta) == 0;
  }
  Pack3DImage(equalizer_.ParamImage, Sound3DParams);
  if (carriedOn) EndSequence(device);
}

// There is no range check here, unlike in Commit: a slider off its travel shows the raw result of
// the mapping.
void CSound3D::Show3DValues() {
  for (const Slider3D& entry : kSliders) {
    const gui::TImage* slider = context_.Controls.*entry.Slider;
    gui::TLabel* label = context_.Controls.*entry.ValueLabel;
    if (slider == nullptr || label == nullptr) continue;
    label->SetCaption(DecimalText(Sound3DValueFromTop(slider->Top(), context_.Settings.Slider3DLength)));
  }
}

// The entries capture this, so the object must stay at its address for as long as the actions can
// be called. Current3DParams hands out a copy of the record, so changing that copy does not change
// the page.
void CSound3D::FillPanelActions(PanelActions& actions) {
  actions.Toggle3DEnable = [this] { Toggle3DEnable(); };
  actions.SetFbm = [this](int32_t fbm) { SetFbm(fbm); };
  actions.CycleLinkMode = [this](ui::ControlTag link) { CycleLinkMode(link); };
  actions.Reset3D = [this] { Reset3D(); };
  actions.Apply3DEngine = [this](int32_t on) { Apply3DEngine(on); };
  actions.Link3DSliders = [this](gui::TControl& slider, int32_t top) { Link3DSliders(slider, top); };
  actions.Commit3DLeft = [this](int32_t sync) { Commit3DLeft(sync); };
  actions.Commit3DRight = [this](int32_t sync) { Commit3DRight(sync); };
  actions.Show3DValues = [this] { Show3DValues(); };
  actions.Current3DParams = [this] { return Sound3DParams; };
}

}  // namespace tonvex::features
