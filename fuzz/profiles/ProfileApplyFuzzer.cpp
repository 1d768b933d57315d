// A profile is a file anyone can hand the panel: whatever its bytes, a load
// either applies it or stops with the conversion error, never anything else,
// and never writes past the presets' 12 bits. What loads through is saved and
// loaded back to the same presets, settings and speaker places.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "device/HidChannel.h"
#include "features/Equalizer.h"
#include "features/PanelActions.h"
#include "features/PanelContext.h"
#include "gui/Application.h"
#include "gui/Exceptions.h"
#include "gui/Form.h"
#include "gui/Image.h"
#include "gui/headless/HeadlessBackend.h"
#include "platform/sim/SimMachine.h"
#include "profiles/Profiles.h"
#include "ui/MainFormTable.h"

namespace {

using namespace tonvex;

// The simulated device is plugged in under these ids and OpenHidDevice looks it up by them, so
// both sides must use the same pair.
constexpr uint16_t kVid = 0x3A7C;
constexpr uint16_t kPid = 0x0152;
constexpr std::u16string_view kInput = u"C:\\Fuzz\\Input.ini";
constexpr std::u16string_view kSaved = u"C:\\Fuzz\\Saved.ini";

using C = ui::MainFormControls;
constexpr gui::TImage* C::*kSpeakers[] = {&C::VirtualCImage,  &C::VirtualLImage,  &C::VirtualLSImage,
                                          &C::VirtualLBImage, &C::VirtualRBImage, &C::VirtualRSImage,
                                          &C::VirtualSUBImage, &C::VirtualRImage};

// The pages of a panel with the chip plugged in, built once.
struct Pages {
  // The members below are built first, so the machine already exists here; the device joins it
  // before any Reset tries to open it.
  Pages() {
    const sim::SimUsbAudio usb = machine.DeviceTree().AddUsbAudioDevice(kVid, kPid);
    chip = machine.DeviceTree().Chip(usb.Hid);
    machine.Platform().Files.CreateFolder(u"C:\\Fuzz");
  }

  // The start state again.
  void Reset() {
    settings = settings::SoundSettings{};
    settings.EqSliderTop = 100;
    settings.EqSliderLength = 120;
    settings.FbmEnabled = 1;
    settings.CurrentEffect = 1;
    settings.DeviceActive = 1;
    settings.DeviceSync = 1;
    // A handle that is still set is kept, so one is opened at the first input and again only if a
    // run cleared it.
    if (!device.HidHandle) device.HidHandle = OpenHidDevice(machine.Platform(), kVid, kPid);
    equalizer.InitEqualizer();
    int32_t place = 0;
    for (auto speaker : kSpeakers) {
      // Places run from 20,20 to 160,160, all different, so two speakers swapped by a save or load
      // show up in the comparison.
      place += 20;
      (controls.*speaker)->SetBounds(place, place, 24, 24);
    }
    chip->ClearLog();
  }

  struct Snapshot {
    std::vector<uint8_t> Presets;
    std::vector<int32_t> Values;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    Snapshot s;
    // The start of slot 5 is the exclusive end: slots 1 to 4 are copied and the rest of the image
    // stays out of the comparison.
    s.Presets.assign(equalizer.ParamImage.begin() + EqPresetSlot(1), equalizer.ParamImage.begin() + EqPresetSlot(5));
    s.Values = {settings.EqEnabled, settings.CurrentEffect, settings.Virtual71Enabled, settings.LedOn};
    for (auto speaker : kSpeakers) {
      s.Values.push_back((controls.*speaker)->Left());
      s.Values.push_back((controls.*speaker)->Top());
    }
    return s;
  }

  // Only the conversion error becomes false; another exception escapes and ends the run as a
  // finding. Nothing is rolled back here, so after false the caller may see a partly applied
  // profile.
  bool Apply(std::u16string_view path) {
    try {
      profiles.ApplyProfile(path);
      return true;
    } catch (const gui::EConvertError&) {
      return false;
    }
  }

  // Order matters from here down: later members take references to earlier ones, so the machine is
  // built first and would be destroyed last.
  sim::SimMachine machine;
  sim::ChipModel* chip = nullptr;
  gui::HeadlessBackend backend{machine.Process()};
  gui::TApplication app{backend, machine.Platform().Files};
  gui::TForm& form = app.CreateForm<gui::TForm>();
  ui::MainFormComponents design = ui::CreateMainFormDesign(form);
  ui::MainFormControls& controls = design.Controls;
  settings::SoundSettings settings;
  features::DevicePresence device{kVid, kPid, nullptr};
  ui::CSkinLocation skinLocation{machine.Platform().Files, u"C:\\Tonvex\\", u"Skin", u"Test"};
  ui::CSkinRecords skin;
  ui::CLanguageRecords language;
  features::PanelContext context{machine.Platform(), app, form, controls, settings, device, skinLocation, skin,
                                 language};
  features::CEqualizer equalizer{context};
  features::PanelActions actions;
  std::u16string programFolder = u"C:\\Tonvex\\";
  std::u16string userDataFolder = u"Tonvex";
  profiles::CProfiles profiles{context, equalizer, actions, *design.SaveDialog, *design.OpenDialog,
                               {programFolder, userDataFolder}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Pages* pages = new Pages();  // lives for the whole run
  pages->Reset();
  Files& files = pages->machine.Platform().Files;
  files.WriteWholeFile(kInput, std::vector<uint8_t>(data, data + size));
  const bool loaded = pages->Apply(kInput);
  if (pages->settings.SavingProfile != 0) std::abort();
  // Checked after a refused load too, as values may have been stored before the error. 0xFFF is
  // 4095, the largest 12-bit value, so a band of 4096 aborts.
  for (int32_t n = 1; n <= features::kEqPresetCount; ++n) {
    EqParams params;
    UnpackEqSlot(EqPresetSlot(n), params, pages->equalizer.ParamImage);
    for (uint16_t band : params.band) {
      if (band > 0xFFF) std::abort();
    }
  }
  if (!loaded) return 0;

  const Pages::Snapshot applied = pages->Take();
  // Without this, entries saved for an earlier input could be read back as if this run had written
  // them.
  files.DeleteFile(kSaved);
  pages->profiles.WriteProfile(kSaved);
  // Back to the start state, so that matching values must come from the saved file and not be left
  // over from the first load.
  pages->Reset();
  if (!pages->Apply(kSaved)) std::abort();
  if (!(pages->Take() == applied)) std::abort();
  return 0;
}
