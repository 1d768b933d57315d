#pragma once
// LoadSkin: the current skin's description file into the picture records and
// the slider and speaker geometry.

#include <string_view>

#include "platform/Profile.h"
#include "settings/SoundSettings.h"
#include "ui/MainFormControls.h"
#include "ui/VisualRecords.h"

namespace tonvex::skins {

inline constexpr std::u16string_view kSkinDescriptionFile = u"SkinSetting.ini";
inline constexpr std::u16string_view kWindowShapeFile = u"MainForm_Frame.rgn";

// Clears every record, then reads every key of SkinKeys() in order from the
// description file at `path`. Picture keys fill their records (the
// OldVersion offsets from `settings`); special keys set their values at once:
// the slider geometry, the virtual 7.1 centre and radius (the old radius kept
// as PreviousVirtualRadius), and the page-tab separators shown or hidden. A
// special key that is missing or not made of integers raises
// gui::EConvertError and ends the load there: what was read before it stays.
void LoadSkin(Profile& profile, std::u16string_view path, ui::CSkinRecords& records,
              settings::SoundSettings& settings, const ui::MainFormControls& controls);

}  // namespace tonvex::skins
