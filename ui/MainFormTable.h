#pragma once
// The design of the panel's main window (TAudioMainForm) as data: its
// picture controls, labels and bevels with their names, Tags, first bounds and
// design captions; and the tables the visuals walk: which skin records belong
// to each picture control and how its state picks one, and which language
// record styles each label.

#include <cstdint>
#include <span>
#include <string_view>

#include "gui/Form.h"
#include "gui/Types.h"
#include "ui/VisualState.h"

namespace tonvex::ui {

enum class ControlKind { Image, Label, Bevel };

struct MainFormControl {
  ControlKind kind;
  std::u16string_view name;
  int32_t tag;
  gui::TRect bounds;
  std::u16string_view caption;  // labels only
  bool visible = true;
  bool enabled = true;
};

// How the state of a picture control picks its record.
enum class PictureRule {
  Single,      // one record: keys[0]
  PushButton,  // Up (keys[0]) except while pressed (keys[1])
  Switch,      // keys[1] while `setting` is not 0, else keys[0]
  Radio,       // keys[1] while `setting` equals `value`, else keys[0]
  Choice,      // keys[setting - 1]
};

struct PictureLayout {
  std::u16string_view control;
  PictureRule rule;
  Setting setting;
  int32_t value;
  std::u16string_view keys[5];
  // Page tabs take their Up record in the page layout whatever the page.
  bool upInLayout = false;
};

struct LabelLayout {
  std::u16string_view label;
  std::u16string_view key;
  // For the device-state label: the record while DeviceActive is 0.
  std::u16string_view inactiveKey = {};
};

// Every control of the main window that the visuals touch, in creation order.
std::span<const MainFormControl> MainFormControls();
// The picture controls that the page layout shows and hides, in its order
// (the 3D page's pictures are not among them).
std::span<const PictureLayout> MainFormPageLayout();
// Every label with a language record, in the language file's order.
std::span<const LabelLayout> MainFormLabelLayout();

// Creates the controls of MainFormControls() on the form with their names,
// Tags, bounds and captions; pictures and labels are transparent, labels
// size themselves to their text.
void CreateMainFormControls(gui::TForm& form);

// The whole design of the main window: its frame (borderless, 800 x 500
// client area, double-buffered, centred on the screen, caption
// "TonvexPanel"), its non-visual components ("ImageList", the visible
// notification-area icon "CTrayIcon" that hides a minimized application and
// pops up "PopupMenu" with the items LanguageMenu, SkinMenu and CloseMenu,
// the 20 ms "Timer", enabled), then CreateMainFormControls.
void CreateMainFormDesign(gui::TForm& form);

// The record key a picture control's state picks (for PushButton the Up key
// unless `pressed`).
std::u16string_view CurrentPictureKey(const PictureLayout& entry, const SettingReader& settings, bool pressed);

}  // namespace tonvex::ui
