/*
 * Turns directory listings into submenus with one checked item: ListedFolders reduces paths to
 * folder names, MenuCaptionOf escapes the text, and the two builders append the items and set the
 * check mark through CheckFirstOr. The builders do not clear what they fill, so the submenus and
 * the language map must be empty beforehand for positions and names to agree. CheckOnly moves the
 * mark to another item.
 */
#include "skins/FolderMenus.h"

namespace tonvex::skins {

namespace {

// SIZE_MAX, the builders' value for "no match", fails the range test and so selects item 0; an
// empty submenu has no item to check.
void CheckFirstOr(gui::TMenuItem& submenu, size_t index) {
  if (submenu.Count() == 0) return;
  submenu.Items(index < submenu.Count() ? index : 0).Checked = true;
}

}  // namespace

std::vector<std::u16string> ListedFolders(gui::TDirectoryListBox& list, std::u16string_view folder,
                                          std::u16string_view folderName) {
  list.SetDirectory(folder);
  const std::u16string marker = std::u16string(folderName) + u"\\";
  std::vector<std::u16string> names;
  for (const std::u16string& path : list.Items()) {
    const size_t at = path.find(marker);
    // With folderName "Skin", the path "C:\Panel\Skin\Blue" gives "Blue", while "C:\Panel\Skin"
    // lacks the trailing backslash and is dropped.
    if (at != std::u16string::npos) names.push_back(path.substr(at + marker.size()));
  }
  return names;
}

std::u16string MenuCaptionOf(std::u16string_view text) {
  std::u16string caption;
  for (char16_t c : text) {
    if (c == u'&') caption += u'&';
    caption += c;
  }
  return caption;
}

int32_t BuildSkinMenu(gui::TDirectoryListBox& list, gui::TMenuItem& skinMenu, std::u16string_view skinFolder,
                      std::u16string_view skinFolderName, std::u16string& skinName,
                      const gui::TNotifyEvent& onClick) {
  size_t checked = SIZE_MAX;
  const std::vector<std::u16string> names = ListedFolders(list, skinFolder, skinFolderName);
  for (const std::u16string& name : names) {
    gui::TMenuItem& item = skinMenu.Add(MenuCaptionOf(name));
    item.OnClick = onClick;
    // The comparison uses the folder name, not the caption, whose "&" may be doubled.
    if (checked == SIZE_MAX && name == skinName) checked = skinMenu.Count() - 1;
  }
  CheckFirstOr(skinMenu, checked);
  // With no folders at all, skinName keeps its old value.
  if (checked == SIZE_MAX && !names.empty()) skinName = names.front();
  return static_cast<int32_t>(skinMenu.Count());
}

int32_t BuildLanguageMenu(gui::TDirectoryListBox& list, gui::TListBox& languageMap, gui::TMenuItem& languageMenu,
                          std::u16string_view languageFolder, std::u16string_view languageFolderName,
                          std::u16string_view languageName,
                          const std::function<std::u16string(std::u16string_view folder)>& captionOf,
                          const gui::TNotifyEvent& onClick) {
  size_t checked = SIZE_MAX;
  for (const std::u16string& name : ListedFolders(list, languageFolder, languageFolderName)) {
    // The entry and its menu item are added in the same round, which keeps both at the same index.
    languageMap.Items.push_back(name);
    gui::TMenuItem& item = languageMenu.Add(MenuCaptionOf(captionOf(name)));
    item.OnClick = onClick;
    if (checked == SIZE_MAX && name == languageName) checked = languageMenu.Count() - 1;
  }
  CheckFirstOr(languageMenu, checked);
  return static_cast<int32_t>(languageMenu.Count());
}

size_t CheckOnly(gui::TMenuItem& submenu, const gui::TMenuItem& chosen) {
  size_t index = submenu.Count();
  for (size_t i = 0; i < submenu.Count(); ++i) {
    gui::TMenuItem& item = submenu.Items(i);
    // Items are compared by address, so a different item with the same caption does not count as
    // the chosen one.
    item.Checked = &item == &chosen;
    if (item.Checked) index = i;
  }
  return index;
}

}  // namespace tonvex::skins
