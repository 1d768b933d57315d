#pragma once
// Settings profiles: the user's sound settings as an INI file (the four
// equalizer presets with the equalizer switch, the 3D values, the room
// effect, the virtual 7.1 switch and speaker places, the LED switch), saved
// and loaded through the file dialogs, and kept as the last profile from one
// run of the panel to the next. A load applies every value to the window
// and sends it to the device at once.
//
// Profiles go through the private-profile reader and writer, key by key.

#include <string>
#include <string_view>

#include "features/Equalizer.h"
#include "features/PanelActions.h"
#include "features/PanelContext.h"
#include "gui/Dialogs.h"

namespace tonvex::profiles {

// The main window's folders the profiles use; both are set during the start-up.
struct ProfilePlaces {
  // The program folder, with its trailing backslash.
  const std::u16string& ProgramFolder;
  // The name of the per-user folder.
  const std::u16string& UserDataFolder;
};

class CProfiles {
 public:
  CProfiles(features::PanelContext& context, features::CEqualizer& equalizer, features::PanelActions& actions,
            gui::TSaveDialog& saveDialog, gui::TOpenDialog& openDialog, ProfilePlaces places);

  // The Save and Load buttons' releases: with a device there, the dialog,
  // then the profile written (its name kept as [LastINI] Path) or applied.
  void SaveProfileDialog();
  void LoadProfileDialog();

  // Writes the current settings, key by key in the file's order; other
  // content of an existing file stays. Failed writes are ignored.
  void WriteProfile(std::u16string_view fileName);
  // Reads a profile and applies it. A value that is no integer (an empty or
  // missing one too, LEDON aside) raises EConvertError at its key: what was
  // applied before stays, the rest is not applied.
  void ApplyProfile(std::u16string_view fileName);

  // The shut-down's save of the current settings as the last profile.
  void SaveLastProfile();
  // The start-up's load of the last profile, when there is one. A value that
  // is no integer ends the load there and not the start: what was applied
  // before it stays, and the next orderly shut-down writes a whole file again.
  void LoadLastProfile();

 private:
  bool DevicePresent() const;
  void ApplyPresets(std::u16string_view fileName);
  void ApplySpeakers(std::u16string_view fileName);
  void Write(std::u16string_view fileName, std::u16string_view section, std::u16string_view key,
             std::u16string_view value);

  features::PanelContext& context_;
  features::CEqualizer& equalizer_;
  features::PanelActions& actions_;
  gui::TSaveDialog& saveDialog_;
  gui::TOpenDialog& openDialog_;
  ProfilePlaces places_;
};

}  // namespace tonvex::profiles
