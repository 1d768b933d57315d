/*
 * Checks how ReadInstallConfig fills an InstallConfig from the program path, the configuration
 * file beside it and the system's folders, and how ReadProfileString treats absent and overlong
 * values. A fixture test first writes keys or a whole file to configPath, or leaves it out, and
 * then calls Read. Read goes through a Platform whose environment is a recording wrapper, which
 * collects debug output, counts redirection switches and can replace a folder's answer. Expected
 * folders are asked from the machine's own environment, past that wrapper, so an override never
 * changes the expectation along with the result.
 */
#include <gtest/gtest.h>

#include "config/InstallConfig.h"
#include "config/tests/ConfigTestSupport.h"
#include "platform/Text.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::config {
namespace {

// Runs on the simulated machine and on Windows (Wine): expectations come from
// what the machine's own environment reports, not from fixed paths.
class InstallConfigTest : public testing::Test {
 protected:
  // Starts from a fresh record on each call, so nothing from an earlier read can hide a member
  // that this read left alone. The reader argument decides which keys are taken and whether debug
  // lines are written.
  InstallConfig Read(InstallConfigReader reader) {
    InstallConfig config;
    ReadInstallConfig(platform, programPath, kConfigFileName, config, reader);
    return config;
  }
  // Returns void because ASSERT_TRUE leaves the enclosing function with a plain return. A failed
  // write marks the test as failed but ends only this helper.
  void WriteKey(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
    ASSERT_TRUE(machine->Platform().Profile.WriteString(configPath, section, key, value));
  }
  // A failed query becomes an empty string. The parameter type is written with its namespace
  // because inside the class the plain name finds this method.
  std::u16string ShellFolder(tonvex::ShellFolder folder, bool create) {
    return machine->Platform().Environment.GetShellFolder(folder, create).value_or(u"");
  }

  // Declared first because the members below are initialised from it, in declaration order; it is
  // also destroyed last, after what was built on it.
  std::unique_ptr<tonvex::test::TestMachine> machine = tonvex::test::MakeTestMachine();
  // Takes the environment's place in the platform below, while the other services are the
  // machine's own.
  test::RecordingEnvironment environment{machine->Platform().Environment};
  Platform platform{environment, machine->Platform().Files, machine->Platform().Profile,
                    machine->Platform().Registry, machine->Platform().Crypto,
                    machine->Platform().Devices, machine->Platform().Hid, machine->Platform().Control,
                    machine->Platform().Windows, machine->Platform().Audio, machine->Platform().Services};
  // No test creates this file. The path matters for its two halves, which are expected back as
  // SourceAppFileName and SourceFolderFullPath.
  std::u16string programPath = machine->ScratchFolder() + u"TonvexRemove.exe";
  // Read passes just the file name, so the reader has to find the file in the program's folder,
  // which is where this path puts it.
  std::u16string configPath = machine->ScratchFolder() + std::u16string(kConfigFileName);
};

// With no key written, the names and titles must come out empty, while the program path and the
// system queries still fill the folder members.
TEST_F(InstallConfigTest, WithoutAFileOnlyTheFoldersAreFilled) {
  const InstallConfig config = Read(InstallConfigReader::Uninstaller);
  EXPECT_EQ(config.SourceAppFileName, u"TonvexRemove.exe");
  EXPECT_EQ(config.SourceFolderFullPath, machine->ScratchFolder());
  // Pointers into the one record let a single loop check the members that have no default.
  for (const std::u16string* member :
       {&config.LanguageFolderName, &config.SkinFolderName, &config.InstallAppTitle, &config.InstallIconFileName,
        &config.InstallFolderName, &config.ShortcutFolderName, &config.AppShortcutName, &config.UninstallAppTitle,
        &config.UninstallIconFileName, &config.UninstallShortcutName, &config.Publisher,
        &config.UninstallDisplayName, &config.APPFileName, &config.UninstallFileName,
        &config.UserManualShortcutName, &config.DeviceActiveIconFileName, &config.DeviceUnactiveIconFileName,
        &config.TrayIconRestorOn}) {
    EXPECT_EQ(*member, u"");
  }
  // The debug levels are the exception among the values from the file: for the uninstaller a
  // missing level reads as "0", not as empty text.
  EXPECT_EQ(config.ApplicationDebugLevel, u"0");
  EXPECT_EQ(config.ServiceDebugLevel, u"0");

  std::u16string programFiles = ShellFolder(ShellFolder::ProgramFiles, false);
  ASSERT_FALSE(programFiles.empty());
  // The separator is added only if the folder lacks one, so a path that already ends in a
  // backslash does not get a second one.
  if (programFiles.back() != u'\\') programFiles += u"\\";
  EXPECT_EQ(config.ProgramFilesFolder, programFiles);
  EXPECT_EQ(config.InstallFolderFullPath, programFiles + u"\\");
  const bool wow64 = machine->Platform().Environment.IsWow64();
  // A 32-bit process on 64-bit Windows is expected to get the x86 system folder, and otherwise the
  // ordinary one.
  EXPECT_EQ(config.SystemFolder, ShellFolder(wow64 ? ShellFolder::SystemX86 : ShellFolder::System, true) + u"\\");
  // The native folder is compared with the system directory query, not with a shell folder, so the
  // two members can differ under WOW64.
  EXPECT_EQ(config.NativeSystemFolder, machine->Platform().Environment.GetSystemDirectory(260) + u"\\");

  // Comparing the whole vector fixes the text, the order and the count: one uninstaller read
  // writes these two lines and no others.
  EXPECT_EQ(environment.DebugOutput,
            (std::vector<std::u16string>{u"##### SourceAppFileName = TonvexRemove.exe\n",
                                         u"##### SourceFolderFullPath = " + machine->ScratchFolder() + u"\n"}));
}

// The program folder's configuration as the package's installer leaves it:
// ANSI text with CRLF line ends, its sections in the installer's order, with
// the keys other readers take (region, hint, version, last profile, catalogue)
// among them, and one debug level left empty.
constexpr std::string_view kInstalledConfig =
    "[Install]\r\n"
    "InstallAppTitle=Tonvex Audio Panel\r\n"
    "InstallIconFileName=Tonvex.ico\r\n"
    "InstallFolderName=Tonvex Audio\r\n"
    "ShortcutFolderName=Tonvex USB Audio\r\n"
    "AppShortcutName=Tonvex Panel\r\n"
    "APPFileName=TonvexPanel.exe\r\n"
    "UserManualShortcutName=Tonvex User Manual\r\n"
    "[Uninstall]\r\n"
    "UninstallAppTitle=Tonvex Audio Uninstall\r\n"
    "UninstallIconFileName=TonvexRemove.ico\r\n"
    "UninstallShortcutName=Uninstall Tonvex Audio\r\n"
    "Publisher=Tonvex\r\n"
    "UninstallDisplayName=Tonvex USB Audio Driver\r\n"
    "UninstallFileName=TonvexRemove.exe\r\n"
    "[Language]\r\n"
    "LanguageFolderName=Language\r\n"
    "[Skin]\r\n"
    "SkinFolderName=Skin\r\n"
    "RegionCut=1\r\n"
    "[Application]\r\n"
    "DeviceActiveIconFileName=DeviceOn.ico\r\n"
    "DeviceUnactiveIconFileName=DeviceOff.ico\r\n"
    "TrayIconRestorOn=1\r\n"
    "[DebugLevel]\r\n"
    "Application=\r\n"
    "Service=3\r\n"
    "[TrayIconHint]\r\n"
    "HintName=Tonvex Audio\r\n"
    "[Version]\r\n"
    "OldVersion=0\r\n"
    "[LastINI]\r\n"
    "Path=\r\n"
    "[USB_VID_PID]\r\n"
    "Device1=USB\\VID_0D8C&PID_01XX,q1w2e3r4t5y6u7i8\r\n";

// One file is read once for each reader, and the table's last column tells which members the panel
// must leave empty.
TEST_F(InstallConfigTest, AnInstalledConfigurationFillsTheRecordAndThePanelSkipsTheUninstallersKeys) {
  // Written as raw bytes and not through WriteKey, so the encoding, the line ends and the section
  // order reach the reader just as given above.
  ASSERT_TRUE(machine->Platform().Files.WriteWholeFile(configPath, test::Bytes(kInstalledConfig)));
  const InstallConfig uninstaller = Read(InstallConfigReader::Uninstaller);
  const InstallConfig panel = Read(InstallConfigReader::Panel);

  struct Expected {
    // A pointer to member lets one row check the same field in both records.
    std::u16string InstallConfig::*Member;
    std::u16string_view Value;
    // When true, the panel's member must be empty. That holds for the debug levels too: the "0"
    // default belongs to the uninstaller's read alone.
    bool UninstallerOnly;
  };
  // The first row comes from programPath and not from the file. UninstallFileName has the same
  // text but is read from its key.
  const Expected expected[] = {
      {&InstallConfig::SourceAppFileName, u"TonvexRemove.exe", false},
      {&InstallConfig::LanguageFolderName, u"Language", false},
      {&InstallConfig::SkinFolderName, u"Skin", false},
      {&InstallConfig::InstallAppTitle, u"Tonvex Audio Panel", false},
      {&InstallConfig::InstallIconFileName, u"Tonvex.ico", false},
      {&InstallConfig::InstallFolderName, u"Tonvex Audio", false},
      {&InstallConfig::ShortcutFolderName, u"Tonvex USB Audio", false},
      {&InstallConfig::AppShortcutName, u"Tonvex Panel", false},
      {&InstallConfig::APPFileName, u"TonvexPanel.exe", false},
      {&InstallConfig::UninstallAppTitle, u"Tonvex Audio Uninstall", false},
      {&InstallConfig::UninstallIconFileName, u"TonvexRemove.ico", false},
      {&InstallConfig::UninstallShortcutName, u"Uninstall Tonvex Audio", false},
      {&InstallConfig::Publisher, u"Tonvex", false},
      {&InstallConfig::UninstallDisplayName, u"Tonvex USB Audio Driver", false},
      {&InstallConfig::UninstallFileName, u"TonvexRemove.exe", false},
      {&InstallConfig::UserManualShortcutName, u"Tonvex User Manual", true},
      {&InstallConfig::DeviceActiveIconFileName, u"DeviceOn.ico", true},
      {&InstallConfig::DeviceUnactiveIconFileName, u"DeviceOff.ico", true},
      {&InstallConfig::TrayIconRestorOn, u"1", true},
      {&InstallConfig::ApplicationDebugLevel, u"0", true},  // left empty by the installer
      {&InstallConfig::ServiceDebugLevel, u"3", true},
  };
  for (const Expected& e : expected) {
    const std::u16string value(e.Value);
    // All rows fail at the same two lines, so the trace adds the expected value to tell them
    // apart.
    SCOPED_TRACE(ToUtf8(value));
    EXPECT_EQ(uninstaller.*e.Member, value);
    EXPECT_EQ(panel.*e.Member, e.UninstallerOnly ? u"" : value);
  }
  // With a folder name present there is one backslash on each side of it, unlike the doubled one
  // that an empty name gives.
  EXPECT_EQ(uninstaller.InstallFolderFullPath, uninstaller.ProgramFilesFolder + u"Tonvex Audio\\");
  // InstallFolderName is taken by both readers, so the path built from it must not depend on which
  // one asked.
  EXPECT_EQ(panel.InstallFolderFullPath, uninstaller.InstallFolderFullPath);
  // The panel writes nothing to the debugger.
  EXPECT_EQ(environment.DebugOutput.size(), 2u);
}

// Folder names end up in paths, so one that could lead elsewhere is dropped and treated as if the
// key were absent. Titles are not held to this.
TEST_F(InstallConfigTest, ANameThatIsNoSinglePathComponentReadsAsMissing) {
  // Two dots contain no separator but still name the parent folder, so looking for backslashes
  // alone would let this through.
  WriteKey(u"Install", u"InstallFolderName", u"..");
  WriteKey(u"Skin", u"SkinFolderName", u"..\\..\\Windows");
  // An absolute path would replace the folder it is joined to, and here it brings both a drive
  // colon and a backslash.
  WriteKey(u"Language", u"LanguageFolderName", u"C:\\Windows");
  // A space is allowed in a component, so this name must survive unchanged.
  WriteKey(u"Install", u"APPFileName", u"Tonvex Panel");
  WriteKey(u"Install", u"InstallAppTitle", u"A/B: titles are no paths");
  const InstallConfig config = Read(InstallConfigReader::Uninstaller);
  EXPECT_EQ(config.InstallFolderName, u"");
  // The refused name leaves the same doubled backslash as a missing key does.
  EXPECT_EQ(config.InstallFolderFullPath, config.ProgramFilesFolder + u"\\");
  EXPECT_EQ(config.SkinFolderName, u"");
  EXPECT_EQ(config.LanguageFolderName, u"");
  EXPECT_EQ(config.APPFileName, u"Tonvex Panel");
  EXPECT_EQ(config.InstallAppTitle, u"A/B: titles are no paths");
}

TEST_F(InstallConfigTest, ProgramFilesGetsOneBackslashAndAFailedQueryOnlyThat) {
  WriteKey(u"Install", u"InstallFolderName", u"Tonvex Audio");
  environment.FolderOverrides[ShellFolder::ProgramFiles] = u"C:\\Apps\\";
  InstallConfig config = Read(InstallConfigReader::Panel);
  EXPECT_EQ(config.ProgramFilesFolder, u"C:\\Apps\\");
  EXPECT_EQ(config.InstallFolderFullPath, u"C:\\Apps\\Tonvex Audio\\");

  // An empty optional makes the query fail. Both system folders are overridden because which one
  // is asked for depends on whether the process runs under WOW64.
  environment.FolderOverrides[ShellFolder::ProgramFiles] = std::nullopt;
  environment.FolderOverrides[ShellFolder::SystemX86] = std::nullopt;
  environment.FolderOverrides[ShellFolder::System] = std::nullopt;
  config = Read(InstallConfigReader::Panel);
  // A failed query counts as an empty folder, to which the usual separator is still added, leaving
  // a lone backslash.
  EXPECT_EQ(config.ProgramFilesFolder, u"\\");
  EXPECT_EQ(config.InstallFolderFullPath, u"\\Tonvex Audio\\");
  EXPECT_EQ(config.SystemFolder, u"\\");
}

// Only the ends of the paths are compared with fixed text, since the drive and the Windows folder
// may differ between machines.
TEST_F(InstallConfigTest, On64BitWindowsTheSystemFolderIsThe32BitOne) {
  if (!machine->Is64BitWindows()) GTEST_SKIP() << "a 32-bit Windows has one system folder";
  const InstallConfig config = Read(InstallConfigReader::Panel);
  const std::u16string tail = u"\\SysWOW64\\";
  // Guards the subtraction below: with a shorter path the unsigned difference would wrap and
  // substr would throw instead of reporting a failed check.
  ASSERT_GT(config.SystemFolder.size(), tail.size());
  // Case is ignored because Windows paths are not case-sensitive and the spelling of the folder
  // may vary.
  EXPECT_TRUE(EqualsNoCase(config.SystemFolder.substr(config.SystemFolder.size() - tail.size()), tail))
      << ToUtf8(config.SystemFolder);
  const std::u16string nativeTail = u"\\system32\\";
  ASSERT_GT(config.NativeSystemFolder.size(), nativeTail.size());
  EXPECT_TRUE(
      EqualsNoCase(config.NativeSystemFolder.substr(config.NativeSystemFolder.size() - nativeTail.size()), nativeTail))
      << ToUtf8(config.NativeSystemFolder);
  // Redirection was switched off for the native folder and is on again.
  EXPECT_EQ(environment.RedirectionsDisabled, 1);
  // The two counts have to agree, as each switch-off needs its own revert.
  EXPECT_EQ(environment.RedirectionsReverted, 1);
  // Both live beside each other in the Windows folder.
  EXPECT_TRUE(EqualsNoCase(config.SystemFolder.substr(0, config.SystemFolder.size() - tail.size()),
                           config.NativeSystemFolder.substr(0, config.NativeSystemFolder.size() - nativeTail.size())));
}

// Needs no InstallConfig, so it builds its own machine instead of using the fixture.
TEST(ReadProfileStringTest, EmptyOrMissingLeavesTheOutput) {
  auto machine = tonvex::test::MakeTestMachine();
  // A reference into the machine, so it is valid only while the local machine above lives.
  Profile& profile = machine->Platform().Profile;
  const std::u16string path = machine->ScratchFolder() + u"AudioConfig.cfg";
  ASSERT_TRUE(profile.WriteString(path, u"Install", u"Title", u"Tonvex"));
  ASSERT_TRUE(profile.WriteString(path, u"Install", u"Empty", u""));
  // Longer than a single read returns, to show what happens to the excess.
  ASSERT_TRUE(profile.WriteString(path, u"Install", u"Long", std::u16string(1500, u'L')));

  // A known starting text, so that a read which clears or overwrites the output is noticed.
  std::u16string out = u"before";
  // An empty value, a missing key and a missing file all give the same result, so a caller cannot
  // tell them apart.
  EXPECT_EQ(ReadProfileString(profile, path, u"Install", u"Empty", out), ReadProfileStringResult::Empty);
  EXPECT_EQ(ReadProfileString(profile, path, u"Install", u"Missing", out), ReadProfileStringResult::Empty);
  EXPECT_EQ(ReadProfileString(profile, path + u".none", u"Install", u"Title", out), ReadProfileStringResult::Empty);
  // One check after the three reads is enough, since none of them may touch the output.
  EXPECT_EQ(out, u"before");
  // Section and key are stored with capitals and asked for in lower case: lookup ignores case.
  EXPECT_EQ(ReadProfileString(profile, path, u"install", u"title", out), ReadProfileStringResult::Success);
  EXPECT_EQ(out, u"Tonvex");
  EXPECT_EQ(ReadProfileString(profile, path, u"Install", u"Long", out), ReadProfileStringResult::Success);
  // The cut is not reported: of 1500 characters the first 1023 come back, and the result is still
  // Success.
  EXPECT_EQ(out, std::u16string(1023, u'L'));
}

}  // namespace
}  // namespace tonvex::config
