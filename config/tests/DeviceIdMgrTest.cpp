#include <gtest/gtest.h>

#include "config/CataloguePassword.h"
#include "config/DesCodec.h"
#include "config/DeviceIdGroups.h"
#include "config/DeviceIdMgr.h"
#include "config/tests/ConfigTestSupport.h"
#include "platform/Text.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::config {
namespace {

using Names = std::vector<std::u16string>;

Names AcceptedNames(const DeviceIdMap& ids) {
  Names names;
  for (const auto& [name, code] : ids) names.push_back(name);
  return names;
}

class CatalogueTest : public testing::Test {
 protected:
  Crypto& crypto() { return machine->Platform().Crypto; }
  std::u16string Entry(std::u16string_view name) { return test::MakeEntry(crypto(), name); }
  std::u16string Code(std::u16string_view plaintext) { return test::MakeCode(crypto(), plaintext); }
  int Parse(const Names& entries, DeviceIdMap& ids) {
    return config::ParseEntries(entries, crypto(), CataloguePasswordBytes(), ids);
  }

  std::unique_ptr<tonvex::test::TestMachine> machine = tonvex::test::MakeTestMachine();
};

TEST_F(CatalogueTest, OnlyEntriesWhoseCodeDecryptsToTheNameAreAccepted) {
  const std::u16string name = u"USB\\VID_1234&PID_56XX";
  const std::u16string code = Code(name);
  const std::u16string otherKeyCode =
      EncodeValue(crypto(), name, std::vector<uint8_t>{'O', 't', 'h', 'e', 'r', '8', 'c', 'h'}).value();
  std::u16string wideCode = code;
  wideCode[0] = static_cast<char16_t>(0x100 + wideCode[0]);  // same low byte, not the same character

  const Names entries = {
      name + u"," + code,
      u"  USB\\VID_AAAA  ,  " + Code(u"USB\\VID_AAAA") + u"  ",  // spaces around both parts go
      u"usb\\vid_1234&pid_56xx," + code,                       // decrypts to the name in another case
      u"USB\\VID_NOCOMMA " + code,
      u"USB\\VID_BAD64,@@@@" + code,
      u"USB\\VID_SHORT," + code.substr(0, code.size() - 1),  // not a multiple of 4
      u"USB\\VID_SEVEN,QUJDREVGRw==",                        // 7 bytes: not a multiple of 8
      u"USB\\VID_OTHERKEY," + otherKeyCode,                  // bad padding under our key
      u"USB\\VID_OTHER," + code,                             // the proof of another name
      name + u"," + wideCode,
      u"USB\\VID_TAB\t," + Code(u"USB\\VID_TAB"),  // only spaces are trimmed
      Entry(u"USB\\VID_0001"),
      name + u"," + code,  // repeated names stay
  };
  DeviceIdMap ids;
  EXPECT_EQ(Parse(entries, ids), ParseEntriesResult::Success);
  EXPECT_EQ(AcceptedNames(ids), (Names{u"USB\\VID_0001", name, name, u"USB\\VID_AAAA"}));
  EXPECT_EQ(ids[3].second, Code(u"USB\\VID_AAAA"));
}

// A code whose last group has one "=" has another spelling: its third character
// carries two bits that decoding drops, so both decrypt to the same name.
std::u16string OtherSpelling(std::u16string code) {
  constexpr std::u16string_view kAlphabet = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  EXPECT_TRUE(code.size() >= 4 && code.back() == u'=' && code[code.size() - 2] != u'=');
  char16_t& spare = code[code.size() - 2];
  spare = kAlphabet[kAlphabet.find(spare) ^ 1];
  return code;
}

// Equal names keep the order they came in, within one walk and after those a
// catalogue held before it, however the names around them are ordered.
TEST_F(CatalogueTest, EqualNamesKeepTheirOrder) {
  const std::u16string name = u"USB\\VID_1234&PID_56XX&MI_00";
  const std::u16string first = Code(name);
  const std::u16string second = OtherSpelling(first);
  ASSERT_NE(first, second);
  const std::u16string late = u"USB\\VID_FFFF&PID_56XX&MI_00";
  const std::u16string early = u"USB\\VID_0000&PID_56XX&MI_00";

  DeviceIdMap ids;
  ASSERT_EQ(Parse({Entry(late), name + u"," + second, Entry(early), name + u"," + first}, ids),
            ParseEntriesResult::Success);
  ASSERT_EQ(Parse({Entry(late), name + u"," + second, Entry(early)}, ids), ParseEntriesResult::Success);
  const DeviceIdMap expected = {{early, Code(early)}, {early, Code(early)}, {name, second},
                                {name, first},        {name, second},       {late, Code(late)},
                                {late, Code(late)}};
  EXPECT_EQ(ids, expected);
}

TEST_F(CatalogueTest, EmptyNameOrCodeStopsTheWalkKeepingWhatCameBefore) {
  for (std::u16string_view stop : {u"USB\\VID_EMPTY,", u",CODE", u"  ,  ", u"USB\\VID_EMPTY,   "}) {
    SCOPED_TRACE(ToUtf8(stop));
    DeviceIdMap ids;
    EXPECT_EQ(Parse({Entry(u"USB\\VID_0001"), u"no comma", std::u16string(stop), Entry(u"USB\\VID_0002")}, ids),
              ParseEntriesResult::EmptyPart);
    EXPECT_EQ(AcceptedNames(ids), Names{u"USB\\VID_0001"});
  }
}

TEST_F(CatalogueTest, LongCodesAreSkippedNotOverrun) {
  // A 1016-byte plaintext is the longest whose code fits the 1024-byte decode
  // buffer; the next block size does not.
  const std::u16string longest(1015, u'A');
  const std::u16string tooLong(1016, u'A');
  DeviceIdMap ids;
  EXPECT_EQ(Parse({Entry(longest), Entry(tooLong), u"USB\\HUGE," + std::u16string(40000, u'Q')}, ids),
            ParseEntriesResult::Success);
  EXPECT_EQ(AcceptedNames(ids), Names{longest});
}

TEST(MatchTest, WildcardsLengthAndCase) {
  DeviceIdMap ids = {{u"USB\\VID_1234&PID_56XX", u""}, {u"HID\\VID_ABCD&PID_x0x0", u""}};
  struct Case {
    std::u16string_view Id;
    bool Matches;
  };
  const Case cases[] = {
      {u"USB\\VID_1234&PID_5601", true},
      {u"usb\\vid_1234&pid_56ab", true},
      {u"USB\\VID_1234&PID_56XX", true},
      {u"USB\\VID_1234&PID_5601&MI_00", false},  // a suffix changes the length
      {u"USB\\VID_1234&PID_560", false},
      {u"USB\\VID_1234&PID_5701", false},
      {u"USB\\VID_1234&PID_X601", false},  // X in the ID is no wildcard
      {u"HID\\VID_ABCD&PID_9070", true},   // a lower-case x in the pattern is one too
      {u"hid\\vid_abcd&pid_a0b0", true},
      {u"HID\\VID_ABCD&PID_9071", false},
      {u"USB\\VID_1234&PID_56\u00e9\u00e9", true},  // any one character
      {u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchDeviceId(ids, c.Id), c.Matches) << ToUtf8(c.Id);
  EXPECT_FALSE(MatchDeviceId({}, u"USB\\VID_1234&PID_5601"));
  // Only a-z are upper-cased: an e-acute in the ID does not become the pattern's capital.
  EXPECT_FALSE(MatchDeviceId({{u"USB\\\u00c9", u""}}, u"USB\\\u00e9"));
}

class LoadFromIniTest : public CatalogueTest {
 protected:
  void Write(std::u16string_view file, const std::u16string& text) {
    ASSERT_TRUE(machine->Platform().Files.WriteWholeFile(machine->ScratchFolder() + std::u16string(file),
                                                         test::EncodeUtf16Le(text)));
  }
  std::u16string Path(std::u16string_view file) { return machine->ScratchFolder() + std::u16string(file); }

  CDeviceIdMgr catalogue{machine->Platform()};
};

TEST_F(LoadFromIniTest, ResultsAndWhatStaysLoaded) {
  Write(u"good.cfg", u"[Install]\r\nA=1\r\n[USB_VID_PID]\r\nDevice1=" + Entry(u"USB\\VID_1234&PID_56XX") +
                         u"\r\nDevice2=" + Entry(u"USB\\VID_1234&PID_7700") + u"\r\nDevice1=ignored\r\n");
  Write(u"nokeys.cfg", u"[USB_VID_PID]\r\n; nothing\r\n");
  Write(u"empty.cfg", u"[USB_VID_PID]\r\n1=" + Entry(u"USB\\VID_0001") + u"\r\n2=USB\\VID_0002,\r\n3=" +
                          Entry(u"USB\\VID_0003") + u"\r\n");
  ASSERT_TRUE(machine->Platform().Files.WriteWholeFile(Path(u"bad.cfg"), {0xFF, 0xFE, 0, 0, 'A'}));

  ASSERT_EQ(catalogue.LoadFromIni(Path(u"good.cfg"), kDeviceIdSection), LoadFromIniResult::Success);
  // The repeated key gives its first value twice.
  EXPECT_EQ(catalogue.entries().size(), 3u);
  EXPECT_EQ(catalogue.entries()[2], catalogue.entries()[0]);
  EXPECT_EQ(AcceptedNames(catalogue.ids()),
            (Names{u"USB\\VID_1234&PID_56XX", u"USB\\VID_1234&PID_56XX", u"USB\\VID_1234&PID_7700"}));
  EXPECT_TRUE(catalogue.Match(u"usb\\vid_1234&pid_5642"));

  EXPECT_EQ(catalogue.LoadFromIni(Path(u"missing.cfg"), kDeviceIdSection), LoadFromIniResult::CannotLoad);
  EXPECT_TRUE(catalogue.Match(u"USB\\VID_1234&PID_5642"));  // unchanged
  EXPECT_EQ(catalogue.LoadFromIni(Path(u"bad.cfg"), kDeviceIdSection), LoadFromIniResult::CannotLoad);
  EXPECT_TRUE(catalogue.Match(u"USB\\VID_1234&PID_5642"));

  EXPECT_EQ(catalogue.LoadFromIni(Path(u"good.cfg"), u"usb_vid_pid"), LoadFromIniResult::NoSection);
  EXPECT_TRUE(catalogue.ids().empty());
  EXPECT_EQ(catalogue.LoadFromIni(Path(u"nokeys.cfg"), kDeviceIdSection), LoadFromIniResult::NoKeys);

  EXPECT_EQ(catalogue.LoadFromIni(Path(u"empty.cfg"), kDeviceIdSection), LoadFromIniResult::EmptyPart);
  EXPECT_EQ(AcceptedNames(catalogue.ids()), Names{u"USB\\VID_0001"});
  EXPECT_FALSE(catalogue.Match(u"USB\\VID_1234&PID_5642"));

  catalogue.Clear();
  EXPECT_TRUE(catalogue.entries().empty());
  EXPECT_TRUE(catalogue.ids().empty());
}

// How keys become entries: every key of the first section of that name, in file
// order, each giving the value of its first pair; then the walk over the entries
// with its stop at the first empty part.
TEST_F(LoadFromIniTest, KeysBecomeEntriesFirstPairWins) {
  const std::u16string e1 = Entry(u"USB\\VID_0001");
  const std::u16string e2 = Entry(u"USB\\VID_0002");
  const std::u16string e3 = Entry(u"USB\\VID_0003");
  const std::u16string stop = u"USB\\VID_00EC,";
  const std::u16string noComma = u"USB\\VID_NOCOMMA";
  const std::u16string head = u"[USB_VID_PID]\r\n";
  struct Case {
    const char* What;
    std::u16string File;
    int Result;
    Names entries;
    Names Accepted;
  };
  const Case cases[] = {
      {"a repeated key gives its first value each time",
       head + u"A=" + e1 + u"\r\nB=" + e2 + u"\r\nA=" + e3 + u"\r\nC=" + e1 + u"\r\nB=" + noComma + u"\r\n",
       LoadFromIniResult::Success, {e1, e2, e1, e1, e2},
       {u"USB\\VID_0001", u"USB\\VID_0001", u"USB\\VID_0001", u"USB\\VID_0002", u"USB\\VID_0002"}},
      {"keys differ by case and by a space before the equals sign",
       head + u"a=" + e1 + u"\r\nA=" + e2 + u"\r\nA =" + e3 + u"\r\na=" + e3 + u"\r\n", LoadFromIniResult::Success,
       {e1, e2, e3, e1}, {u"USB\\VID_0001", u"USB\\VID_0001", u"USB\\VID_0002", u"USB\\VID_0003"}},
      {"a repeated key whose first value has no comma is skipped each time",
       head + u"A=" + noComma + u"\r\nB=" + e1 + u"\r\nA=" + e2 + u"\r\n", LoadFromIniResult::Success,
       {noComma, e1, noComma}, {u"USB\\VID_0001"}},
      {"an empty value is an entry without a comma",
       head + u"A=\r\nB=" + e1 + u"\r\nA=" + e2 + u"\r\n", LoadFromIniResult::Success, {u"", e1, u""},
       {u"USB\\VID_0001"}},
      {"the first empty part stops the walk; every entry was still read",
       head + u"A=" + e1 + u"\r\nB=" + stop + u"\r\nC=" + e2 + u"\r\nB=" + e3 + u"\r\n",
       LoadFromIniResult::EmptyPart, {e1, stop, e2, stop}, {u"USB\\VID_0001"}},
      {"only the first section of the name is read",
       head + u"A=" + e1 + u"\r\n" + head + u"B=" + e2 + u"\r\nA=" + e3 + u"\r\n", LoadFromIniResult::Success, {e1},
       {u"USB\\VID_0001"}},
      {"keys of other sections do not mix in",
       u"[Other]\r\nA=" + e2 + u"\r\n" + head + u"A=" + e1 + u"\r\n[Other2]\r\nA=" + e3 + u"\r\n",
       LoadFromIniResult::Success, {e1}, {u"USB\\VID_0001"}},
      {"a first section without keys ends the load though a later one has them",
       head + u"; none\r\n" + head + u"A=" + e1 + u"\r\n", LoadFromIniResult::NoKeys, {}, {}},
      {"the section name is exact", u"[usb_vid_pid]\r\nA=" + e1 + u"\r\n", LoadFromIniResult::NoSection, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    Write(u"case.cfg", c.File);
    EXPECT_EQ(catalogue.LoadFromIni(Path(u"case.cfg"), kDeviceIdSection), c.Result);
    EXPECT_EQ(catalogue.entries(), c.entries);
    EXPECT_EQ(AcceptedNames(catalogue.ids()), c.Accepted);
  }
}

TEST_F(LoadFromIniTest, ManyKeysEachGiveTheirFirstValue) {
  // Enough keys, short and long, for any lookup structure to grow while the
  // section is read; the second half repeats the keys in reverse with other
  // values. The codes fail before any decryption, so only the entries count.
  constexpr int kKeys = 600;
  auto key = [](int n) { return (n % 2 ? u"K" : u"DeviceEntryWithALongName") + DecimalText(n); };
  auto value = [](int n, std::u16string_view pass) { return u"ID" + DecimalText(n) + u"," + std::u16string(pass); };
  std::u16string file = u"[USB_VID_PID]\r\n";
  Names expected;
  for (int n = 0; n < kKeys; ++n) {
    file += key(n) + u"=" + value(n, u"first") + u"\r\n";
    expected.push_back(value(n, u"first"));
  }
  for (int n = kKeys - 1; n >= 0; --n) {
    file += key(n) + u"=" + value(n, u"second") + u"\r\n";
    expected.push_back(value(n, u"first"));
  }
  Write(u"many.cfg", file);
  EXPECT_EQ(catalogue.LoadFromIni(Path(u"many.cfg"), kDeviceIdSection), LoadFromIniResult::Success);
  EXPECT_EQ(catalogue.entries(), expected);
  EXPECT_TRUE(catalogue.ids().empty());
}

// These run on the real registry under Wine too: groups go below the machine's
// scratch key, which lies under SOFTWARE like the real groups.
class RegistryGroupTest : public CatalogueTest {
 protected:
  void SetUp() override {
    const std::u16string scratch = machine->ScratchMachineKey();
    const auto slash = scratch.find(u'\\');
    ASSERT_NE(slash, std::u16string::npos);
    ASSERT_TRUE(EqualsNoCase(scratch.substr(0, slash + 1), kDeviceIdGroupParent));
    group = scratch.substr(slash + 1) + u"\\" + std::u16string(kUsbDeviceIdGroup);
    path = std::u16string(kDeviceIdGroupParent) + group;
  }
  std::unique_ptr<RegKey> CreateGroup(const std::vector<std::pair<std::u16string, std::u16string>>& values) {
    auto opened = registry().CreateKey(Hive::LocalMachine, path);
    EXPECT_EQ(opened.Result, RegResult::Success);
    for (const auto& [name, text] : values) {
      EXPECT_EQ(opened.Key->SetValue(name, RegValue::FromString(text)), RegResult::Success);
    }
    return std::move(opened.Key);
  }
  bool GroupExists() { return registry().OpenKey(Hive::LocalMachine, path).Result == RegResult::Success; }
  Registry& registry() { return machine->Platform().Registry; }

  std::u16string group;
  std::u16string path;
  CDeviceIdMgr catalogue{machine->Platform()};
};

TEST_F(RegistryGroupTest, ValuesAreReadUpToTheFirstGap) {
  CreateGroup({{u"1", Entry(u"USB\\VID_1234&PID_56XX")},
               {u"2", Entry(u"USB\\VID_1234&PID_7700")},
               {u"4", Entry(u"USB\\VID_4444")}});
  ASSERT_EQ(catalogue.LoadFromRegistry(group), LoadFromRegistryResult::Success);
  EXPECT_EQ(catalogue.entries().size(), 2u);
  EXPECT_EQ(AcceptedNames(catalogue.ids()), (Names{u"USB\\VID_1234&PID_56XX", u"USB\\VID_1234&PID_7700"}));
  EXPECT_TRUE(catalogue.Match(u"USB\\VID_1234&PID_5601"));

  DeleteRegistryGroup(registry(), group);
  EXPECT_FALSE(GroupExists());
}

TEST_F(RegistryGroupTest, DeleteRemovesValuesUpToTheGapThenTheKey) {
  auto key = CreateGroup({{u"1", u"a"}, {u"2", u"b"}, {u"4", u"d"}});
  key.reset();
  DeleteRegistryGroup(registry(), group);
  EXPECT_FALSE(GroupExists());
  DeleteRegistryGroup(registry(), group);  // a missing group is no error
  EXPECT_FALSE(GroupExists());
}

TEST_F(RegistryGroupTest, MissingGroupFailsAndLeavesAnEmptyKey) {
  catalogue.ParseEntries();
  ASSERT_FALSE(GroupExists());
  EXPECT_EQ(catalogue.LoadFromRegistry(group), LoadFromRegistryResult::Failed);
  ASSERT_TRUE(GroupExists());
  // The key is the 32-bit program's: in the 32-bit view of a 64-bit Windows.
  EXPECT_EQ(registry().OpenKey(Hive::LocalMachine, path, RegView::Force32).Result, RegResult::Success);
  if (machine->Is64BitWindows()) {
    EXPECT_NE(registry().OpenKey(Hive::LocalMachine, path, RegView::Force64).Result, RegResult::Success);
  }
  auto opened = registry().OpenKey(Hive::LocalMachine, path);
  std::u16string name;
  EXPECT_EQ(opened.Key->EnumValue(0, name), RegResult::NoMoreItems);
  opened.Key.reset();
  // Now that the key exists it loads, empty.
  EXPECT_EQ(catalogue.LoadFromRegistry(group), LoadFromRegistryResult::Success);
  EXPECT_TRUE(catalogue.ids().empty());
  DeleteRegistryGroup(registry(), group);
}

TEST_F(RegistryGroupTest, EmptyPartFailsAndOverlongValueEndsTheList) {
  CreateGroup({{u"1", Entry(u"USB\\VID_0001")}, {u"2", u"USB\\VID_0002 , "}, {u"3", Entry(u"USB\\VID_0003")}});
  EXPECT_EQ(catalogue.LoadFromRegistry(group), LoadFromRegistryResult::Failed);
  EXPECT_EQ(AcceptedNames(catalogue.ids()), Names{u"USB\\VID_0001"});

  // 1024 characters and the NUL do not fit the 2048-byte value buffer.
  CreateGroup({{u"2", std::u16string(1024, u'A')}});
  EXPECT_EQ(catalogue.LoadFromRegistry(group), LoadFromRegistryResult::Success);
  EXPECT_EQ(catalogue.entries().size(), 1u);
  CreateGroup({{u"2", std::u16string(1023, u'A')}});
  EXPECT_EQ(catalogue.LoadFromRegistry(group), LoadFromRegistryResult::Success);
  EXPECT_EQ(catalogue.entries().size(), 3u);
  DeleteRegistryGroup(registry(), group);
}

}  // namespace
}  // namespace tonvex::config
