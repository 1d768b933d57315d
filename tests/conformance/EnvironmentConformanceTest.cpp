// What a 32-bit program learns about the Windows it runs on: folders, variables,
// WOW64 and its file-system redirection.

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/Text.h"
#include "tests/conformance/ConformanceHelpers.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::test {
namespace {

// Each test gets a machine of its own, and the references handed out by the accessors are used
// only while that machine lives. Folder and Variable turn a missing answer into "?", which matches
// no expected path, so the comparison fails with a readable message instead of an exception from
// an empty optional.
class EnvironmentConformance : public ::testing::Test {
 protected:
  void SetUp() override { machine_ = MakeTestMachine(); }
  Environment& environment() { return machine_->Platform().Environment; }
  Files& files() { return machine_->Platform().Files; }
  // The false asks for the path only, without creating the folder.
  std::u16string Folder(ShellFolder folder) { return environment().GetShellFolder(folder, false).value_or(u"?"); }
  std::u16string Variable(std::u16string_view name) { return environment().GetVariable(name).value_or(u"?"); }

  std::unique_ptr<TestMachine> machine_;
};

bool StartsWithNoCase(std::u16string_view text, std::u16string_view start) {
  // The size test must come first: it keeps the comparison from running on a text shorter than the
  // start.
  return text.size() >= start.size() && EqualsNoCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::u16string_view text, std::u16string_view end) {
  // Here the size test also keeps the subtraction from wrapping around to a huge offset, for which
  // substr would throw.
  return text.size() >= end.size() && EqualsNoCase(text.substr(text.size() - end.size()), end);
}

// A macro, so that a failure is reported at the test's own line; EXPECT_PRED2 prints both paths.
// Case is ignored because Windows may spell system32 or System32.
#define EXPECT_PATH(actual, expected) EXPECT_PRED2(EqualsNoCase, actual, expected)

TEST_F(EnvironmentConformance, ShellFoldersOfTheRunningWindows) {
  const bool windows64 = machine_->Is64BitWindows();
  // The process is 32-bit, so it runs under WOW64 exactly when Windows is 64-bit.
  EXPECT_EQ(environment().IsWow64(), windows64);
  EXPECT_PATH(Folder(ShellFolder::ProgramFiles), windows64 ? u"C:\\Program Files (x86)" : u"C:\\Program Files");
  EXPECT_PATH(Folder(ShellFolder::System), u"C:\\Windows\\system32");
  // System keeps the name system32 even for a 32-bit process; only SystemX86 names the folder that
  // redirection really leads to.
  EXPECT_PATH(Folder(ShellFolder::SystemX86), windows64 ? u"C:\\Windows\\SysWOW64" : u"C:\\Windows\\system32");
  EXPECT_PATH(Folder(ShellFolder::CommonAppData), u"C:\\ProgramData");
  EXPECT_PATH(Folder(ShellFolder::CommonPrograms), u"C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs");
  EXPECT_PATH(Folder(ShellFolder::AppData), Variable(u"APPDATA"));
  EXPECT_TRUE(EndsWithNoCase(Folder(ShellFolder::AppData), u"\\AppData\\Roaming"));
  EXPECT_TRUE(StartsWithNoCase(Folder(ShellFolder::AppData), Variable(u"USERPROFILE") + u"\\"));

  // With true the folder is created if absent, so it must exist afterwards.
  const auto created = environment().GetShellFolder(ShellFolder::CommonPrograms, true);
  ASSERT_TRUE(created.has_value());
  EXPECT_TRUE(files().IsFolder(*created));
}

TEST_F(EnvironmentConformance, SystemDirectoryNeedsRoomForItsNul) {
  const auto system = environment().GetSystemDirectory(260);
  EXPECT_PATH(system, u"C:\\Windows\\system32");
  // The path has 19 characters, so a buffer of 20 holds it with its terminator. With 19 the answer
  // is empty, not a shortened path.
  EXPECT_EQ(environment().GetSystemDirectory(static_cast<uint32_t>(system.size()) + 1), system);
  EXPECT_EQ(environment().GetSystemDirectory(static_cast<uint32_t>(system.size())), u"");
}

TEST_F(EnvironmentConformance, VariablesOfA32BitProcess) {
  const bool windows64 = machine_->Is64BitWindows();
  EXPECT_PATH(Variable(u"ProgramFiles"), Folder(ShellFolder::ProgramFiles));
  // Variable names are looked up without regard to case.
  EXPECT_PATH(Variable(u"programfiles"), Folder(ShellFolder::ProgramFiles));
  if (windows64) {
    EXPECT_PATH(Variable(u"ProgramW6432"), u"C:\\Program Files");
    EXPECT_PATH(Variable(u"ProgramFiles(x86)"), u"C:\\Program Files (x86)");
  } else {
    // ProgramW6432 exists only on 64-bit Windows, so its absence is checked as well.
    EXPECT_FALSE(environment().GetVariable(u"ProgramW6432").has_value());
  }
  EXPECT_PATH(Variable(u"SystemRoot"), u"C:\\Windows");
  EXPECT_PATH(Variable(u"windir"), u"C:\\Windows");
  EXPECT_FALSE(environment().GetVariable(u"TONVEX_NO_SUCH_VARIABLE").has_value());

  const auto temp = environment().GetTempFolder();
  ASSERT_FALSE(temp.empty());
  // The closing backslash lets callers append a file name directly.
  EXPECT_EQ(temp.back(), u'\\');
  EXPECT_TRUE(files().IsFolder(temp));
}

TEST_F(EnvironmentConformance, ProgramAndVersion) {
  const auto path = environment().ProgramPath();
  EXPECT_TRUE(EndsWithNoCase(path, u".exe"));
  const auto name = path.substr(path.rfind(u'\\') + 1);
  // Both sides are upper-cased, since the command line may spell the program's name in another
  // case than its path does.
  EXPECT_NE(ToUpper(environment().CommandLine()).find(ToUpper(name)), std::u16string::npos);
  EXPECT_GE(environment().GetOsVersion().Major, 6u);
  const uint32_t before = environment().TickCount();
  // Equal values pass, because both calls can fall within one tick.
  EXPECT_GE(environment().TickCount(), before);
}

// Both forms of the version query answer, alike, with the NT platform; an
// unmarked program is told no more than 6.2, never less than the real 6.x.
TEST_F(EnvironmentConformance, VersionQueryAnswersInBothForms) {
  const auto extended = environment().QueryVersion(VersionStructure::Extended);
  const auto basic = environment().QueryVersion(VersionStructure::Basic);
  ASSERT_TRUE(extended.has_value());
  ASSERT_TRUE(basic.has_value());
  EXPECT_EQ(*extended, *basic);
  EXPECT_EQ(extended->PlatformId, OsPlatform::WindowsNt);
  EXPECT_EQ(extended->Major, 6u);
  const OsVersion real = environment().GetOsVersion();
  if (real.Major == 6) {
    // A real 6.3 is reported as 6.2, while 6.1 stays 6.1. Where the real major version is above 6,
    // the minor number is not compared.
    EXPECT_EQ(extended->Minor, std::min(real.Minor, 2u));
  }
}

// System32 named by a 32-bit program is SysWOW64 while redirection is on.
TEST_F(EnvironmentConformance, System32IsSysWow64UntilRedirectionIsOff) {
  FsRedirectionState old;
  if (!machine_->Is64BitWindows()) {
    // A 32-bit Windows has no redirection to switch off, so the call must fail and the rest does
    // not apply.
    EXPECT_FALSE(environment().DisableFsRedirection(old));
    return;
  }
  // Named after the scratch folder, which is this machine's alone.
  std::u16string scratch = machine_->ScratchFolder();
  scratch.pop_back();
  const std::u16string name = scratch.substr(scratch.rfind(u'\\')) + u".tmp";
  const std::u16string inWow64 = u"C:\\Windows\\SysWOW64" + name;
  const std::u16string inSystem32 = u"C:\\Windows\\System32" + name;

  // Redirection must be off before the checks below: only then does System32 mean the real folder,
  // where the file written to SysWOW64 is absent.
  ASSERT_TRUE(environment().DisableFsRedirection(old));
  files().DeleteFile(inWow64);  // a leftover of a run that did not end
  ASSERT_TRUE(files().WriteWholeFile(inWow64, Bytes("wow64")));
  EXPECT_FALSE(files().Exists(inSystem32));
  // The switch is this thread's own: another one is still redirected.
  bool otherThreadRedirected = false;
  // Joining at once ends the thread before the flag is read and before redirection is turned back
  // on.
  std::thread([&] { otherThreadRedirected = files().Exists(inSystem32); }).join();
  EXPECT_TRUE(otherThreadRedirected);
  ASSERT_TRUE(environment().RevertFsRedirection(old));

  // The same name now leads to SysWOW64, so the file appears, and deleting it through System32
  // removes the one in SysWOW64.
  EXPECT_TRUE(files().Exists(inSystem32));
  EXPECT_EQ(files().ReadWholeFile(inSystem32), Bytes("wow64"));
  EXPECT_TRUE(files().DeleteFile(inSystem32));
  EXPECT_FALSE(files().Exists(inWow64));
}

// Sysnative reaches the real System32 while redirection is on.
TEST_F(EnvironmentConformance, SysnativeIsTheRealSystem32) {
  if (!machine_->Is64BitWindows()) return;
  std::u16string scratch = machine_->ScratchFolder();
  scratch.pop_back();
  const std::u16string name = scratch.substr(scratch.rfind(u'\\')) + u"-native.tmp";
  FsRedirectionState old;
  ASSERT_TRUE(environment().DisableFsRedirection(old));
  // Written while redirection is off, so the file lands in the real System32 and not in SysWOW64.
  ASSERT_TRUE(files().WriteWholeFile(u"C:\\Windows\\System32" + name, Bytes("native")));
  ASSERT_TRUE(environment().RevertFsRedirection(old));

  EXPECT_TRUE(files().IsFolder(u"C:\\Windows\\Sysnative"));
  EXPECT_EQ(files().ReadWholeFile(u"C:\\Windows\\Sysnative" + name), Bytes("native"));
  // The plain name is redirected to SysWOW64, where this file was never written.
  EXPECT_FALSE(files().Exists(u"C:\\Windows\\System32" + name));
  // Cleaning up needs the Sysnative name too, as redirection is on again.
  EXPECT_TRUE(files().DeleteFile(u"C:\\Windows\\Sysnative" + name));
}

}  // namespace
}  // namespace tonvex::test
