// What the Windows ports add around the API calls: buffers that grow or stop at
// the caller's size, empty results told apart from failures, handles kept alive
// as long as anything needs them, deletes that stay in the view asked for.

#include <gtest/gtest.h>

#include <string>

#include "platform/Text.h"
#include "platform/win32/Win32Platform.h"
#include "platform/win32/WideText.h"
#include "platform/win32/WindowsApi.h"

namespace tonvex::win32 {
namespace {

// The process id in the folder and key names keeps runs that overlap from meeting in the same
// places.
class Win32Ports : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = ports().Environment.GetTempFolder() + u"TonvexWin32Ports-" + DecimalText(GetCurrentProcessId());
    ASSERT_TRUE(ports().Files.CreateFolder(folder_));
    key_ = u"Software\\TonvexWin32Ports-" + DecimalText(GetCurrentProcessId());
  }
  void TearDown() override {
    // Children go before their parents, because Windows refuses to remove a folder that is not
    // empty or a key that has subkeys. Results are ignored: a single test makes only some of
    // these.
    ports().Files.RemoveFolder(folder_ + u"\\Empty");
    ports().Files.RemoveFolder(folder_);
    for (RegView view : {RegView::Force32, RegView::Force64}) {
      ports().Registry.DeleteKey(Hive::LocalMachine, key_ + u"\\Child", view);
      ports().Registry.DeleteKey(Hive::LocalMachine, key_, view);
      ports().Registry.DeleteKey(Hive::CurrentUser, key_, view);
    }
  }
  Platform& ports() { return win32_.Platform(); }

  Win32Platform win32_;
  std::u16string folder_;
  std::u16string key_;
};

TEST_F(Win32Ports, VariablesLongEmptyAndMissing) {
  const std::u16string name = u"TONVEX_WIN32_PORTS_VARIABLE";
  const std::u16string longValue(5000, u'v');
  // 5000 characters outgrow a typical fixed buffer, so the whole value comes back only if the port
  // makes room for the length Windows reports.
  ASSERT_TRUE(SetEnvironmentVariableW(ToWide(name).c_str(), ToWide(longValue).c_str()));
  EXPECT_EQ(ports().Environment.GetVariable(name), longValue);

  // GetEnvironmentVariableW returns 0 for an empty variable and for a missing one; only the last
  // error tells them apart.
  ASSERT_TRUE(SetEnvironmentVariableW(ToWide(name).c_str(), L""));
  EXPECT_EQ(ports().Environment.GetVariable(name), u"");

  // A null value removes the variable, which also leaves the process environment clean.
  ASSERT_TRUE(SetEnvironmentVariableW(ToWide(name).c_str(), nullptr));
  EXPECT_EQ(ports().Environment.GetVariable(name), std::nullopt);
}

TEST_F(Win32Ports, EmptyFolderListsAsEmptyNotAsFailure) {
  ASSERT_TRUE(ports().Files.CreateFolder(folder_ + u"\\Empty"));
  // Both spellings must name the same folder, whether or not the search pattern still needs its
  // backslash. Windows reports "." and ".." even here, so an empty list also shows that they are
  // left out.
  for (const std::u16string& path : {folder_ + u"\\Empty", folder_ + u"\\Empty\\"}) {
    const auto entries = ports().Files.ListFolder(path);
    ASSERT_TRUE(entries.has_value());
    EXPECT_TRUE(entries->empty());
  }
  EXPECT_FALSE(ports().Files.ListFolder(folder_ + u"\\Missing").has_value());
}

TEST_F(Win32Ports, QueryStopsAtTheCallersBufferExactly) {
  auto opened = ports().Registry.CreateKey(Hive::CurrentUser, key_, RegView::Default, RegAccess::AllAccess);
  ASSERT_EQ(opened.Result, RegResult::Success);
  const RegValue text = RegValue::FromString(u"abc");  // 8 bytes with its NUL
  ASSERT_EQ(opened.Key->SetValue(u"Text", text), RegResult::Success);
  ASSERT_EQ(opened.Key->SetValue(u"Nothing", RegValue::FromBinary({})), RegResult::Success);

  // The DWORD 7 is a marker: it must survive the refused query. A limit of 7 bytes is one short of
  // the stored 8, and a limit of 8 fits exactly.
  RegValue read = RegValue::FromDword(7);
  EXPECT_EQ(opened.Key->QueryValue(u"Text", read, 7), RegResult::MoreData);
  EXPECT_EQ(read.AsDword(), 7u) << "a refused query leaves the caller's value alone";
  EXPECT_EQ(opened.Key->QueryValue(u"Text", read, 8), RegResult::Success);
  EXPECT_EQ(read.Data, text.Data);
  // A value of no bytes fits a limit of 0, so this is a success and not MoreData. It must also
  // replace the string type and data left by the query before.
  EXPECT_EQ(opened.Key->QueryValue(u"Nothing", read, 0), RegResult::Success);
  EXPECT_EQ(read.Type, RegType::Binary);
  EXPECT_TRUE(read.Data.empty());
}

// On 64-bit Windows the two views hold different keys of the same name; a delete
// through either road takes the one of its own view only.
TEST_F(Win32Ports, DeletesStayInTheirView) {
  if (!ports().Environment.IsWow64()) GTEST_SKIP() << "one view only on 32-bit Windows";
  for (RegView view : {RegView::Force32, RegView::Force64}) {
    ASSERT_EQ(ports().Registry.CreateKey(Hive::LocalMachine, key_ + u"\\Child", view, RegAccess::AllAccess).Result,
              RegResult::Success);
  }
  // DeleteSubKey takes no view, so the view has to come from the one this key was opened with.
  auto parent = ports().Registry.OpenKey(Hive::LocalMachine, key_, RegView::Force64, RegAccess::AllAccess);
  ASSERT_EQ(parent.Result, RegResult::Success);
  EXPECT_EQ(parent.Key->DeleteSubKey(u"Child"), RegResult::Success);
  // Windows keeps a deleted key until its last handle is closed, so the parent is let go before
  // its own deletion below.
  parent.Key.reset();
  EXPECT_EQ(ports().Registry.OpenKey(Hive::LocalMachine, key_ + u"\\Child", RegView::Force64).Result,
            RegResult::NotFound);
  EXPECT_EQ(ports().Registry.OpenKey(Hive::LocalMachine, key_ + u"\\Child", RegView::Force32).Result,
            RegResult::Success);

  EXPECT_EQ(ports().Registry.DeleteKey(Hive::LocalMachine, key_, RegView::Force64), RegResult::Success);
  // The 64-bit child is already gone, so success here means the default view reached the 32-bit
  // one. Its parent is left for the check below and for TearDown.
  EXPECT_EQ(ports().Registry.DeleteKey(Hive::LocalMachine, key_ + u"\\Child"), RegResult::Success)
      << "the default view of a 32-bit program is the 32-bit one";
  EXPECT_EQ(ports().Registry.OpenKey(Hive::LocalMachine, key_, RegView::Force32).Result, RegResult::Success);
}

TEST_F(Win32Ports, KeyOutlivesTheContextObject) {
  auto context = ports().Crypto.AcquireContext();
  ASSERT_TRUE(context);
  auto key = context->ImportDesKey(DesKeyBytes{'1', '2', '3', '4', '5', '6', '7', '8'});
  ASSERT_TRUE(key);
  // A CryptoAPI key is unusable once its provider context is released, so the key itself has to
  // hold on to the context for the encryption below to work.
  context.reset();
  // "ABCDEFG" with one byte of padding, as openssl enc -des-cbc gives it under a zero IV.
  std::vector<uint8_t> data{'A', 'B', 'C', 'D', 'E', 'F', 'G'};
  // Encryption works in place: the 7 bytes grow to one full 8-byte block.
  ASSERT_TRUE(key->Encrypt(data, true));
  EXPECT_EQ(data, (std::vector<uint8_t>{0x10, 0x90, 0x17, 0x03, 0x8e, 0x26, 0x93, 0x7e}));
}

}  // namespace
}  // namespace tonvex::win32
