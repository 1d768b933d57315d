#include "profiles/Profiles.h"

#include "config/InstallConfig.h"
#include "device/HidChannel.h"
#include "features/Led.h"
#include "features/ToggleSwitch.h"
#include "gui/Exceptions.h"
#include "platform/Text.h"
#include "profiles/ProfileFolders.h"
#include "profiles/ProfileValues.h"
#include "ui/MainFormTable.h"

namespace tonvex::profiles {

namespace {

using C = ui::MainFormControls;
using T = ui::ControlTag;

struct SpeakerKey {
  std::u16string_view Key;
  ui::ImageMember Image;
};
// The speakers in the order the file holds them ...
constexpr SpeakerKey kWrittenSpeakers[] = {
    {u"C", &C::VirtualCImage},   {u"L", &C::VirtualLImage},   {u"LS", &C::VirtualLSImage},
    {u"LB", &C::VirtualLBImage}, {u"RB", &C::VirtualRBImage}, {u"RS", &C::VirtualRSImage},
    {u"SUB", &C::VirtualSUBImage}, {u"R", &C::VirtualRImage},
};
// ... and in the order a load places them.
constexpr SpeakerKey kLoadedSpeakers[] = {
    {u"L", &C::VirtualLImage},   {u"R", &C::VirtualRImage},   {u"C", &C::VirtualCImage},
    {u"SUB", &C::VirtualSUBImage}, {u"LS", &C::VirtualLSImage}, {u"RS", &C::VirtualRSImage},
    {u"LB", &C::VirtualLBImage}, {u"RB", &C::VirtualRBImage},
};

constexpr size_t kPresetFields = 6;  // five bands and the equalizer switch
constexpr size_t kSpeakerFields = 2;  // Left, Top

// "0x%X": upper-case hexadecimal after "0x".
std::u16string HexValue(uint32_t value) {
  std::u16string digits;
  do {
    digits.insert(digits.begin(), u"0123456789ABCDEF"[value & 0xF]);
    value >>= 4;
  } while (value != 0);
  return u"0x" + digits;
}

// "0x%X,0x%X,0x%X,0x%X,0x%X,%d": a preset's five bands, then the equalizer switch.
std::u16string PresetValue(const EqParams& params, int32_t eqEnabled) {
  std::u16string value;
  for (uint16_t band : params.band) value += HexValue(band) + u",";
  return value + DecimalText(eqEnabled);
}

// "S1" to "S4".
std::u16string PresetKey(int32_t n) { return {u'S', static_cast<char16_t>(u'0' + n)}; }

// SavingProfile is 1 exactly while a profile is written.
class SavingScope {
 public:
  explicit SavingScope(settings::SoundSettings& settings) : settings_(settings) { settings_.SavingProfile = 1; }
  ~SavingScope() { settings_.SavingProfile = 0; }
  SavingScope(const SavingScope&) = delete;
  SavingScope& operator=(const SavingScope&) = delete;

 private:
  settings::SoundSettings& settings_;
};

template <typename F, typename... Args>
void Call(const F& action, Args... args) {
  if (action) action(args...);
}

}  // namespace

CProfiles::CProfiles(features::PanelContext& context, features::CEqualizer& equalizer,
                     features::PanelActions& actions, gui::TSaveDialog& saveDialog, gui::TOpenDialog& openDialog,
                     ProfilePlaces places)
    : context_(context),
      equalizer_(equalizer),
      actions_(actions),
      saveDialog_(saveDialog),
      openDialog_(openDialog),
      places_(places) {}

// The buttons do nothing without a device: a handle is opened and closed at once to find out.
bool CProfiles::DevicePresent() const {
  return OpenHidDevice(context_.Platform, context_.Device.DeviceVid, context_.Device.DevicePid) != nullptr;
}

void CProfiles::SaveProfileDialog() {
  if (!DevicePresent()) return;
  const std::u16string folder = DialogFolder(context_.Platform.Environment, places_.UserDataFolder);
  context_.Platform.Files.CreateFolder(folder);
  saveDialog_.InitialDir = folder;
  if (!saveDialog_.Execute()) return;
  std::u16string name = saveDialog_.FileName;
  // A name that holds ".ini" anywhere is taken as typed.
  if (name.find(u".ini") == std::u16string::npos) name += u".ini";
  WriteProfile(name);
  context_.Platform.Profile.WriteString(places_.ProgramFolder + std::u16string(config::kConfigFileName),
                                        kLastSavedSection, kLastSavedKey, name);
}

void CProfiles::LoadProfileDialog() {
  if (!DevicePresent()) return;
  const std::u16string lastSaved =
      ReadProfileValue(context_.Platform.Profile, places_.ProgramFolder + std::u16string(config::kConfigFileName),
                       kLastSavedSection, kLastSavedKey);
  if (!lastSaved.empty()) {
    openDialog_.InitialDir = FolderOfSavedProfile(lastSaved);
  } else {
    const std::u16string folder = DialogFolder(context_.Platform.Environment, places_.UserDataFolder);
    context_.Platform.Files.CreateFolder(folder);
    openDialog_.InitialDir = folder;
  }
  if (!openDialog_.Execute()) return;
  ApplyProfile(openDialog_.FileName);
}

void CProfiles::Write(std::u16string_view fileName, std::u16string_view section, std::u16string_view key,
                      std::u16string_view value) {
  context_.Platform.Profile.WriteString(fileName, section, key, value);
}

void CProfiles::WriteProfile(std::u16string_view fileName) {
  settings::SoundSettings& settings = context_.Settings;
  {
    // Preset reloads leave the device alone while they only serve the file.
    SavingScope saving(settings);
    for (int32_t n = 1; n <= features::kEqPresetCount; ++n) {
      equalizer_.LoadPreset(n);
      Write(fileName, u"EQ", PresetKey(n), PresetValue(equalizer_.EqParams, settings.EqEnabled));
    }
    equalizer_.LoadPreset(settings.EqPreset);
    const Sound3DParams sound3D = actions_.Current3DParams ? actions_.Current3DParams() : Sound3DParams{};
    Write(fileName, u"3D", u"LeftAlpha", DecimalText(sound3D.leftAlpha));
    Write(fileName, u"3D", u"LeftBeta", DecimalText(sound3D.leftBeta));
    Write(fileName, u"3D", u"RightAlpha", DecimalText(sound3D.rightAlpha));
    Write(fileName, u"3D", u"RightBeta", DecimalText(sound3D.rightBeta));
    Write(fileName, u"3D", u"FBM", DecimalText(settings.FbmEnabled));
    Write(fileName, u"3D", u"3DEN", DecimalText(settings.Sound3DEnabled));
    Write(fileName, u"Effect", u"CurrentEffect", DecimalText(settings.CurrentEffect));
    for (const SpeakerKey& speaker : kWrittenSpeakers) {
      const gui::TImage* image = context_.Controls.*speaker.Image;
      if (image == nullptr) continue;
      Write(fileName, u"Virtual7ch1", speaker.Key, DecimalText(image->Left()) + u"," + DecimalText(image->Top()));
    }
    Write(fileName, u"Virtual7ch1", u"7ch1EN", DecimalText(settings.Virtual71Enabled));
    Write(fileName, u"LED", u"LEDON", DecimalText(settings.LedOn));
  }
}

void CProfiles::ApplyProfile(std::u16string_view fileName) {
  settings::SoundSettings& settings = context_.Settings;
  Profile& profile = context_.Platform.Profile;
  if (settings.DeviceActive == 0) settings.DeviceSync = 0;
  // The engines as they were before the load.
  equalizer_.ApplyEqEngine(settings.EqEnabled);
  Call(actions_.Apply3DEngine, settings.Sound3DEnabled);

  ApplyPresets(fileName);
  equalizer_.ApplyEqEngine(settings.EqEnabled);

  settings.CurrentEffect = ProfileInteger(ReadProfileValue(profile, fileName, u"Effect", u"CurrentEffect"));
  Call(actions_.ShowEffect, settings.CurrentEffect);
  Call(actions_.SendEffect, settings.CurrentEffect);

  settings.Virtual71Enabled = ProfileInteger(ReadProfileValue(profile, fileName, u"Virtual7ch1", u"7ch1EN"));
  ApplySpeakers(fileName);
  Call(actions_.SendSpeakerLayout);

  // A profile without the LED leaves it as it is.
  const std::u16string led = ReadProfileValue(profile, fileName, u"LED", u"LEDON");
  if (led.empty()) return;
  settings.LedOn = ProfileInteger(led);
  features::RedrawSwitch(context_, T::Led, settings.LedOn);
  features::SetLed(context_, settings.LedOn);
}

// Each preset is stored, shown and switched on the device, then the selected
// one is made the working copy again; a band is kept as soon as it is read.
void CProfiles::ApplyPresets(std::u16string_view fileName) {
  settings::SoundSettings& settings = context_.Settings;
  for (int32_t n = 1; n <= features::kEqPresetCount; ++n) {
    const int32_t slot = n - 1;
    const std::vector<std::u16string> fields =
        ProfileFields(ReadProfileValue(context_.Platform.Profile, fileName, u"EQ", PresetKey(n)), kPresetFields);
    for (size_t band = 0; band < equalizer_.EqParams.band.size(); ++band) {
      // The low 16 bits are kept; the slot keeps the low 12.
      equalizer_.EqParams.band[band] = static_cast<uint16_t>(ProfileInteger(fields[band]));
      equalizer_.StorePreset(slot);
    }
    settings.EqEnabled = ProfileInteger(fields[kPresetFields - 1]);
    equalizer_.LoadPreset(n);
    equalizer_.ShowPreset(slot);
    equalizer_.WriteEqBypass(settings.EqEnabled);
    equalizer_.LoadPreset(settings.EqPreset);
    equalizer_.ShowPreset(settings.EqPreset - 1);
    equalizer_.WriteEqBypass(settings.EqEnabled);
  }
}

// The places are taken as they are, inside the speaker circle or not.
void CProfiles::ApplySpeakers(std::u16string_view fileName) {
  for (const SpeakerKey& speaker : kLoadedSpeakers) {
    const std::vector<std::u16string> fields =
        ProfileFields(ReadProfileValue(context_.Platform.Profile, fileName, u"Virtual7ch1", speaker.Key),
                      kSpeakerFields);
    const int32_t left = ProfileInteger(fields[0]);
    const int32_t top = ProfileInteger(fields[1]);
    if (gui::TImage* image = context_.Controls.*speaker.Image) {
      image->SetLeft(left);
      image->SetTop(top);
    }
    features::RedrawSwitch(context_, T::Virtual71Enable, context_.Settings.Virtual71Enabled);
  }
}

void CProfiles::SaveLastProfile() {
  Environment& environment = context_.Platform.Environment;
  context_.Platform.Files.CreateFolder(PerUserFolder(environment, places_.UserDataFolder));
  WriteProfile(LastProfilePath(environment, places_.UserDataFolder));
}

void CProfiles::LoadLastProfile() {
  const std::u16string path = LastProfilePath(context_.Platform.Environment, places_.UserDataFolder);
  if (!context_.Platform.Files.Exists(path)) return;
  try {
    ApplyProfile(path);
  } catch (const gui::EConvertError& error) {
    // A damaged last profile (a write cut short leaves a key out) must not
    // stop every later start: the load ends at the bad key, the start goes
    // on, and the shut-down writes every key again.
    context_.Platform.Environment.OutputDebugString(u"LastProfile.ini not applied past a bad value: " +
                                                     error.Message());
  }
}

}  // namespace tonvex::profiles
