/*
 * Keeps the working record EqParams, the packed presets in ParamImage, the slider controls and the
 * chip's registers in step. Choosing a preset unpacks its slot into the record, then shows and
 * writes it; a slider move changes just the record and the chip, and StorePreset packs the record
 * back. Each device operation opens its own handle and gives up quietly when there is none. A
 * failed register access returns at once, which closes the handle without the end report.
 */
#include "features/Equalizer.h"

#include <string>

#include "device/HidChannel.h"
#include "device/ParamWrites.h"
#include "device/RegisterMap.h"
#include "features/DeviceSession.h"
#include "features/EqMapping.h"
#include "features/TagTable.h"
#include "features/ToggleSwitch.h"
#include "features/Visuals.h"

namespace tonvex::features {

namespace {

using C = ui::MainFormControls;
using T = ui::ControlTag;

// Members rather than controls, so the table can be constant; the controls they lead to may be
// null and are tested at use.
struct BandControls {
  ui::ImageMember Slider;
  ui::LabelMember ValueLabel;
};
// Band k is the slider of Tag 29 + k.
constexpr BandControls kBands[kEqBandCount] = {
    {&C::EQ60HzSliderImage, &C::EQ60HzValueLabel},     {&C::EQ300HzSliderImage, &C::EQ300HzValueLabel},
    {&C::EQ1200HzSliderImage, &C::EQ1200HzValueLabel}, {&C::EQ3600HzSliderImage, &C::EQ3600HzValueLabel},
    {&C::EQ12000HzSliderImage, &C::EQ12000HzValueLabel},
};
constexpr int32_t kFirstBandTag = ui::TagValue(T::Eq60HzSlider);

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kEqPresetCount; }
// Slots count from 0 but presets from 1, so slot 0 is preset 1.
uint32_t SlotOffset(int32_t slot) { return EqPresetSlot(slot + 1); }

// Lower-case hexadecimal without prefix, as the value labels read.
std::u16string HexText(uint32_t value) {
  std::u16string text;
  // The body runs at least once, so 0 reads "0" and not an empty text; 1024 gives 0, 0, 4 from the
  // low end and reads "400".
  do {
    text.insert(text.begin(), u"0123456789abcdef"[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return text;
}

}  // namespace

CEqualizer::CEqualizer(PanelContext& context) : context_(context) {}

gui::TImage* CEqualizer::Slider(int32_t band) const { return context_.Controls.*kBands[band].Slider; }
gui::TLabel* CEqualizer::ValueLabel(int32_t band) const { return context_.Controls.*kBands[band].ValueLabel; }

void CEqualizer::InitEqualizer() {
  tonvex::EqParams defaults;
  BuildParamImage(ParamImage, defaults);
  EqParams = defaults;
  // Has to follow BuildParamImage, which leaves the slot area filled with 0xFF.
  for (int32_t slot = 0; slot < kEqPresetCount; ++slot) PackEqSlot(SlotOffset(slot), defaults, ParamImage);
  for (auto& row : SliderPositions) row.fill(context_.Settings.EqSliderLength / 2);
  // Cleared before the presets are shown, because ShowPreset draws the enable switch from it.
  context_.Settings.EqEnabled = 0;
  for (int32_t slot = 0; slot < kEqPresetCount; ++slot) ShowPreset(slot);
}

void CEqualizer::ShowPresetButtons(int32_t n) {
  for (const TagEntry& entry : TagTable()) {
    if (entry.Press != PressAction::SelectPreset) continue;
    const bool selected = entry.Value == n;
    if (gui::TImage* image = context_.Controls.*entry.Image) {
      ShowPicture(context_, *image, selected ? entry.DownKey : entry.UpKey);
    }
    // Applied without a check, so a preset entry must name a label member, even if its control is
    // null.
    gui::TLabel* label = context_.Controls.*entry.Label;
    if (label == nullptr) continue;
    GiveLabelColor(context_, *label, entry.ColorKey, selected);
    if (selected && context_.Controls.SXLabel != nullptr) context_.Controls.SXLabel->SetCaption(label->Caption());
  }
}

// The order matters: LoadPreset and ShowPreset both refill EqParams from the slot, including
// switches saved with it. The bypass and 3D flag come last so that the current settings win over
// the saved switches, in the record and on the chip.
void CEqualizer::SelectPreset(int32_t n) {
  if (n < 1 || n > kEqPresetCount) return;
  context_.Settings.EqPreset = n;
  ShowPresetButtons(n);
  LoadPreset(n);
  ShowPreset(n - 1);
  WriteEqBypass(context_.Settings.EqEnabled);
  WriteEq3DFlag(context_.Settings.Sound3DEnabled);
}

void CEqualizer::StorePreset(int32_t slot) {
  if (!ValidSlot(slot)) return;
  // The flag depends on the slot alone: set for the last one, clear for the rest, whatever was
  // loaded before.
  EqParams.tailFlag = slot == kEqPresetCount - 1 ? 1 : 0;
  PackEqSlot(SlotOffset(slot), EqParams, ParamImage);
}

void CEqualizer::LoadPreset(int32_t n) {
  if (n < 1 || n > kEqPresetCount) return;
  // Overwrites the working record even when no device answers, so changes not packed before are
  // lost.
  UnpackEqSlot(SlotOffset(n - 1), EqParams, ParamImage);
  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  if (!device) return;
  // With syncing off or a profile being saved, no register is written, but the end report still
  // goes out.
  if (context_.Settings.DeviceSync == 1 && context_.Settings.SavingProfile == 0 &&
      WriteEqRegisters(*device, EqParams) != 0) {
    return;
  }
  EndSequence(device);
}

void CEqualizer::ShowPreset(int32_t slot) {
  if (!ValidSlot(slot)) return;
  UnpackEqSlot(SlotOffset(slot), EqParams, ParamImage);
  const settings::SoundSettings& settings = context_.Settings;
  for (int32_t band = 0; band < kEqBandCount; ++band) {
    const uint16_t value = EqParams.band[band];
    // With a travel of 200, 4095 gives offset 0, 1024 gives 100 and 0 gives 200; the travel's own
    // top is added when the slider is placed.
    const int32_t offset = SliderOffsetFromBandValue(value, settings.EqSliderLength);
    SliderPositions[slot][band] = offset;
    if (gui::TImage* slider = Slider(band)) slider->SetTop(settings.EqSliderTop + offset);
    if (gui::TLabel* label = ValueLabel(band)) label->SetCaption(HexText(value));
  }
  RedrawSwitch(context_, T::EqEnable, settings.EqEnabled);
}

void CEqualizer::WriteEqSwitchBit(uint8_t bit, bool set) {
  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  if (!device) return;
  if (context_.Settings.DeviceSync == 1) {
    uint8_t value = 0;
    // The register holds other bits too, so it is read first and just the given bit changes: for
    // bit 0x10, 0x84 becomes 0x94 when set and 0x84 again when cleared.
    if (ReadRegister(*device, reg::EqBand4High, value) != 0) return;
    value = set ? static_cast<uint8_t>(value | bit) : static_cast<uint8_t>(value & ~bit);
    if (WriteRegister(*device, reg::EqBand4High, value) != 0) return;
  }
  EndSequence(device);
}

void CEqualizer::WriteEqBypass(int32_t on) {
  // Inverted, since switch7 means bypass: an enabled equalizer stores 0. The record changes even
  // if the device can't be reached.
  EqParams.switch7 = on == 0 ? 1 : 0;
  WriteEqSwitchBit(reg::EqSwitch7, EqParams.switch7 != 0);
}

void CEqualizer::WriteEq3DFlag(int32_t on) {
  EqParams.switch4 = on;
  WriteEqSwitchBit(reg::EqSwitch4, EqParams.switch4 != 0);
}

// Unlike the other register writes here, this one doesn't look at DeviceSync. Switching on sets
// the engine bit and then sends the whole record; switching off clears just that bit.
void CEqualizer::ApplyEqEngine(int32_t on) {
  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  if (!device) return;
  if (on != 0) {
    uint8_t control = 0;
    if (ReadRegister(*device, reg::Control, control) != 0) return;
    if (WriteRegister(*device, reg::Control, static_cast<uint8_t>(control | reg::ControlEngineEnable)) != 0) return;
    if (WriteEqRegisters(*device, EqParams) != 0) return;
  } else if (context_.Device.HidHandle) {
    uint8_t control = 0;
    if (ReadRegister(*device, reg::Control, control) != 0) return;
    if (WriteRegister(*device, reg::Control, static_cast<uint8_t>(control & ~reg::ControlEngineEnable)) != 0) return;
  }
  EndSequence(device);
}

void CEqualizer::ToggleEqEnable() {
  settings::SoundSettings& settings = context_.Settings;
  ToggleSwitch(context_, T::EqEnable, settings.EqEnabled);
  // Updates switch7 first, because ApplyEqEngine sends the whole record and StorePreset packs it;
  // both would otherwise carry the old state.
  WriteEqBypass(settings.EqEnabled);
  // While 3D sound is on, the engine bit belongs to the 3D switch.
  if (settings.Sound3DEnabled == 0) ApplyEqEngine(settings.EqEnabled);
  StorePreset(settings.EqPreset - 1);
}

void CEqualizer::SetBandFromSlider(int32_t tag) {
  const int32_t band = tag - kFirstBandTag;
  if (band < 0 || band >= kEqBandCount) return;
  gui::TImage* slider = Slider(band);
  if (slider == nullptr) return;
  const settings::SoundSettings& settings = context_.Settings;
  // For a travel of 200 starting at 50, a slider top of 100 is offset 50, which maps to 2559. The
  // value stays in the record without a device; the image is left alone.
  const uint16_t value = BandValueFromSliderOffset(slider->Top() - settings.EqSliderTop, settings.EqSliderLength);
  EqParams.band[band] = value;
  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  if (!device) return;
  if (settings.DeviceSync == 1) {
    // Opens and ends a sequence of its own while this handle is still open.
    WriteEqBypass(settings.EqEnabled);
    if (WriteEqBand(*device, band, value) != 0) return;
  }
  EndSequence(device);
}

void CEqualizer::ResetEqualizer() {
  settings::SoundSettings& settings = context_.Settings;
  EqParams = tonvex::EqParams{};
  if (!ValidSlot(settings.EqPreset - 1)) return;
  // Packed before ShowPreset, which reads the slot back and would otherwise restore the old
  // values.
  PackEqSlot(SlotOffset(settings.EqPreset - 1), EqParams, ParamImage);
  ShowPreset(settings.EqPreset - 1);
  std::unique_ptr<HidDevice> device = OpenDevice(context_);
  if (!device) return;
  if (settings.DeviceSync == 1) {
    // Reads the positions ShowPreset has just set. Each call with a slider also brings switch7
    // back in line with EqEnabled, before the full record is written.
    for (int32_t band = 0; band < kEqBandCount; ++band) SetBandFromSlider(kFirstBandTag + band);
    if (WriteEqRegisters(*device, EqParams) != 0) return;
  }
  WriteEq3DFlag(settings.Sound3DEnabled);
  // The handle closes here without an end-of-sequence report of its own: the
  // nested writes sent theirs.
}

}  // namespace tonvex::features
