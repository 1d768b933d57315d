#pragma once
// The Skin and Language submenus of the notification-area menu, built from
// the sub-folders of the skin folder and of the language folder.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/DirectoryListBox.h"
#include "gui/ListBox.h"
#include "gui/Menu.h"

namespace tonvex::skins {

// The folder names the directory list gives for `folder`, in its order: of
// every listed path that contains `folderName` + "\", the text after the
// first such occurrence.
std::vector<std::u16string> ListedFolders(gui::TDirectoryListBox& list, std::u16string_view folder,
                                          std::u16string_view folderName);

// A caption the menu shows as it is written: every "&" doubled, so that the
// menu does not take it for an accelerator and gui::StripHotkeys gives the
// text back unchanged.
std::u16string MenuCaptionOf(std::u16string_view text);

// Fills the Skin submenu: one item per skin folder, captioned with its name,
// each with `onClick`; the item whose name equals `skinName` is checked, or
// the first when none does. The checked item is the skin in use: when it is
// the first for want of a match (no per-user settings, a skin since removed),
// `skinName` becomes that first folder's name, so that the panel loads a skin
// that is there instead of the folder of an empty or stale name. Returns the
// number of items (SkinCount).
int32_t BuildSkinMenu(gui::TDirectoryListBox& list, gui::TMenuItem& skinMenu, std::u16string_view skinFolder,
                      std::u16string_view skinFolderName, std::u16string& skinName,
                      const gui::TNotifyEvent& onClick);

// Fills the Language submenu and `languageMap` (the folder names in menu
// order, item i belonging to entry i): captions from `captionOf` (the
// program folder's MultiLanguageFolderMap), each item with `onClick`; the
// item whose entry equals `languageName` is checked, or the first. Returns
// the number of items (LanguageCount).
int32_t BuildLanguageMenu(gui::TDirectoryListBox& list, gui::TListBox& languageMap, gui::TMenuItem& languageMenu,
                          std::u16string_view languageFolder, std::u16string_view languageFolderName,
                          std::u16string_view languageName,
                          const std::function<std::u16string(std::u16string_view folder)>& captionOf,
                          const gui::TNotifyEvent& onClick);

// Unchecks every item of the submenu and checks `chosen`; returns the index
// of `chosen` among them (the submenu's count when it is not one of them).
size_t CheckOnly(gui::TMenuItem& submenu, const gui::TMenuItem& chosen);

}  // namespace tonvex::skins
