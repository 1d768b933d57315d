/*
 * Runs the catalogue tool in-process and judges its exit code, its printed text and the bytes it
 * hands over for the .reg file. The fixture's Run gathers these in a ToolRun, so no file is
 * written for --reg. Two tests go further than the text: one loads the printed section with
 * CDeviceIdMgr, the other stores printed entries in registry groups and has the tool check and
 * then delete them. MakeRegFile is also tested directly, byte for byte.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "config/DeviceIdGroups.h"
#include "config/DeviceIdMgr.h"
#include "platform/Text.h"
#include "tests/machine/TestMachine.h"
#include "tools/catalogue/CatalogueTool.h"
#include "tools/catalogue/RegFile.h"

namespace tonvex::tools {
namespace {

// Result starts at -1, which is none of the tool's exit codes. RegFile stays empty when the tool
// writes no file.
struct ToolRun {
  int Result = -1;
  std::string Out;
  std::string Err;
  std::vector<uint8_t> RegFile;
};

class CatalogueToolTest : public testing::Test {
 protected:
  ToolRun Run(const std::vector<std::u16string>& args) {
    ToolRun run;
    std::ostringstream out;
    std::ostringstream err;
    // The callback drops the path, keeps the bytes and reports success, so a name such as out.reg
    // never reaches the disk.
    run.Result = RunCatalogueTool(machine->Platform(), args, out, err,
                                  [&run](const std::u16string&, const std::vector<uint8_t>& bytes) {
                                    run.RegFile = bytes;
                                    return true;
                                  });
    run.Out = out.str();
    run.Err = err.str();
    return run;
  }
  // The scratch key below SOFTWARE, as --below takes it.
  std::u16string Below() {
    const std::u16string key = machine->ScratchMachineKey();
    return key.substr(key.find(u'\\') + 1);
  }

  // Google Test builds a new fixture object for each test, so this member is created anew each
  // time.
  std::unique_ptr<tonvex::test::TestMachine> machine = tonvex::test::MakeTestMachine();
};

TEST_F(CatalogueToolTest, PrintedSectionIsAcceptedByThePanel) {
  const ToolRun run = Run({u"USB\\VID_1234&PID_56XX", u"USB\\VID_1234&PID_7700&MI_00"});
  ASSERT_EQ(run.Result, CatalogueToolResult::Success) << run.Err;
  EXPECT_TRUE(run.Out.starts_with("[USB_VID_PID]\n1=USB\\VID_1234&PID_56XX,")) << run.Out;

  const std::u16string path = machine->ScratchFolder() + u"AudioConfig.cfg";
  // The printed text is stored unchanged as a configuration file, so the load below fails if the
  // tool's format or codes drift from what the reader accepts.
  ASSERT_TRUE(machine->Platform().Files.WriteWholeFile(path, {run.Out.begin(), run.Out.end()}));
  config::CDeviceIdMgr catalogue(machine->Platform());
  ASSERT_EQ(catalogue.LoadFromIni(path, config::kDeviceIdSection), config::LoadFromIniResult::Success);
  EXPECT_EQ(catalogue.ids().size(), 2u);
  // The lower-case ID ending in 5601 has to match the pattern ending in 56XX: each X stands for
  // one character, and case is ignored.
  EXPECT_TRUE(catalogue.Match(u"usb\\vid_1234&pid_5601"));
  EXPECT_TRUE(catalogue.Match(u"USB\\VID_1234&PID_7700&MI_00"));
}

TEST_F(CatalogueToolTest, RegFileInBothFormats) {
  // The name holds both characters that need escaping: USB\VID_1"2 has to come out as
  // USB\\VID_1\"2.
  const CatalogueEntry entry{u"USB\\VID_1\"2", u"QUJD"};
  // The repeated entry shows that values are numbered by position and duplicates are kept. The
  // empty group still gets its delete and create lines.
  const std::vector<RegGroup> groups = {{u"SOFTWARE\\WOW6432Node\\ORV USB DeviceId Group", {entry, entry}},
                                        {u"SOFTWARE\\WOW6432Node\\ORV HID DeviceId Group", {}}};
  const std::string body =
      "\r\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\ORV USB DeviceId Group]\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\ORV USB DeviceId Group]\r\n"
      "\"1\"=\"USB\\\\VID_1\\\"2,QUJD\"\r\n"
      "\"2\"=\"USB\\\\VID_1\\\"2,QUJD\"\r\n"
      "\r\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\ORV HID DeviceId Group]\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\ORV HID DeviceId Group]\r\n"
      "\r\n";
  const std::string regedit4 = "REGEDIT4\r\n" + body;
  EXPECT_EQ(MakeRegFile(groups, RegFileFormat::Regedit4), std::vector<uint8_t>(regedit4.begin(), regedit4.end()));

  const std::string version5 = "Windows Registry Editor Version 5.00\r\n" + body;
  std::vector<uint8_t> utf16 = {0xFF, 0xFE};
  // The expected text is pure ASCII, so each UTF-16LE unit is the character's byte followed by a
  // zero.
  for (char c : version5) {
    utf16.push_back(static_cast<uint8_t>(c));
    utf16.push_back(0);
  }
  EXPECT_EQ(MakeRegFile(groups, RegFileFormat::Version5), utf16);
}

TEST_F(CatalogueToolTest, ViewAndFormatOptionsNameTheKeys) {
  // Patterns before --hid belong to the USB group, those after it to the HID group. Without
  // --view, the keys lie below WOW6432Node.
  ToolRun run = Run({u"USB\\VID_1234", u"--hid", u"HID\\VID_1234", u"--reg", u"out.reg", u"--regedit4"});
  ASSERT_EQ(run.Result, CatalogueToolResult::Success) << run.Err;
  std::string text(run.RegFile.begin(), run.RegFile.end());
  EXPECT_TRUE(text.starts_with("REGEDIT4\r\n"));
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\ORV USB DeviceId Group]\r\n\"1\"=\"USB\\\\VID_1234,"),
            std::string::npos);
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\ORV HID DeviceId Group]\r\n\"1\"=\"HID\\\\VID_1234,"),
            std::string::npos);

  run = Run({u"USB\\VID_1234", u"--reg", u"out.reg", u"--regedit4", u"--view", u"native", u"--below", u"Test\\Cat"});
  ASSERT_EQ(run.Result, CatalogueToolResult::Success) << run.Err;
  text.assign(run.RegFile.begin(), run.RegFile.end());
  EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\Cat\\ORV USB DeviceId Group]"), std::string::npos);
  // The native view has to leave WOW6432Node out of the whole file, delete lines included.
  EXPECT_EQ(text.find("WOW6432Node"), std::string::npos);
}

TEST_F(CatalogueToolTest, RefusesPatternsTheProgramsCouldNotReadBack) {
  const std::u16string refused[] = {
      u"USB\\VID_12,34",               // the comma would end the name
      u" USB\\VID_1234",               // outer spaces are trimmed on reading
      u"USB\\VID_\u00e9",              // not ASCII
      u"USB\\VID\t1",                  // control character
      std::u16string(500, u'A'),       // too long for a registry value of the group
  };
  for (const auto& pattern : refused) {
    // A valid pattern comes first, so the empty output shows that nothing is printed when a later
    // pattern is refused.
    const ToolRun run = Run({u"USB\\VID_GOOD", pattern});
    EXPECT_EQ(run.Result, CatalogueToolResult::Failed) << ToUtf8(pattern);
    EXPECT_TRUE(run.Out.empty());
    EXPECT_FALSE(run.Err.empty());
  }
  // In order: no arguments, --hid without a pattern, an unknown view, an unknown option, --reg
  // without a pattern, and a --below path that starts with a backslash.
  for (const auto& args : std::vector<std::vector<std::u16string>>{
           {}, {u"--hid"}, {u"--view", u"64", u"A"}, {u"--bogus", u"A"}, {u"--reg", u"x.reg"}, {u"--below", u"\\A", u"B"}}) {
    EXPECT_EQ(Run(args).Result, CatalogueToolResult::BadArguments);
  }
}

TEST_F(CatalogueToolTest, CheckAndDeleteTheGroupsOfThisMachine) {
  const std::u16string below = Below();
  // The groups do not exist yet, so the check has to fail and say so.
  ToolRun run = Run({u"--check", u"--below", below});
  EXPECT_EQ(run.Result, CatalogueToolResult::Failed);
  EXPECT_NE(run.Out.find("missing"), std::string::npos);
  // Checking does not create the groups the way the uninstaller's load does.
  const std::u16string usbPath = u"SOFTWARE\\" + below + u"\\" + std::u16string(config::kUsbDeviceIdGroup);
  const std::u16string hidPath = u"SOFTWARE\\" + below + u"\\" + std::u16string(config::kHidDeviceIdGroup);
  Registry& registry = machine->Platform().Registry;
  EXPECT_NE(registry.OpenKey(Hive::LocalMachine, usbPath).Result, RegResult::Success);

  // Groups as the tool prints them for the section, written as an installer would.
  run = Run({u"USB\\VID_1234&PID_56XX", u"HID\\VID_1234&PID_56XX&MI_03"});
  ASSERT_EQ(run.Result, CatalogueToolResult::Success);
  std::vector<std::u16string> entries;
  std::istringstream lines(run.Out);
  for (std::string line; std::getline(lines, line);) {
    // The two characters cut off are the value name and the equals sign; the rest is the pattern
    // with its code, as a registry value holds it.
    if (line.starts_with("1=") || line.starts_with("2=")) entries.push_back(FromUtf8(line.substr(2)));
  }
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& path : {usbPath, hidPath}) {
    auto key = registry.CreateKey(Hive::LocalMachine, path);
    ASSERT_EQ(key.Result, RegResult::Success);
    // Numbering starts at 1 in each group, so the HID entry, printed as 2 in the section, is
    // stored as "1" here.
    key.Key->SetValue(u"1", RegValue::FromString(path == usbPath ? entries[0] : entries[1]));
  }
  run = Run({u"--check", u"--below", below});
  EXPECT_EQ(run.Result, CatalogueToolResult::Success) << run.Out;
  // The check lists the patterns it read back, indented by two spaces.
  EXPECT_NE(run.Out.find("  USB\\VID_1234&PID_56XX\n"), std::string::npos) << run.Out;
  EXPECT_NE(run.Out.find("  HID\\VID_1234&PID_56XX&MI_03\n"), std::string::npos) << run.Out;

  // Success alone would not prove the deletion, so both keys are opened again below and have to be
  // gone.
  EXPECT_EQ(Run({u"--delete", u"--below", below}).Result, CatalogueToolResult::Success);
  EXPECT_NE(registry.OpenKey(Hive::LocalMachine, usbPath).Result, RegResult::Success);
  EXPECT_NE(registry.OpenKey(Hive::LocalMachine, hidPath).Result, RegResult::Success);
}

}  // namespace
}  // namespace tonvex::tools
