/*
 * Reads a skin description in table order, sending each value either to a picture record or,
 * through ApplySpecial, straight into the settings and the bevels. Nothing is rolled back on an
 * error, so settings changed by earlier special keys stay changed.
 */
#include "skins/LoadSkin.h"

#include <limits>

#include "skins/FieldReader.h"
#include "skins/SkinKeys.h"

namespace tonvex::skins {

namespace {

// Only the upper end needs a check, because the offsets passed in are positive. The callers handle
// keys of page sections only, so no page test is made.
int32_t Moved(int32_t value, int32_t oldVersion, int32_t by) {
  if (oldVersion == 0) return value;
  const int64_t moved = int64_t{value} + by;
  return moved > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                     : static_cast<int32_t>(moved);
}

void ApplySpecial(const SkinKey& key, std::u16string_view value, settings::SoundSettings& settings,
                  const ui::MainFormControls& controls) {
  // All fields are converted before the first assignment, so a bad number leaves this key's
  // settings untouched.
  const std::vector<int32_t> n = ReadSpecialFields(value, key.SpecialFields);
  const int32_t old = settings.OldVersion;
  if (key.Key == u"EQSlider") {
    settings.EqSliderTop = Moved(n[0], old, kOldVersionTop);
    settings.EqSliderLength = n[1];
    settings.Slider3DLength = n[1];
  } else if (key.Key == u"MicSlider") {
    settings.MicSliderTop = Moved(n[0], old, kOldVersionTop);
    settings.MicSliderLength = n[1];
  } else if (key.Key == u"MicProgressLength") {
    settings.MicMeterLength = n[0];
  } else if (key.Key == u"VirtualCenter") {
    settings.VirtualCenterX = Moved(n[0], old, kOldVersionLeft);
    settings.VirtualCenterY = Moved(n[1], old, kOldVersionTop);
    // The old radius must be saved before the next line overwrites it.
    settings.PreviousVirtualRadius = settings.VirtualRadius;
    settings.VirtualRadius = n[2];
  } else if (key.Key == u"BevelLine") {
    for (gui::TBevel* bevel : {controls.Bevel2, controls.Bevel3, controls.Bevel4}) {
      if (bevel != nullptr) bevel->SetVisible(n[0] != 0);
    }
  }
}

}  // namespace

void LoadSkin(Profile& profile, std::u16string_view path, ui::CSkinRecords& records,
              settings::SoundSettings& settings, const ui::MainFormControls& controls) {
  records.Images.clear();
  for (const SkinKey& key : SkinKeys()) {
    const std::u16string value = profile.GetString(path, key.Section, key.Key, u"", kValueBufferChars);
    // Every kind other than Special takes the picture path, so Unused rows get a record as well.
    if (key.Kind == SkinKeyKind::Special) {
      ApplySpecial(key, value, settings, controls);
    } else {
      records.Images[std::u16string(RecordKeyOf(key))] =
          ReadPictureEntry(value, SectionPage(key.Section), settings.OldVersion);
    }
  }
}

}  // namespace tonvex::skins
