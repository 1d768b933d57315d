// The main window's skin and language: the per-user choice, the Skin and
// Language submenus, and the loads with what follows them.

#include "gui/Menu.h"
#include "shell/AudioMainForm.h"
#include "skins/ApplySkin.h"
#include "skins/FolderMenus.h"
#include "skins/LoadSkin.h"
#include "skins/UserDefaults.h"
#include "ui/LayoutPage.h"

namespace tonvex::shell {

std::u16string TAudioMainForm::UserSettingsPath() {
  return skins::UserSettingsPath(platform_.Environment, UserDataFolder);
}

void TAudioMainForm::ReadUserDefaults() {
  skins::ReadUserDefaults(platform_, UserSettingsPath(), LanguageName, SkinName);
  SkinLocation.SkinName = SkinName;
}

void TAudioMainForm::SaveUserDefaults() {
  skins::SaveUserDefaults(platform_, UserSettingsPath(), LanguageName, SkinName);
}

void TAudioMainForm::BuildSkinMenu() {
  SkinCount = skins::BuildSkinMenu(*Design.Controls.DirectoryListBox, *Design.SkinMenu,
                                   ProgramFolder + InstallConfig.SkinFolderName + u"\\", InstallConfig.SkinFolderName,
                                   SkinName, [this](gui::TComponent& item) {
                                     SkinMenuClick(static_cast<gui::TMenuItem&>(item));
                                   });
}

void TAudioMainForm::LoadAndApplySkin() {
  SkinLocation.SkinName = SkinName;
  skins::LoadSkin(platform_.Profile, SkinLocation.PicturePath(skins::kSkinDescriptionFile), Skin, Settings,
                  Design.Controls);
  skins::ApplySkin(Context, RegionCut);
}

void TAudioMainForm::SkinMenuClick(gui::TMenuItem& item) {
  // 1.
  skins::CheckOnly(*Design.SkinMenu, item);
  // 2. The caption as the menu shows it is the folder's name.
  SkinName = gui::StripHotkeys(item.Caption).substr(0, skins::kNameChars);
  // 3. (ApplyTexts joins with the language loader.) The preset's redraw
  // shows EQ-EN, so the page is laid out after it: on another page than the
  // EQ page the switch would otherwise stay over that page.
  LoadAndApplySkin();
  Equalizer.ShowPreset(Settings.EqPreset - 1);
  ui::LayoutPage(Design.Controls, Settings.CurrentPage, Skin, Language, Settings);
  // 4. The speakers keep their places relative to the new radius. Without an
  // earlier radius (a skin whose VirtualCenter gave 0) there is nothing to
  // scale from: the layout stays as it is.
  if (Dispatch.Actions.RescaleSpeakerLayout && Settings.PreviousVirtualRadius != 0) {
    Dispatch.Actions.RescaleSpeakerLayout(static_cast<double>(Settings.VirtualRadius) /
                                          static_cast<double>(Settings.PreviousVirtualRadius));
  }
  // 5.
  SaveUserDefaults();
}

}  // namespace tonvex::shell
