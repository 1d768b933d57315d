/*
 * Checks the path rules that decide what may be deleted. IsPathComponent judges a configured name,
 * CanonicalPath brings a folder to one absolute form, and ChildPath joins the two or returns
 * nullopt, which stands for nothing to delete.
 */
#include "uninstaller/RemovalPaths.h"

#include <gtest/gtest.h>

#include "config/InstallConfig.h"

namespace tonvex::uninstaller {
namespace {

TEST(RemovalPathsTest, ConfiguredNamesAreOneComponentOrNothing) {
  struct Case {
    std::u16string_view Name;
    bool Valid;
  };
  // Dots inside a name are fine, as in "Skin.v2", but a name ending in a dot or a space is
  // refused, since Windows drops these and would open another name.
  const Case cases[] = {
      {u"Tonvex", true},       {u"7.1 Tonvex", true}, {u"Skin.v2", true},    {u"", false},
      {u".", false},           {u"..", false},        {u"...", false},       {u".. ", false},
      {u"Tonvex.", false},     {u"Tonvex ", false},   {u"a\\b", false},      {u"a/b", false},
      {u"..\\Windows", false}, {u"C:", false},        {u"C:\\Windows", false}, {u"\\\\server\\share", false},
      {u"*", false},           {u"a?b", false},       {u"a\tb", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config::IsPathComponent(c.Name), c.Valid) << std::string(c.Name.begin(), c.Name.end());
  }
}

TEST(RemovalPathsTest, CanonicalPathsResolveDotsAndRefuseWhatIsNotAnAbsoluteDrivePath) {
  EXPECT_EQ(CanonicalPath(u"C:\\Program Files (x86)\\Tonvex\\"), u"C:\\Program Files (x86)\\Tonvex");
  // The drive letter is raised, slashes become backslashes, the empty part and "." vanish, and
  // ".." takes back "c", which leaves C:\a\b\d.
  EXPECT_EQ(CanonicalPath(u"c:/a//b/./c/../d"), u"C:\\a\\b\\d");
  EXPECT_EQ(CanonicalPath(u"C:\\"), u"C:\\");
  EXPECT_EQ(CanonicalPath(u"C:\\a\\.."), u"C:\\");
  // The first ".." reaches the root and the second would climb above it, so there is no result
  // instead of C:\.
  EXPECT_EQ(CanonicalPath(u"C:\\a\\..\\.."), std::nullopt);
  EXPECT_EQ(CanonicalPath(u"Tonvex"), std::nullopt);
  EXPECT_EQ(CanonicalPath(u"\\Tonvex"), std::nullopt);
  // A drive letter without a backslash is relative to that drive's current folder, so it is not
  // absolute.
  EXPECT_EQ(CanonicalPath(u"C:Tonvex"), std::nullopt);
  EXPECT_EQ(CanonicalPath(u"\\\\server\\share\\x"), std::nullopt);
  EXPECT_EQ(CanonicalPath(u""), std::nullopt);
}

TEST(RemovalPathsTest, ChildPathStaysStrictlyInsideItsFolder) {
  EXPECT_EQ(ChildPath(u"C:\\Program Files (x86)\\", u"Tonvex"), u"C:\\Program Files (x86)\\Tonvex");
  EXPECT_EQ(ChildPath(u"C:\\Program Files (x86)\\Tonvex\\", u"Skin"), u"C:\\Program Files (x86)\\Tonvex\\Skin");
  for (std::u16string_view name : {u"", u".", u"..", u"..\\..", u"Skin\\..\\..", u"C:\\Windows"}) {
    EXPECT_EQ(ChildPath(u"C:\\Program Files (x86)\\Tonvex", name), std::nullopt);
  }
  // A folder that is no absolute path gives nothing to delete in: APPDATA unset or relative.
  EXPECT_EQ(ChildPath(u"", u"Tonvex"), std::nullopt);
  EXPECT_EQ(ChildPath(u"AppData", u"Tonvex"), std::nullopt);
  EXPECT_EQ(ChildPathOf(std::nullopt, u"Tonvex"), std::nullopt);
  EXPECT_TRUE(IsStrictlyInside(u"C:\\A\\B", u"C:\\A"));
  EXPECT_TRUE(IsStrictlyInside(u"C:\\a\\b", u"C:\\A"));
  EXPECT_FALSE(IsStrictlyInside(u"C:\\A", u"C:\\A"));
  // C:\AB begins with the text C:\A but is a sibling, so a plain prefix comparison would be wrong
  // here.
  EXPECT_FALSE(IsStrictlyInside(u"C:\\AB", u"C:\\A"));
  EXPECT_TRUE(IsStrictlyInside(u"C:\\A", u"C:\\"));
}

}  // namespace
}  // namespace tonvex::uninstaller
