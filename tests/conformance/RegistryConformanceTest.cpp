// The registry behaviour the programs rely on: value types, the created flag,
// enumeration, delete rules, access, and the 32-bit view of a WOW64 program.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Text.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::test {
namespace {

// Holds the scratch paths and short helpers for the registry calls. userKey_ belongs with
// Hive::CurrentUser and machineKey_ with Hive::LocalMachine; the two may be the same text, so only
// the hive tells them apart.
class RegistryConformance : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_ = MakeTestMachine();
    userKey_ = machine_->ScratchUserKey();
    machineKey_ = machine_->ScratchMachineKey();
  }
  Registry& registry() { return machine_->Platform().Registry; }

  // Opens the key if it exists already. A failure is recorded but doesn't stop the test, so
  // callers that use the handle check it with ASSERT_TRUE first. Callers that ignore the result
  // close the handle at once, and the key itself stays.
  std::unique_ptr<RegKey> Create(Hive hive, const std::u16string& path, RegView view = RegView::Default) {
    auto opened = registry().CreateKey(hive, path, view, RegAccess::AllAccess);
    EXPECT_EQ(opened.Result, RegResult::Success) << "create failed";
    return std::move(opened.Key);
  }
  // Gives false for every result but Success, so it doesn't tell a missing key from a refused one.
  // The handle is closed before it returns and can't get in the way of a later delete.
  bool Opens(Hive hive, const std::u16string& path, RegView view) {
    return registry().OpenKey(hive, path, view, RegAccess::Read).Result == RegResult::Success;
  }
  // Walks the indexes from 0 until a call doesn't succeed. An error in the middle therefore looks
  // like the end of the list.
  std::vector<std::u16string> SubKeys(RegKey& key) {
    std::vector<std::u16string> names;
    std::u16string name;
    for (uint32_t i = 0; key.EnumSubKey(i, name) == RegResult::Success; ++i) names.push_back(name);
    return names;
  }

  std::unique_ptr<TestMachine> machine_;
  std::u16string userKey_;
  std::u16string machineKey_;
};

// Writes all values before reading any, so a write that damages another value shows up. The
// samples sit at the edges: binary data that starts with a zero byte, a number with its top bit
// set, a list of two strings, and the empty name, which is the key's default value.
TEST_F(RegistryConformance, ValuesKeepTheirTypeAndBytes) {
  auto key = Create(Hive::CurrentUser, userKey_ + u"\\Types");
  ASSERT_TRUE(key);
  const std::pair<const char16_t*, RegValue> values[] = {
      {u"Text", RegValue::FromString(u"C:\\Program Files (x86)\\Tonvex")},
      {u"Expand", RegValue::FromString(u"%SystemRoot%\\system32", RegType::ExpandString)},
      {u"Bytes", RegValue::FromBinary({0x00, 0xFF, 0x10, 0x80})},
      {u"Number", RegValue::FromDword(0x80000001u)},
      {u"List", RegValue::FromMultiString({u"USB\\VID_1234&PID_5678", u"second"})},
      {u"", RegValue::FromString(u"the default value")},
  };
  for (const auto& [name, value] : values) ASSERT_EQ(key->SetValue(name, value), RegResult::Success);

  for (const auto& [name, value] : values) {
    RegValue read;
    ASSERT_EQ(key->QueryValue(name, read), RegResult::Success) << "value '" << testing::PrintToString(std::u16string(name)) << "'";
    EXPECT_EQ(read.Type, value.Type);
    EXPECT_EQ(read.Data, value.Data);
  }
  RegValue read;
  // Value names are found without regard to case: what was written as Number is read as NUMBER.
  ASSERT_EQ(key->QueryValue(u"NUMBER", read), RegResult::Success);
  EXPECT_EQ(read.AsDword(), 0x80000001u);
  ASSERT_EQ(key->QueryValue(u"list", read), RegResult::Success);
  EXPECT_EQ(read.AsMultiString(), (std::vector<std::u16string>{u"USB\\VID_1234&PID_5678", u"second"}));

  // Writing TEXT replaces the value Text together with its type, from string to number, and
  // doesn't add a second value beside it.
  ASSERT_EQ(key->SetValue(u"TEXT", RegValue::FromDword(7)), RegResult::Success);
  ASSERT_EQ(key->QueryValue(u"Text", read), RegResult::Success);
  EXPECT_EQ(read.Type, RegType::Dword);
  EXPECT_EQ(key->DeleteValue(u"text"), RegResult::Success);
  EXPECT_EQ(key->QueryValue(u"Text", read), RegResult::NotFound);
  // The value went with the first delete, so a second one reports NotFound and not Success.
  EXPECT_EQ(key->DeleteValue(u"Text"), RegResult::NotFound);
}

// The limit counts bytes, including the terminating NUL: ten characters and the NUL are 11 units
// of 2 bytes, so 22 fits and 21 doesn't. When it doesn't fit, no partial data is handed out.
TEST_F(RegistryConformance, QueryWithASmallBufferGivesMoreData) {
  auto key = Create(Hive::CurrentUser, userKey_);
  ASSERT_TRUE(key);
  const auto value = RegValue::FromString(u"0123456789");  // 22 bytes with the NUL
  ASSERT_EQ(key->SetValue(u"1", value), RegResult::Success);
  RegValue read;
  EXPECT_EQ(key->QueryValue(u"1", read, 21), RegResult::MoreData);
  EXPECT_TRUE(read.Data.empty());
  EXPECT_EQ(key->QueryValue(u"1", read, 22), RegResult::Success);
  EXPECT_EQ(read.AsString(), u"0123456789");
}

// One call creates the missing parent Group along with Deeper. The second call names the same key
// in other case, so it succeeds but reports Created as false.
TEST_F(RegistryConformance, CreateTellsWhetherTheKeyIsNew) {
  const auto path = userKey_ + u"\\Group\\Deeper";
  EXPECT_EQ(registry().OpenKey(Hive::CurrentUser, path, RegView::Default, RegAccess::Read).Result,
            RegResult::NotFound);
  auto first = registry().CreateKey(Hive::CurrentUser, path, RegView::Default, RegAccess::AllAccess);
  EXPECT_EQ(first.Result, RegResult::Success);
  EXPECT_TRUE(first.Created);
  auto second = registry().CreateKey(Hive::CurrentUser, userKey_ + u"\\GROUP\\deeper", RegView::Default,
                                     RegAccess::AllAccess);
  EXPECT_EQ(second.Result, RegResult::Success);
  EXPECT_FALSE(second.Created);
  EXPECT_TRUE(Opens(Hive::CurrentUser, userKey_ + u"\\group", RegView::Default));
}

// The order is that of text without case: 10 comes before 9 because 1 sorts before 9, and Alpha
// before alpha2 because it is its beginning. With case, Zeta would come before alpha2.
TEST_F(RegistryConformance, SubkeysComeInAlphabeticalOrderWithoutCase) {
  auto key = Create(Hive::CurrentUser, userKey_ + u"\\Order");
  ASSERT_TRUE(key);
  for (auto name : {u"beta", u"Alpha", u"gamma", u"Zeta", u"alpha2", u"10", u"9"}) {
    Create(Hive::CurrentUser, userKey_ + u"\\Order\\" + name);
  }
  EXPECT_EQ(SubKeys(*key),
            (std::vector<std::u16string>{u"10", u"9", u"Alpha", u"alpha2", u"beta", u"gamma", u"Zeta"}));
  std::u16string name;
  // The seven names have the indexes 0 to 6, so 7 is the first one past the end.
  EXPECT_EQ(key->EnumSubKey(7, name), RegResult::NoMoreItems);

  for (auto value : {u"b", u"a", u"c"}) key->SetValue(value, RegValue::FromDword(1));
  std::vector<std::u16string> values;
  for (uint32_t i = 0; key->EnumValue(i, name) == RegResult::Success; ++i) values.push_back(name);
  // Windows gives values in the order they were made, Wine sorts them: callers
  // read values by name, never by position.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<std::u16string>{u"a", u"b", u"c"}));
}

// A key that has a subkey is refused with AccessDenied, and the child must survive the attempt.
// Callers have to delete from the bottom up.
TEST_F(RegistryConformance, KeyWithSubkeysIsNotDeleted) {
  auto parent = Create(Hive::CurrentUser, userKey_ + u"\\Parent");
  Create(Hive::CurrentUser, userKey_ + u"\\Parent\\Child");
  ASSERT_TRUE(parent);
  EXPECT_EQ(registry().DeleteKey(Hive::CurrentUser, userKey_ + u"\\Parent"), RegResult::AccessDenied);
  EXPECT_TRUE(Opens(Hive::CurrentUser, userKey_ + u"\\Parent\\Child", RegView::Default));

  EXPECT_EQ(parent->DeleteSubKey(u"child"), RegResult::Success);
  EXPECT_EQ(parent->DeleteSubKey(u"Child"), RegResult::NotFound);
  // Closes the handle, so the next delete meets a key this test no longer holds open.
  // OpenHandleOfADeletedKey covers a delete under an open handle.
  parent.reset();
  EXPECT_EQ(registry().DeleteKey(Hive::CurrentUser, userKey_ + u"\\Parent"), RegResult::Success);
  EXPECT_EQ(registry().DeleteKey(Hive::CurrentUser, userKey_ + u"\\Parent"), RegResult::NotFound);
  EXPECT_FALSE(Opens(Hive::CurrentUser, userKey_ + u"\\Parent", RegView::Default));
}

// An empty subkey name is the key of the handle itself.
TEST_F(RegistryConformance, EmptySubkeyNameDeletesTheKeyItself) {
  auto key = Create(Hive::CurrentUser, userKey_ + u"\\Self");
  Create(Hive::CurrentUser, userKey_ + u"\\Self\\Child");
  ASSERT_TRUE(key);
  // The rule about subkeys holds for this form as well: Self still has Child.
  EXPECT_EQ(key->DeleteSubKey(u""), RegResult::AccessDenied);
  ASSERT_EQ(key->DeleteSubKey(u"Child"), RegResult::Success);
  // A value, unlike a subkey, doesn't prevent the delete below.
  ASSERT_EQ(key->SetValue(u"v", RegValue::FromDword(1)), RegResult::Success);
  EXPECT_EQ(key->DeleteSubKey(u""), RegResult::Success);
  EXPECT_FALSE(Opens(Hive::CurrentUser, userKey_ + u"\\Self", RegView::Default));
  // The handle object outlives its key, and writing through it must not bring the key back.
  EXPECT_EQ(key->SetValue(u"v", RegValue::FromDword(2)), RegResult::KeyDeleted);
  EXPECT_TRUE(Opens(Hive::CurrentUser, userKey_, RegView::Default));
}

// The value exists before the delete, so an answer from old data would be noticed. The result is
// KeyDeleted and not NotFound, which lets a caller tell a vanished key from a missing value.
TEST_F(RegistryConformance, OpenHandleOfADeletedKey) {
  auto key = Create(Hive::CurrentUser, userKey_ + u"\\Doomed");
  ASSERT_TRUE(key);
  ASSERT_EQ(key->SetValue(u"v", RegValue::FromDword(1)), RegResult::Success);
  ASSERT_EQ(registry().DeleteKey(Hive::CurrentUser, userKey_ + u"\\Doomed"), RegResult::Success);
  RegValue read;
  EXPECT_EQ(key->QueryValue(u"v", read), RegResult::KeyDeleted);
  EXPECT_EQ(key->SetValue(u"v", RegValue::FromDword(2)), RegResult::KeyDeleted);
}

// The key is made with full access first, so the refusal comes from the access the handle was
// opened with. Flush is allowed on a read handle.
TEST_F(RegistryConformance, ReadAccessRefusesWrites) {
  Create(Hive::CurrentUser, userKey_ + u"\\ReadOnly");
  auto opened = registry().OpenKey(Hive::CurrentUser, userKey_ + u"\\ReadOnly", RegView::Default, RegAccess::Read);
  ASSERT_EQ(opened.Result, RegResult::Success);
  EXPECT_EQ(opened.Key->SetValue(u"v", RegValue::FromDword(1)), RegResult::AccessDenied);
  EXPECT_EQ(opened.Key->Flush(), RegResult::Success);
}

// A key made in the default view must be the one that Force32 finds. On 64-bit Windows the 64-bit
// view shows it only below WOW6432Node, and a key made there under the plain path is hidden from
// the default view.
TEST_F(RegistryConformance, MachineSoftwareOfA32BitProgramIsThe32BitView) {
  const auto path = machineKey_ + u"\\View";
  auto key = Create(Hive::LocalMachine, path);
  ASSERT_TRUE(key);
  ASSERT_EQ(key->SetValue(u"1", RegValue::FromString(u"entry")), RegResult::Success);
  EXPECT_TRUE(Opens(Hive::LocalMachine, path, RegView::Force32));

  // The scratch key lies below "Software\".
  ASSERT_EQ(machineKey_.substr(0, 9), u"Software\\");
  // Drops the 9 characters of "Software\" and puts the redirected prefix before the rest:
  // Software\TonvexTest\Scratch becomes Software\WOW6432Node\TonvexTest\Scratch\View.
  const auto wow64Path = u"Software\\WOW6432Node\\" + machineKey_.substr(9) + u"\\View";
  if (machine_->Is64BitWindows()) {
    EXPECT_FALSE(Opens(Hive::LocalMachine, path, RegView::Force64));
    EXPECT_TRUE(Opens(Hive::LocalMachine, wow64Path, RegView::Force64));

    auto native = Create(Hive::LocalMachine, machineKey_ + u"\\Native", RegView::Force64);
    ASSERT_TRUE(native);
    EXPECT_FALSE(Opens(Hive::LocalMachine, machineKey_ + u"\\Native", RegView::Default));
    native.reset();
    EXPECT_EQ(registry().DeleteKey(Hive::LocalMachine, machineKey_ + u"\\Native", RegView::Force64),
              RegResult::Success);
  } else {
    // A 32-bit Windows has a single view, so asking for the 64-bit one finds the same key.
    EXPECT_TRUE(Opens(Hive::LocalMachine, path, RegView::Force64));
  }
  key.reset();
  // Deletes through the explicit 32-bit view and looks through the default one, which shows again
  // that both are the same place.
  EXPECT_EQ(registry().DeleteKey(Hive::LocalMachine, path, RegView::Force32), RegResult::Success);
  EXPECT_FALSE(Opens(Hive::LocalMachine, path, RegView::Default));
}

TEST_F(RegistryConformance, KeysEveryWindowsHas) {
  EXPECT_TRUE(Opens(Hive::Users, u".DEFAULT", RegView::Default));
  EXPECT_TRUE(Opens(Hive::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run", RegView::Default));
  EXPECT_TRUE(Opens(Hive::LocalMachine, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", RegView::Default));
  // The WOW6432Node key exists on 64-bit Windows only, so on 32-bit the test ends here.
  if (!machine_->Is64BitWindows()) return;
  auto software = registry().OpenKey(Hive::LocalMachine, u"SOFTWARE", RegView::Force64, RegAccess::Read);
  ASSERT_EQ(software.Result, RegResult::Success);
  const auto names = SubKeys(*software.Key);
  EXPECT_TRUE(std::any_of(names.begin(), names.end(), [](const auto& n) { return EqualsNoCase(n, u"WOW6432Node"); }));
}

// Software exists in the user's hive, so the refusal is about the form of the path and not about a
// missing key. Paths joined from parts must therefore not start with the separator.
TEST_F(RegistryConformance, PathWithALeadingBackslashIsRefused) {
  EXPECT_EQ(registry().CreateKey(Hive::CurrentUser, u"\\" + userKey_, RegView::Default, RegAccess::AllAccess).Result,
            RegResult::BadPathname);
  EXPECT_EQ(registry().OpenKey(Hive::CurrentUser, u"\\Software", RegView::Default, RegAccess::Read).Result,
            RegResult::BadPathname);
}

// Software below the current user isn't redirected, unlike the machine's: a key made in the 32-bit
// view is found under the same path in the 64-bit one.
TEST_F(RegistryConformance, UserSoftwareIsSharedByBothViews) {
  auto key = Create(Hive::CurrentUser, userKey_ + u"\\Shared", RegView::Force32);
  ASSERT_TRUE(key);
  EXPECT_TRUE(Opens(Hive::CurrentUser, userKey_ + u"\\Shared", RegView::Force64));
  EXPECT_TRUE(Opens(Hive::CurrentUser, userKey_ + u"\\Shared", RegView::Default));
}

}  // namespace
}  // namespace tonvex::test
