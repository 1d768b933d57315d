// The main window's skin and language: the per-user choice, the Skin and
// Language submenus, and the loads with what follows them.

#include "gui/Menu.h"
#include "shell/AudioMainForm.h"
#include "skins/ApplySkin.h"
#include "skins/ApplyTexts.h"
#include "skins/FolderMenus.h"
#include "skins/LanguageKeys.h"
#include "skins/LoadLanguage.h"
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
  // The window shape of the next step is the checked skin's.
  SkinLocation.SkinName = SkinName;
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
  // 3. The preset's redraw shows EQ-EN, so the page is laid out after it:
  // on another page than the EQ page the switch would otherwise stay over it.
  LoadAndApplySkin();
  ApplyTexts();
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

void TAudioMainForm::BuildLanguageMenu() {
  const std::u16string& folderName = InstallConfig.LanguageFolderName;
  Design.Controls.ListBoxLanguageMap->Items.clear();
  LanguageCount = skins::BuildLanguageMenu(
      *Design.Controls.DirectoryListBox, *Design.Controls.ListBoxLanguageMap, *Design.LanguageMenu,
      ProgramFolder + folderName + u"\\", folderName, LanguageName,
      [this](std::u16string_view folder) { return ReadProgramConfig(u"MultiLanguageFolderMap", folder); },
      [this](gui::TComponent& item) { LanguageMenuClick(static_cast<gui::TMenuItem&>(item)); });
}

void TAudioMainForm::LoadLanguage() {
  const std::u16string path = ProgramFolder + InstallConfig.LanguageFolderName + u"\\" + LanguageName + u"\\" +
                              std::u16string(skins::kLanguageFile);
  skins::LoadLanguage(platform_.Profile, path, Settings.OldVersion, Language);
}

void TAudioMainForm::ApplyTexts() { skins::ApplyTexts(Context, Screen()); }

void TAudioMainForm::LanguageMenuClick(gui::TMenuItem& item) {
  // 1.
  const size_t index = skins::CheckOnly(*Design.LanguageMenu, item);
  // 2. The folder of the chosen item itself: captions need not be unique
  // (two languages may show the same name, or none).
  const std::vector<std::u16string>& folders = Design.Controls.ListBoxLanguageMap->Items;
  if (index >= folders.size()) return;
  LanguageName = folders[index];
  // 3.
  LoadLanguage();
  ApplyTexts();
  ui::LayoutPage(Design.Controls, Settings.CurrentPage, Skin, Language, Settings);
  SaveUserDefaults();
}

}  // namespace tonvex::shell
