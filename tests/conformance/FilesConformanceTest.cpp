// Windows file rules the programs rely on: names without case, both slashes,
// attributes, and what delete and remove refuse.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Text.h"
#include "tests/conformance/ConformanceHelpers.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::test {
namespace {

// Each test works in the scratch folder of its own machine, so listings can be compared with exact
// counts and names.
class FilesConformance : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = MakeTestMachine();
    folder_ = machine_->ScratchFolder();
  }
  Files& files() { return machine_->Platform().Files; }
  // Joins without a separator, because the scratch folder's path already ends in one.
  std::u16string Path(std::u16string_view name) { return folder_ + std::u16string(name); }

  std::unique_ptr<TestMachine> machine_;
  std::u16string folder_;
};

TEST_F(FilesConformance, NamesAreFoundWithoutCaseAndKeepTheirs) {
  ASSERT_TRUE(files().WriteWholeFile(Path(u"Data.BIN"), Bytes("abc")));
  EXPECT_EQ(files().ReadWholeFile(Path(u"data.bin")), Bytes("abc"));
  EXPECT_TRUE(files().Exists(Path(u"DATA.bin")));

  // Writing under another spelling replaces the content of the existing file. The listing then
  // shows a single entry that still has the spelling it was created with.
  ASSERT_TRUE(files().WriteWholeFile(Path(u"DATA.BIN"), Bytes("replaced")));
  const auto entries = files().ListFolder(folder_);
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 1u);
  EXPECT_EQ((*entries)[0].Name, u"Data.BIN");
  EXPECT_EQ(files().ReadWholeFile(Path(u"Data.BIN")), Bytes("replaced"));
}

TEST_F(FilesConformance, PathFormsReachTheSameFile) {
  ASSERT_TRUE(files().CreateFolder(Path(u"Sub")));
  ASSERT_TRUE(files().WriteWholeFile(Path(u"Sub\\file.txt"), Bytes("x")));
  std::u16string forward = Path(u"Sub/file.txt");
  EXPECT_TRUE(files().Exists(forward));
  // Dot segments and doubled separators are resolved before the lookup.
  EXPECT_TRUE(files().Exists(Path(u"Sub\\..\\Sub\\.\\file.txt")));
  EXPECT_TRUE(files().Exists(Path(u"Sub\\\\file.txt")));
  // Windows drops a trailing dot from a name, so this is the same file. A trailing backslash asks
  // for a folder and fails, and a question mark is not expanded as a wildcard.
  EXPECT_TRUE(files().Exists(Path(u"Sub\\file.txt.")));
  EXPECT_FALSE(files().Exists(Path(u"Sub\\file.txt\\")));
  EXPECT_FALSE(files().Exists(Path(u"Sub\\fi?e.txt")));
}

TEST_F(FilesConformance, ReadOnlyFileIsNotDeleted) {
  const auto path = Path(u"Locked.txt");
  ASSERT_TRUE(files().WriteWholeFile(path, Bytes("keep")));
  auto attributes = files().GetAttributes(path);
  ASSERT_TRUE(attributes.has_value());
  EXPECT_EQ(*attributes & (FileAttribute::Directory | FileAttribute::ReadOnly), 0u);

  ASSERT_TRUE(files().SetAttributes(path, FileAttribute::ReadOnly));
  EXPECT_NE(*files().GetAttributes(path) & FileAttribute::ReadOnly, 0u);
  EXPECT_FALSE(files().DeleteFile(path));
  // The refused deletion must leave the content as it was.
  EXPECT_EQ(files().ReadWholeFile(path), Bytes("keep"));

  // Setting Normal clears the read-only bit, without which the deletion below would be refused
  // again.
  ASSERT_TRUE(files().SetAttributes(path, FileAttribute::Normal));
  EXPECT_EQ(*files().GetAttributes(path) & FileAttribute::ReadOnly, 0u);
  EXPECT_TRUE(files().DeleteFile(path));
  EXPECT_FALSE(files().Exists(path));
  // Deleting a file that is already gone reports failure.
  EXPECT_FALSE(files().DeleteFile(path));
}

TEST_F(FilesConformance, HiddenAttributeIsKept) {
  const auto path = Path(u"Hidden.txt");
  ASSERT_TRUE(files().WriteWholeFile(path, Bytes("h")));
  ASSERT_TRUE(files().SetAttributes(path, FileAttribute::Hidden));
  EXPECT_NE(*files().GetAttributes(path) & FileAttribute::Hidden, 0u);
  // Unlike read-only, the hidden attribute does not prevent deletion.
  EXPECT_TRUE(files().DeleteFile(path));
}

TEST_F(FilesConformance, FoldersAreCreatedAndRemovedOnlyByTheRules) {
  const auto folder = Path(u"Install");
  // Only the last folder of a path is created; a missing parent makes the call fail.
  EXPECT_FALSE(files().CreateFolder(Path(u"Missing\\Install")));
  ASSERT_TRUE(files().CreateFolder(folder));
  // An existing folder is a failure, not a silent success.
  EXPECT_FALSE(files().CreateFolder(folder));
  EXPECT_TRUE(files().IsFolder(Path(u"INSTALL")));
  // Files and folders have separate removal calls: DeleteFile refuses a folder, and RemoveFolder
  // below refuses a file.
  EXPECT_FALSE(files().DeleteFile(folder));

  ASSERT_TRUE(files().WriteWholeFile(folder + u"\\file.dat", Bytes("1")));
  // A folder must be empty before it can be removed; once its file is deleted, the same call
  // succeeds.
  EXPECT_FALSE(files().RemoveFolder(folder));
  EXPECT_FALSE(files().RemoveFolder(folder + u"\\file.dat"));
  EXPECT_FALSE(files().WriteWholeFile(folder, Bytes("a folder is no file")));
  EXPECT_FALSE(files().ReadWholeFile(folder).has_value());
  ASSERT_TRUE(files().DeleteFile(folder + u"\\FILE.DAT"));
  EXPECT_TRUE(files().RemoveFolder(folder));
  EXPECT_FALSE(files().Exists(folder));
  EXPECT_FALSE(files().RemoveFolder(folder));
}

TEST_F(FilesConformance, ListingGivesNamesAndAttributes) {
  ASSERT_TRUE(files().WriteWholeFile(Path(u"b.txt"), Bytes("")));
  ASSERT_TRUE(files().WriteWholeFile(Path(u"A.txt"), Bytes("")));
  ASSERT_TRUE(files().CreateFolder(Path(u"Skins")));
  ASSERT_TRUE(files().WriteWholeFile(Path(u"Skins\\inner.bmp"), Bytes("")));

  auto entries = files().ListFolder(folder_);
  ASSERT_TRUE(entries.has_value());
  // Sorting makes the checks independent of the listing's order. The comparison is by code unit,
  // so capitals come first: A, S, then b.
  std::sort(entries->begin(), entries->end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  // Three entries mean that the listing does not descend into Skins and leaves out the dot
  // entries.
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].Name, u"A.txt");
  EXPECT_EQ((*entries)[1].Name, u"Skins");
  EXPECT_EQ((*entries)[2].Name, u"b.txt");
  EXPECT_EQ((*entries)[0].Attributes & FileAttribute::Directory, 0u);
  EXPECT_NE((*entries)[1].Attributes & FileAttribute::Directory, 0u);

  EXPECT_TRUE(files().ListFolder(Path(u"Skins"))->size() == 1);
  // A missing folder, or a file in a folder's place, gives no value, while an empty folder gives
  // an empty list. Callers can tell the two apart.
  EXPECT_FALSE(files().ListFolder(Path(u"Absent")).has_value());
  EXPECT_FALSE(files().ListFolder(Path(u"A.txt")).has_value());
  ASSERT_TRUE(files().CreateFolder(Path(u"Empty")));
  EXPECT_TRUE(files().ListFolder(Path(u"Empty"))->empty());
}

TEST_F(FilesConformance, ListingOrderIsThatOfNtfs) {
  // Created out of order, so a listing in order of creation would fail.
  for (auto name : {u"b.txt", u"A.txt", u"_x.txt", u"C.txt", u"a1.txt"}) {
    ASSERT_TRUE(files().WriteWholeFile(Path(name), Bytes("")));
  }
  const auto entries = files().ListFolder(folder_);
  ASSERT_TRUE(entries.has_value());
  std::vector<std::u16string> names;
  for (const auto& entry : *entries) names.push_back(entry.Name);
  // Names compare as if upper-cased, which puts a1 before b and b before C. The dot sorts before
  // the digit 1, so A.txt precedes a1.txt, and the underscore follows the capital letters. Sorting
  // by raw code units would give A, C, _x, a1, b instead.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"A.txt", u"a1.txt", u"b.txt", u"C.txt", u"_x.txt"}));
}

TEST_F(FilesConformance, MissingThingsFailQuietly) {
  EXPECT_FALSE(files().GetAttributes(Path(u"absent.txt")).has_value());
  EXPECT_FALSE(files().SetAttributes(Path(u"absent.txt"), FileAttribute::Normal));
  EXPECT_FALSE(files().ReadWholeFile(Path(u"absent.txt")).has_value());
  // Writing a file does not create the folder it is meant to go in.
  EXPECT_FALSE(files().WriteWholeFile(Path(u"absent\\file.txt"), Bytes("x")));
}

}  // namespace
}  // namespace tonvex::test
