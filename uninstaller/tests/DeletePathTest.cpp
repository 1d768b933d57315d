/*
 * Runs DeletePath on a simulated machine's file system and checks what is left. The tests lay out
 * files, folders and junctions through the machine, then delete through the Files interface of
 * that same machine. They fix three rules: what can be deleted goes, a file that refuses deletion
 * keeps the folders above it, and a junction is removed without touching what it points to.
 */
#include "uninstaller/DeletePath.h"

#include <gtest/gtest.h>

#include "platform/sim/SimMachine.h"

namespace tonvex::uninstaller {
namespace {

class DeletePathTest : public ::testing::Test {
 protected:
  sim::SimMachine machine;
  Files& files = machine.Platform().Files;
  const std::u16string root = u"C:\\Users\\User\\AppData\\Roaming\\Tonvex";
};

TEST_F(DeletePathTest, RemovesNestedFoldersDepthFirst) {
  machine.WriteTextFile(root + u"\\AudioConfig.cfg", "x");
  machine.WriteTextFile(root + u"\\Profiles\\Old\\a.ini", "x");
  machine.WriteTextFile(root + u"\\Profiles\\b.ini", "x");
  machine.FileSystem().CreateFolders(root + u"\\Empty");
  // The start path may end in a backslash, and the start folder itself goes too, not just its
  // contents.
  EXPECT_EQ(DeletePath(files, root + u"\\"), 1);
  EXPECT_FALSE(files.Exists(root));
}

TEST_F(DeletePathTest, AReadOnlyFileStaysWithTheFoldersAboveIt) {
  machine.WriteTextFile(root + u"\\Skin\\Default\\Locked.bmp", "x");
  machine.WriteTextFile(root + u"\\Skin\\Default\\Free.bmp", "x");
  machine.WriteTextFile(root + u"\\Skin\\Other\\Free.bmp", "x");
  ASSERT_TRUE(files.SetAttributes(root + u"\\Skin\\Default\\Locked.bmp", FileAttribute::ReadOnly));
  // One failure must not end the walk: Free.bmp beside the locked file and the whole Other folder
  // still have to go.
  DeletePath(files, root + u"\\Skin");
  EXPECT_TRUE(files.Exists(root + u"\\Skin\\Default\\Locked.bmp"));
  EXPECT_FALSE(files.Exists(root + u"\\Skin\\Default\\Free.bmp"));
  EXPECT_FALSE(files.Exists(root + u"\\Skin\\Other"));
}

TEST_F(DeletePathTest, AJunctionIsRemovedAsALinkAndItsTargetKept) {
  machine.WriteTextFile(u"C:\\Windows\\system32\\drivers\\etc\\hosts", "system");
  machine.WriteTextFile(root + u"\\AudioConfig.cfg", "x");
  ASSERT_TRUE(machine.FileSystem().CreateJunction(root + u"\\Skin", u"C:\\Windows\\system32"));
  ASSERT_TRUE(files.Exists(root + u"\\Skin\\drivers\\etc\\hosts")) << "the junction leads into the system folder";

  DeletePath(files, root);
  EXPECT_FALSE(files.Exists(root));
  EXPECT_EQ(machine.ReadTextFile(u"C:\\Windows\\system32\\drivers\\etc\\hosts"), "system");
}

TEST_F(DeletePathTest, AStartPathThatIsAJunctionLosesOnlyTheLink) {
  machine.WriteTextFile(u"C:\\Windows\\win.ini", "system");
  machine.FileSystem().CreateFolders(u"C:\\Users\\User\\AppData\\Roaming");
  ASSERT_TRUE(machine.FileSystem().CreateJunction(root, u"C:\\Windows"));
  // The trailing backslash must not make the start path count as the target folder.
  DeletePath(files, root + u"\\");
  EXPECT_FALSE(files.Exists(root));
  EXPECT_EQ(machine.ReadTextFile(u"C:\\Windows\\win.ini"), "system");
}

TEST_F(DeletePathTest, AMissingPathChangesNothing) {
  // A missing path also returns 1, so this result does not tell whether something was deleted.
  EXPECT_EQ(DeletePath(files, root + u"\\Nothing"), 1);
  machine.WriteTextFile(root + u"\\File.txt", "x");
  DeletePath(files, root + u"\\File.txt");
  EXPECT_FALSE(files.Exists(root + u"\\File.txt"));
  EXPECT_TRUE(files.Exists(root));
}

}  // namespace
}  // namespace tonvex::uninstaller
