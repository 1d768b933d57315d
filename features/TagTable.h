#pragma once
// The Tag table of the main window as data: for every control that reacts to
// a press, its picture and label, the skin records of its two looks, the
// language record whose colours its label takes, the setting a switch holds,
// and what a press, a release and a click do. The dispatch walks it; the
// wiring gives every picture and label in it its handlers.

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/ControlTag.h"
#include "ui/MainFormTable.h"

namespace tonvex::features {

enum class PressAction {
  None,            // no action of its own (the 3D tab picture, the sync control)
  ShowDown,        // close and minimize: the down picture only
  PushButton,      // the down picture and the label's selected colour; the action follows on release or click
  EqEnable,        // ToggleEqEnable
  Sound3DEnable,   // Toggle3DEnable
  SelectPreset,    // SelectPreset with `value`
  Fbm,             // the switch, then SetFbm
  LinkMode,        // CycleLinkMode
  SelectEffect,    // SelectEffect with `value`
  MicBoost,        // the switch, then ApplyMicBoost
  MicMute,         // the switch, then ApplyMicMute
  PageTab,         // ShowPageTab with tab `value`, then the page switch
  Virtual71Enable, // ToggleVirtual71
  LayoutMotion,    // ToggleLayoutMotion
  Led,             // the switch, then SetLed
};

enum class ReleaseAction {
  None,
  ShowUp,       // close and minimize: the up picture
  PushButtonUp, // the up picture and the label's normal colour
  SaveProfile,  // the up picture, SaveProfileDialog, the normal colour
  LoadProfile,  // the up picture, LoadProfileDialog, the normal colour
  About,        // the up picture, the normal colour, the about window with a device active
};

enum class ClickAction { None, EqReset, Reset3D, SpeakerLayoutReset };

struct TagEntry {
  ui::ControlTag Tag;
  ui::ImageMember Image;
  ui::LabelMember Label;  // nullptr: the picture has no label
  // Skin records of the Up and Down looks (empty: the control has none here).
  std::u16string_view UpKey;
  std::u16string_view DownKey;
  // The language record whose colours the label takes: its own, or for the
  // presets, effects and page tabs the group's first.
  std::u16string_view ColorKey;
  // The setting a switch holds (nullptr for the others).
  ui::SettingField Field;
  PressAction Press;
  ReleaseAction Release;
  ClickAction Click = ClickAction::None;
  // Preset number, effect number or page tab, for the actions that take one.
  int32_t Value = 0;
};

std::span<const TagEntry> TagTable();
// The entry of a Tag; nullptr for a Tag the table does not hold.
const TagEntry* FindTagEntry(int32_t tag);

// The device guard: a press on one of these needs an active device, or it is
// refused with the device warning. About, the 3D link buttons, the
// synchronization control, CW and CCW change without one, as do close and
// minimize.
bool PressNeedsDevice(int32_t tag);

// Page tabs, indexed as ShowPageTab takes them: 1 EQ, 2 3D, 3 Effect, 4 Mic,
// 5 Virtual 7.1. The 3D tab has no pictures.
struct PageTab {
  int32_t Tab;
  ui::ImageMember Image;  // nullptr for the 3D tab
  ui::LabelMember Label;
  std::u16string_view UpKey;
  std::u16string_view DownKey;
};
std::span<const PageTab> PageTabs();
// The language record whose colours every page label takes.
inline constexpr std::u16string_view kPageLabelColors = u"LabelPageEQ";

// What a press on a page label does, by its Tag.
enum class LevelMeterStep { Close, Open };
struct PageSwitch {
  ui::ControlTag Tag;
  int32_t page;  // the CurrentPage it shows
  int32_t Tab;   // the tab ShowPageTab selects
  LevelMeterStep Meter;
  bool ApplyEqEngine;
  bool Apply3DEngine;
};
const PageSwitch* FindPageSwitch(int32_t tag);

}  // namespace tonvex::features
