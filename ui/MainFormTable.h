#pragma once
// The design of the panel's main window (TAudioMainForm) as data: its
// picture controls, labels and bevels with their names, Tags, first bounds and
// design captions, each filling one member of MainFormControls; and the
// tables the visuals walk: which skin records belong to each picture control
// and how its state picks one, and which language record styles each label.
// The tables are checked when the program is built (MainFormDesignCheck.h).

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "gui/Dialogs.h"
#include "gui/Form.h"
#include "gui/ImageList.h"
#include "gui/Menu.h"
#include "gui/Timer.h"
#include "gui/TrayIcon.h"
#include "gui/Types.h"
#include "settings/SoundSettings.h"
#include "ui/ControlTag.h"
#include "ui/MainFormControls.h"

namespace tonvex::ui {

using ImageMember = gui::TImage* MainFormControls::*;
using BevelMember = gui::TBevel* MainFormControls::*;
using LabelMember = gui::TLabel* MainFormControls::*;
using CheckBoxMember = gui::TCheckBox* MainFormControls::*;
using ListBoxMember = gui::TListBox* MainFormControls::*;
using DirectoryListMember = gui::TDirectoryListBox* MainFormControls::*;
// Also the order of creation: the later created lie on top (the check box is
// a window of its own, over every picture and label anyway; the list boxes
// are never drawn).
enum class ControlKind { Image, Bevel, Label, CheckBox, ListBox, DirectoryList };

struct ControlDesign {
  // The member the entry fills (the one that is set), and so the control's kind.
  ImageMember Image = nullptr;
  BevelMember Bevel = nullptr;
  LabelMember Label = nullptr;
  CheckBoxMember checkBox = nullptr;
  ListBoxMember listBox = nullptr;
  DirectoryListMember directoryList = nullptr;
  std::u16string_view name;
  ControlTag Tag = ControlTag::None;
  gui::TRect Bounds;
  std::u16string_view Caption;  // labels and the check box
  bool Visible = true;
  bool Enabled = true;

  template <class Control>
  constexpr ControlDesign(Control* MainFormControls::*member, std::u16string_view name, ControlTag tag,
                          gui::TRect bounds = {}, std::u16string_view caption = {}, bool visible = true,
                          bool enabled = true)
      : name(name), Tag(tag), Bounds(bounds), Caption(caption), Visible(visible), Enabled(enabled) {
    if constexpr (std::is_same_v<Control, gui::TImage>) {
      Image = member;
    } else if constexpr (std::is_same_v<Control, gui::TBevel>) {
      Bevel = member;
    } else if constexpr (std::is_same_v<Control, gui::TLabel>) {
      Label = member;
    } else if constexpr (std::is_same_v<Control, gui::TCheckBox>) {
      checkBox = member;
    } else if constexpr (std::is_same_v<Control, gui::TListBox>) {
      listBox = member;
    } else {
      static_assert(std::is_same_v<Control, gui::TDirectoryListBox>,
                    "the main window has pictures, bevels, labels, a check box and list boxes");
      directoryList = member;
    }
  }

  constexpr ControlKind Kind() const {
    if (Image != nullptr) return ControlKind::Image;
    if (Bevel != nullptr) return ControlKind::Bevel;
    if (checkBox != nullptr) return ControlKind::CheckBox;
    if (listBox != nullptr) return ControlKind::ListBox;
    if (directoryList != nullptr) return ControlKind::DirectoryList;
    return ControlKind::Label;
  }
  // Calls `f` with the entry's member.
  template <class F>
  constexpr decltype(auto) WithMember(F&& f) const {
    switch (Kind()) {
      case ControlKind::Image:
        return f(Image);
      case ControlKind::Bevel:
        return f(Bevel);
      case ControlKind::CheckBox:
        return f(checkBox);
      case ControlKind::ListBox:
        return f(listBox);
      case ControlKind::DirectoryList:
        return f(directoryList);
      case ControlKind::Label:
        break;
    }
    return f(Label);
  }
};

// A field of the settings record that a control's look follows.
using SettingField = int32_t settings::SoundSettings::*;

// How the state of a picture control picks its record.
enum class PictureRule {
  Single,      // one record: keys[0]
  PushButton,  // Up (keys[0]) except while pressed (keys[1])
  Switch,      // keys[1] while `setting` is not 0, else keys[0]
  Radio,       // keys[1] while `setting` equals `value`, else keys[0]
  Choice,      // keys[setting - 1]
};

struct PictureLayout {
  ImageMember Control;
  PictureRule Rule;
  SettingField Setting;  // nullptr for Single and PushButton
  int32_t Value;
  std::u16string_view Keys[5];
  // Page tabs take their Up record in the page layout whatever the page.
  bool UpInLayout = false;
};

struct LabelLayout {
  LabelMember Label;
  std::u16string_view Key;
  // For the device-state label: the record while DeviceActive is 0.
  std::u16string_view InactiveKey = {};
};

// Every control of the main window, in creation order: pictures (backgrounds
// first), then the separators, then the labels that lie over the pictures,
// then the hidden helpers.
std::span<const ControlDesign> MainFormDesign();
// The picture controls that the page layout shows and hides, in its order
// (the 3D page's pictures are not among them).
std::span<const PictureLayout> MainFormPageLayout();
// Every label with a language record, in the language file's order.
std::span<const LabelLayout> MainFormLabelLayout();

// Creates the controls of MainFormDesign() on the form with their names,
// Tags, bounds and captions (pictures and labels transparent, labels sized to
// their text) and returns them with every member filled. A form that already
// has a component of one of these names refuses it (gui::EComponentError).
MainFormControls CreateMainFormControls(gui::TForm& form);

// The main window's non-visual components, and its controls.
struct MainFormComponents {
  gui::TImageList* ImageList = nullptr;
  gui::TSaveDialog* SaveDialog = nullptr;
  gui::TOpenDialog* OpenDialog = nullptr;
  gui::TPopupMenu* PopupMenu = nullptr;
  gui::TMenuItem* LanguageMenu = nullptr;
  gui::TMenuItem* SkinMenu = nullptr;
  gui::TMenuItem* CloseMenu = nullptr;
  gui::TCTrayIcon* CTrayIcon = nullptr;
  gui::TTimer* Timer = nullptr;
  MainFormControls Controls;
};

// The whole design of the main window: its frame (borderless, 800 x 500
// client area, double-buffered, centred on the screen, caption
// "TonvexPanel"), its non-visual components ("ImageList" holding the
// design-time icon, the profile dialogs "SaveDialog" and "OpenDialog", the
// visible notification-area icon "CTrayIcon" that hides a minimized
// application and pops up "PopupMenu" with the items LanguageMenu, SkinMenu
// and CloseMenu, the 20 ms "Timer", enabled), then CreateMainFormControls.
MainFormComponents CreateMainFormDesign(gui::TForm& form);

// The profile files the dialogs offer, and the name the save dialog proposes.
inline constexpr std::u16string_view kProfileFilter = u"INI (*.ini)|*.ini";
inline constexpr std::u16string_view kProfileInitialName = u"AudioSetting.ini";

// The image list's design-time icon file (16 x 16, 32 bits): what the tray
// shows until the program's own icon is appended behind it.
std::span<const uint8_t> DesignTimeIcon();

// The record key a picture control's state picks (for PushButton the Up key
// unless `pressed`).
std::u16string_view CurrentPictureKey(const PictureLayout& entry, const settings::SoundSettings& settings,
                                      bool pressed);

}  // namespace tonvex::ui
