// The simulated machine's own promises to tests: its options, its clock and
// witnesses, the drive mapping, and its fault injection.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "platform/Text.h"
#include "platform/sim/SimMachine.h"

namespace tonvex::sim {
namespace {

// No terminator is copied, so Bytes("32") is two bytes long.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

TEST(SimMachinePaths, WindowsPathRules) {
  // Relative paths start from this folder, and so does a bare C:, because the drive is the same.
  // D:Data names another drive and starts at that drive's root instead.
  const WindowsPath current{u'C', {u"Program Files (x86)", u"Tonvex"}};
  // Slashes turn into backslashes, doubled and trailing ones go, and the drive letter becomes
  // upper case while names keep their case: c:/windows//system32/ gives C:\windows\system32.
  struct Case {
    // Going up stops at the root, so C:\..\..\Windows is C:\Windows. Dots and spaces at the end of
    // a name are dropped, in the middle of a path as well as at its end: "name. . ." becomes
    // "name".
    const char16_t* Path;
    const char16_t* Expected;  // null: refused
  } const cases[] = {
      {u"C:\\Windows\\System32", u"C:\\Windows\\System32"},
      {u"c:/windows//system32/", u"C:\\windows\\system32"},
      {u"\\\\?\\C:\\Long\\Name", u"C:\\Long\\Name"},
      {u"AudioConfig.cfg", u"C:\\Program Files (x86)\\Tonvex\\AudioConfig.cfg"},
      {u".\\Skin\\..\\Language", u"C:\\Program Files (x86)\\Tonvex\\Language"},
      {u"\\Users", u"C:\\Users"},
      {u"C:", u"C:\\Program Files (x86)\\Tonvex"},
      {u"D:Data", u"D:\\Data"},
      {u"C:\\..\\..\\Windows", u"C:\\Windows"},
      {u"C:\\name. . .\\file.txt.", u"C:\\name\\file.txt"},
      {u"", nullptr},
      {u"\\\\server\\share", nullptr},
      {u"C:\\a|b", nullptr},
      {u"C:\\what?", nullptr},
      {u"C:\\x\\C:\\y", nullptr},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseWindowsPath(c.Path, current);
    // Empty paths, network shares, characters that Windows forbids in names and a second drive
    // colon give no path at all; nothing is repaired or cut away to make them fit.
    if (!c.Expected) {
      EXPECT_FALSE(parsed.has_value()) << ToUtf8(c.Path);
      continue;
    }
    ASSERT_TRUE(parsed.has_value()) << ToUtf8(c.Path);
    EXPECT_EQ(parsed->Text(), c.Expected) << ToUtf8(c.Path);
  }
}

TEST(SimMachineClock, SleepAndBeepAdvanceTheClockTickCountReadsIt) {
  SimMachine machine;
  auto& environment = machine.Platform().Environment;
  EXPECT_EQ(environment.TickCount(), 0u);
  // The three steps add up to 125: 20 slept, 5 advanced from outside and 100 for the beep, which
  // takes its own length because the Windows call returns only when the sound has ended.
  environment.Sleep(20);
  machine.AdvanceClock(5);
  environment.Beep(440, 100);
  EXPECT_EQ(environment.TickCount(), 125u);
  ASSERT_EQ(machine.Beeps().size(), 1u);
  EXPECT_EQ(machine.Beeps()[0].Frequency, 440u);
  EXPECT_EQ(machine.Beeps()[0].Milliseconds, 100u);

  machine.AdvanceClock(0x100000000ull);  // GetTickCount wraps after 2^32 ms
  EXPECT_EQ(environment.TickCount(), 125u);
  // The clock behind the tick count is wider than 32 bits and keeps the full sum, so only the
  // program's view wraps.
  EXPECT_EQ(machine.Clock().Now(), 0x100000000ull + 125);
}

TEST(SimMachineDebugOutput, KeepsEachCallAndItsLines) {
  SimMachine machine;
  auto& environment = machine.Platform().Environment;
  environment.OutputDebugString(u"==> TMainForm::FormCreate\n");
  environment.OutputDebugString(u"ServiceName = ");
  environment.OutputDebugString(u"AudioDeviceService\nlast");
  EXPECT_EQ(machine.DebugOutput().size(), 3u);
  // The texts of the calls are joined before they are split at line breaks. The second call has no
  // line break, so the start of the third one completes its line; the final piece counts as a line
  // although nothing ends it.
  EXPECT_EQ(machine.DebugLines(),
            (std::vector<std::u16string>{u"==> TMainForm::FormCreate", u"ServiceName = AudioDeviceService", u"last"}));
}

TEST(SimMachineOptions, UserProgramAndVariables) {
  SimMachineOptions options;
  options.UserName = u"Tester";
  options.ProgramPath = u"D:\\Tools\\TonvexRemove.exe";
  // A command line given here is used as it stands, without the quoted full path that the default
  // has.
  options.CommandLine = u"TonvexRemove.exe -start";
  options.Version = {6, 1, 7601};
  // Names are matched without case and replace the built-in ones: appdata overrides APPDATA, while
  // USERPROFILE is not listed and still follows UserName.
  options.Variables = {{u"appdata", u"E:\\Roaming"}, {u"TONVEX_EXTRA", u"1"}};
  SimMachine machine(options);
  auto& environment = machine.Platform().Environment;
  EXPECT_EQ(environment.GetVariable(u"APPDATA"), u"E:\\Roaming");
  EXPECT_EQ(environment.GetVariable(u"USERPROFILE"), u"C:\\Users\\Tester");
  EXPECT_EQ(environment.GetVariable(u"tonvex_extra"), u"1");
  EXPECT_EQ(environment.ProgramPath(), u"D:\\Tools\\TonvexRemove.exe");
  EXPECT_EQ(environment.CommandLine(), u"TonvexRemove.exe -start");
  EXPECT_EQ(environment.GetOsVersion().Build, 7601u);
  // The program's drive and folder exist, and relative paths start there.
  ASSERT_TRUE(machine.Platform().Files.WriteWholeFile(u"AudioConfig.cfg", Bytes("x")));
  EXPECT_TRUE(machine.FileSystem().Exists(u"D:\\Tools\\AudioConfig.cfg"));

  // The variable is removed through the machine and must vanish from the program's view as well,
  // since both look at the same set.
  machine.Environment().RemoveVariable(u"TONVEX_EXTRA");
  EXPECT_FALSE(environment.GetVariable(u"TONVEX_EXTRA").has_value());
}

TEST(SimMachineOptions, DefaultProgramAndCommandLine) {
  SimMachine machine;
  // The default machine is a 64-bit Windows with a 32-bit program, hence the x86 folder. The
  // quotes in the command line keep the spaces of that path from ending the first argument.
  EXPECT_EQ(machine.Platform().Environment.ProgramPath(), u"C:\\Program Files (x86)\\Tonvex\\TonvexPanel.exe");
  EXPECT_EQ(machine.Platform().Environment.CommandLine(), u"\"C:\\Program Files (x86)\\Tonvex\\TonvexPanel.exe\"");
  const auto version = machine.Platform().Environment.GetOsVersion();
  EXPECT_EQ(version.Major, 10u);
  EXPECT_EQ(version.Build, 19045u);
}

// The shell's query fails for a folder that is not there, unless asked to create it.
TEST(SimMachineOptions, MissingShellFolderIsCreatedOnlyWhenAsked) {
  SimMachine machine;
  auto& environment = machine.Platform().Environment;
  const std::u16string programs = machine.Layout().CommonProgramsFolder();
  ASSERT_EQ(environment.GetShellFolder(ShellFolder::CommonPrograms, false), programs);
  // Only the folder on the simulated drive goes; the layout still knows its path. The next query
  // can fail only if it looks at the drive.
  ASSERT_TRUE(machine.FileSystem().RemoveFolder(programs));
  EXPECT_EQ(environment.GetShellFolder(ShellFolder::CommonPrograms, false), std::nullopt);
  EXPECT_EQ(environment.GetShellFolder(ShellFolder::CommonPrograms, true), programs);
  EXPECT_TRUE(machine.FileSystem().IsFolder(programs));
  // The call before left the folder behind, so the query no longer needs to create it.
  EXPECT_EQ(environment.GetShellFolder(ShellFolder::CommonPrograms, false), programs);
}

TEST(SimMachine32BitWindows, HasNoWow64) {
  SimMachineOptions options;
  // This one option takes away the whole WOW64 side: the second Program Files folder, the W6432
  // variables, and the redirection of both files and registry keys.
  options.Windows64 = false;
  SimMachine machine(options);
  auto& ports = machine.Platform();
  EXPECT_FALSE(ports.Environment.IsWow64());
  EXPECT_EQ(ports.Environment.GetShellFolder(ShellFolder::ProgramFiles, false), u"C:\\Program Files");
  // With no SysWOW64 folder, the x86 system folder is the ordinary one.
  EXPECT_EQ(ports.Environment.GetShellFolder(ShellFolder::SystemX86, false), u"C:\\Windows\\system32");
  EXPECT_FALSE(ports.Environment.GetVariable(u"ProgramW6432").has_value());
  EXPECT_FALSE(ports.Environment.GetVariable(u"PROCESSOR_ARCHITEW6432").has_value());
  FsRedirectionState old;
  // There is no redirection to switch off, so the call reports failure, and the saved state is not
  // used afterwards.
  EXPECT_FALSE(ports.Environment.DisableFsRedirection(old));
  EXPECT_EQ(ports.Environment.ProgramPath(), u"C:\\Program Files\\Tonvex\\TonvexPanel.exe");

  ASSERT_EQ(ports.Files.WriteWholeFile(u"C:\\Windows\\System32\\x.dll", Bytes("32")), true);
  // The file stays in the folder that was named. The path differs in case from the one written,
  // which makes no difference to the lookup.
  EXPECT_TRUE(machine.FileSystem().Exists(u"C:\\Windows\\system32\\x.dll"));

  ASSERT_EQ(ports.Registry.CreateKey(Hive::LocalMachine, u"SOFTWARE\\Tonvex", RegView::Default,
                                     RegAccess::AllAccess).Result,
            RegResult::Success);
  // On the default 64-bit machine the same call would have put the key below WOW6432Node; here
  // that node must not even come into being.
  EXPECT_TRUE(machine.RegistryModel().KeyExists(Hive::LocalMachine, u"SOFTWARE\\Tonvex"));
  EXPECT_FALSE(machine.RegistryModel().KeyExists(Hive::LocalMachine, u"SOFTWARE\\WOW6432Node"));
}

TEST(SimMachineDrives, MapOntoTheHostFolder) {
  std::filesystem::path root;
  {
    // The block ends the machine's life before the last check, which is why the root path is
    // copied out of it.
    SimMachine machine;
    root = machine.Root();
    ASSERT_TRUE(machine.Platform().Files.WriteWholeFile(u"C:/Users/User/Notes.TXT", Bytes("n")));
    // A drive is a folder named by its letter below the root, and a new file keeps the spelling it
    // was created with.
    EXPECT_TRUE(std::filesystem::exists(root / "C" / "Users" / "User" / "Notes.TXT"));

    // A host file of other case is found by its Windows name.
    std::ofstream(root / "C" / "Users" / "User" / "MixedCase.ini") << "[A]\r\nk=v\r\n";
    // Path, section and key all differ in case from what the host file holds, and the value comes
    // back without its line ending.
    EXPECT_EQ(machine.Platform().Profile.GetString(u"c:\\USERS\\user\\mixedcase.INI", u"a", u"K", u"", 64), u"v");

    // The same call fails before the drive is added and succeeds after it. The drive is added as a
    // lower-case d, yet its host folder is named D.
    EXPECT_FALSE(machine.Platform().Files.CreateFolder(u"D:\\Data"));
    machine.FileSystem().AddDrive(u'd');
    EXPECT_TRUE(machine.Platform().Files.CreateFolder(u"D:\\Data"));
    EXPECT_TRUE(std::filesystem::is_directory(root / "D" / "Data"));

    EXPECT_FALSE(machine.Platform().Files.WriteWholeFile(u"\\\\server\\share\\x", Bytes("x")));
    EXPECT_FALSE(machine.Platform().Files.WriteWholeFile(u"C:\\a<b", Bytes("x")));
    // Either outcome will do, a refusal or a write that stays inside the root, because going up
    // from the top of a drive leads nowhere: the path amounts to C:\escape.txt. Only a file beside
    // the root fails the check.
    EXPECT_FALSE(machine.Platform().Files.WriteWholeFile(u"C:\\..\\..\\escape.txt", Bytes("x")) &&
                 std::filesystem::exists(root.parent_path() / "escape.txt"));
  }
  EXPECT_FALSE(std::filesystem::exists(root));  // the machine's own folder goes with it
}

TEST(SimMachineDrives, AGivenRootIsKept) {
  // The process id keeps two test runs on the same host from sharing, and deleting, one folder.
  const auto root = std::filesystem::temp_directory_path() / (u"tonvex-sim-kept-" + DecimalText(::getpid()));
  {
    SimMachineOptions options;
    options.Root = root;
    SimMachine machine(options);
    machine.WriteTextFile(u"C:\\Kept\\file.txt", "kept");
  }
  EXPECT_TRUE(std::filesystem::exists(root / "C" / "Kept" / "file.txt"));
  // A root that was passed in outlives its machine, so the test has to clear it away itself.
  std::filesystem::remove_all(root);
}

TEST(SimMachineFiles, System32OfThe32BitProgramIsSysWow64OnTheDrive) {
  SimMachine machine;
  auto& files = machine.Platform().Files;
  // The detour through drivers must be folded away first, leaving System32\tvx.dll, which
  // redirection then turns into SysWOW64\tvx.dll.
  ASSERT_TRUE(files.WriteWholeFile(u"C:\\Windows\\System32\\drivers\\..\\tvx.dll", Bytes("32-bit")));
  EXPECT_TRUE(std::filesystem::exists(machine.Root() / "C" / "Windows" / "SysWOW64" / "tvx.dll"));
  // The machine's own file system takes paths as they lie on the drive, without redirection. The
  // program's port would find the file under this very path.
  EXPECT_FALSE(machine.FileSystem().Exists(u"C:\\Windows\\System32\\tvx.dll"));

  FsRedirectionState old;
  // The state before the switch is saved in old, and reverting restores that saved state instead
  // of simply turning redirection on. Nested pairs therefore have to be undone from the inside
  // out, each with its own variable.
  ASSERT_TRUE(machine.Platform().Environment.DisableFsRedirection(old));
  EXPECT_FALSE(files.Exists(u"C:\\Windows\\System32\\tvx.dll"));
  FsRedirectionState inner;
  ASSERT_TRUE(machine.Platform().Environment.DisableFsRedirection(inner));
  ASSERT_TRUE(machine.Platform().Environment.RevertFsRedirection(inner));  // still off: it was off
  EXPECT_FALSE(files.Exists(u"C:\\Windows\\System32\\tvx.dll"));
  ASSERT_TRUE(machine.Platform().Environment.RevertFsRedirection(old));
  EXPECT_TRUE(files.Exists(u"C:\\Windows\\System32\\tvx.dll"));
}

// Redirection is switched per thread: a worker that switches it off leaves the
// other threads redirected, and switching it off elsewhere does not reach the worker.
TEST(SimMachineFiles, RedirectionIsSwitchedPerThread) {
  SimMachine machine;
  auto& files = machine.Platform().Files;
  auto& environment = machine.Platform().Environment;
  ASSERT_TRUE(files.WriteWholeFile(u"C:\\Windows\\System32\\tvx.dll", Bytes("32-bit")));

  // Both flags start at the value that fails the test, so a thread that never made its check could
  // not pass for one that did.
  bool workerSeesWow64 = false;
  bool otherSeesNative = true;
  FsRedirectionState old;
  ASSERT_TRUE(environment.DisableFsRedirection(old));
  // The join comes before the revert, so the worker looks while redirection is off in the main
  // thread. It still finds the file, because a new thread starts out redirected.
  std::thread([&] { workerSeesWow64 = files.Exists(u"C:\\Windows\\System32\\tvx.dll"); }).join();
  ASSERT_TRUE(environment.RevertFsRedirection(old));
  EXPECT_TRUE(workerSeesWow64);

  // A failed ASSERT inside this lambda leaves only the lambda; the checks after the join still
  // run.
  std::thread([&] {
    FsRedirectionState workerOld;
    ASSERT_TRUE(environment.DisableFsRedirection(workerOld));
    EXPECT_EQ(workerOld.Value, 0u);
    // The nested thread is started by one that has redirection off and must not inherit that
    // state, so it still finds the file.
    std::thread([&] { otherSeesNative = !files.Exists(u"C:\\Windows\\System32\\tvx.dll"); }).join();
    EXPECT_FALSE(files.Exists(u"C:\\Windows\\System32\\tvx.dll"));
    ASSERT_TRUE(environment.RevertFsRedirection(workerOld));
  }).join();
  EXPECT_FALSE(otherSeesNative);
  EXPECT_TRUE(files.Exists(u"C:\\Windows\\System32\\tvx.dll"));
}

TEST(SimMachineFiles, AttributesWindowsKeepsBesideTheFile) {
  SimMachine machine;
  auto& files = machine.Platform().Files;
  machine.WriteTextFile(u"C:\\Data\\Plain.txt", "p");
  // A freshly written file carries Archive, whereas a folder carries nothing beyond Directory.
  EXPECT_EQ(files.GetAttributes(u"C:\\Data\\Plain.txt"), FileAttribute::Archive);
  EXPECT_EQ(files.GetAttributes(u"C:\\Data"), FileAttribute::Directory);

  // Overwriting is refused for read-only, hidden and system files (CREATE_ALWAYS).
  for (uint32_t attribute : {FileAttribute::ReadOnly, FileAttribute::Hidden, FileAttribute::System}) {
    // Setting attributes replaces the earlier ones, so each round tests one attribute on its own.
    ASSERT_TRUE(files.SetAttributes(u"C:\\Data\\Plain.txt", attribute));
    EXPECT_FALSE(files.WriteWholeFile(u"C:\\Data\\Plain.txt", Bytes("lost"))) << attribute;
    // The refusal has to come before the file is emptied, or the old content would be lost
    // although the write failed.
    EXPECT_EQ(machine.ReadTextFile(u"C:\\Data\\Plain.txt"), "p");
  }
  // Normal stands for no attribute at all. It clears System left by the last round, which lets the
  // next write through, and that write sets Archive again.
  ASSERT_TRUE(files.SetAttributes(u"C:\\Data\\Plain.txt", FileAttribute::Normal));
  EXPECT_EQ(files.GetAttributes(u"C:\\Data\\Plain.txt"), FileAttribute::Normal);
  ASSERT_TRUE(files.WriteWholeFile(u"C:\\Data\\Plain.txt", Bytes("new")));
  EXPECT_EQ(files.GetAttributes(u"C:\\Data\\Plain.txt"), FileAttribute::Archive);

  // A junction shows as a folder with the reparse-point bit, which SetAttributes keeps.
  machine.FileSystem().CreateFolders(u"C:\\Data\\Linked");
  ASSERT_TRUE(machine.FileSystem().MarkReparsePoint(u"C:\\Data\\Linked"));
  // Only Hidden is asked for, yet Directory and the reparse-point bit remain, as they describe
  // what the entry is and cannot be set away.
  ASSERT_TRUE(files.SetAttributes(u"C:\\Data\\Linked", FileAttribute::Hidden));
  EXPECT_EQ(files.GetAttributes(u"C:\\Data\\linked"),
            FileAttribute::Directory | FileAttribute::Hidden | FileAttribute::ReparsePoint);
  const auto entries = files.ListFolder(u"C:\\Data");
  ASSERT_TRUE(entries.has_value());
  ASSERT_EQ(entries->size(), 2u);
  // The folder was created after Plain.txt but is listed ahead of it, so the order is not that of
  // creation.
  EXPECT_EQ((*entries)[0].Name, u"Linked");
  EXPECT_NE((*entries)[0].Attributes & FileAttribute::ReparsePoint, 0u);

  // A removed and re-created name starts plain.
  ASSERT_TRUE(files.RemoveFolder(u"C:\\Data\\Linked"));
  ASSERT_TRUE(files.CreateFolder(u"C:\\Data\\LINKED"));
  // The folder came back in another case. Attributes left behind under the old name would match it
  // here and show it as hidden and as a junction.
  EXPECT_EQ(files.GetAttributes(u"C:\\Data\\Linked"), FileAttribute::Directory);
}

// A file is read back byte for byte whatever its size: none, a few, and one larger
// than any buffer a stream would fill at once.
TEST(SimMachineFiles, WholeFilesReadBackExactly) {
  SimMachine machine;
  auto& files = machine.Platform().Files;
  for (size_t size : {size_t{0}, size_t{1}, size_t{3 * 1024 * 1024 + 7}}) {
    std::vector<uint8_t> bytes(size);
    // The product alone would repeat every 256 bytes; adding i / 256 makes neighbouring blocks
    // differ (byte 0 is 0, byte 256 is 1), so a block read twice or out of place is noticed.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + i / 256);
    const std::u16string path = u"C:\\Data\\file" + DecimalText(size) + u".bin";
    machine.FileSystem().CreateFolders(u"C:\\Data");
    ASSERT_TRUE(files.WriteWholeFile(path, bytes));
    EXPECT_EQ(files.ReadWholeFile(path), bytes) << size;
  }
  // A folder gives no value, which is different from the empty vector that a file of size 0 gives.
  EXPECT_FALSE(files.ReadWholeFile(u"C:\\Data").has_value());
}

TEST(SimMachineFaults, FileWritesFailWhereInjected) {
  SimMachine machine;
  auto& ports = machine.Platform();
  const std::u16string path = u"C:\\Users\\User\\AppData\\Roaming\\Tonvex\\LastProfile.ini";
  machine.FileSystem().CreateFolders(u"C:\\Users\\User\\AppData\\Roaming\\Tonvex");
  // The path is matched without case, and one injected fault stops both the profile port and the
  // file port. Neither failed call may leave a file behind.
  machine.FileSystem().FailWritesTo(u"c:\\users\\user\\appdata\\roaming\\tonvex\\lastprofile.INI");
  EXPECT_FALSE(ports.Profile.WriteString(path, u"LastINI", u"Path", u"x"));
  EXPECT_FALSE(ports.Files.WriteWholeFile(path, Bytes("x")));
  EXPECT_FALSE(ports.Files.Exists(path));
  machine.FileSystem().ClearWriteFailures();
  // The same call now succeeds, which shows that the injected fault was all that stopped it.
  EXPECT_TRUE(ports.Profile.WriteString(path, u"LastINI", u"Path", u"x"));
}

TEST(SimMachineFaults, AFileInUseStays) {
  SimMachine machine;
  auto& files = machine.Platform().Files;
  const std::u16string program = u"C:\\Program Files (x86)\\Tonvex\\TonvexPanel.exe";
  machine.WriteTextFile(program, "MZ");
  // A file in use can still be read but neither overwritten nor deleted, like the image of a
  // running program in Windows.
  machine.FileSystem().SetInUse(program, true);
  EXPECT_EQ(files.ReadWholeFile(program), Bytes("MZ"));
  EXPECT_FALSE(files.WriteWholeFile(program, Bytes("new")));
  EXPECT_FALSE(files.DeleteFile(program));
  // The folder cannot go while the file is still in it.
  EXPECT_FALSE(files.RemoveFolder(u"C:\\Program Files (x86)\\Tonvex"));
  // The release names the file in another case. After it the order matters: the file has to be
  // deleted first, since RemoveFolder wants an empty folder.
  machine.FileSystem().SetInUse(u"c:\\program files (x86)\\tonvex\\tonvexpanel.EXE", false);
  EXPECT_TRUE(files.DeleteFile(program));
  EXPECT_TRUE(files.RemoveFolder(u"C:\\Program Files (x86)\\Tonvex"));
}

TEST(SimMachineFaults, RegistryWritesFailWhereInjected) {
  SimMachine machine;
  auto& registry = machine.Platform().Registry;
  auto opened = registry.CreateKey(Hive::LocalMachine, u"SOFTWARE\\ORV USB DeviceId Group", RegView::Default,
                                   RegAccess::AllAccess);
  ASSERT_EQ(opened.Result, RegResult::Success);
  machine.RegistryModel().FailWrites(RegResult::AccessDenied, 1, 1);  // the second write fails
  // One write is let through, one fails, and then the fault is used up: value 1 is stored, value 2
  // is denied once and stored on the second try.
  EXPECT_EQ(opened.Key->SetValue(u"1", RegValue::FromString(u"a")), RegResult::Success);
  EXPECT_EQ(opened.Key->SetValue(u"2", RegValue::FromString(u"b")), RegResult::AccessDenied);
  EXPECT_EQ(opened.Key->SetValue(u"2", RegValue::FromString(u"b")), RegResult::Success);

  // Without counts the very next write fails, and creating a key counts as a write.
  machine.RegistryModel().FailWrites(RegResult::AccessDenied);
  EXPECT_EQ(registry.CreateKey(Hive::LocalMachine, u"SOFTWARE\\New", RegView::Default, RegAccess::AllAccess).Result,
            RegResult::AccessDenied);
  // The default view would have put the key below WOW6432Node, so that is where its absence has to
  // be checked.
  EXPECT_FALSE(machine.RegistryModel().KeyExists(Hive::LocalMachine, u"SOFTWARE\\WOW6432Node\\New"));
}

TEST(SimMachineFaults, CryptoStepsFailWhereInjected) {
  SimMachine machine;
  machine.CryptoProvider().FailImportKey(true);
  // The two faults are separate: a failing key import does not keep the context from being
  // acquired.
  auto context = machine.Platform().Crypto.AcquireContext();
  ASSERT_TRUE(context);
  EXPECT_FALSE(context->ImportDesKey({}));
  machine.CryptoProvider().FailAcquireContext(true);
  EXPECT_FALSE(machine.Platform().Crypto.AcquireContext());
}

TEST(SimMachineRegistry, ModelShowsTheRealPathsOfTheViews) {
  SimMachine machine;
  auto& registry = machine.Platform().Registry;
  auto& model = machine.RegistryModel();
  // The program's default view places this key below WOW6432Node. The model takes real paths and
  // knows no views, so it can show where the key ended up.
  auto group = registry.CreateKey(Hive::LocalMachine, u"SOFTWARE\\ORV HID DeviceId Group", RegView::Default,
                                  RegAccess::AllAccess);
  ASSERT_EQ(group.Result, RegResult::Success);
  ASSERT_EQ(group.Key->SetValue(u"1", RegValue::FromString(u"HID\\VID_1234&PID_56XX,code")), RegResult::Success);
  EXPECT_EQ(model.GetValue(Hive::LocalMachine, u"SOFTWARE\\WOW6432Node\\ORV HID DeviceId Group", u"1")->AsString(),
            u"HID\\VID_1234&PID_56XX,code");
  EXPECT_FALSE(model.KeyExists(Hive::LocalMachine, u"SOFTWARE\\ORV HID DeviceId Group"));

  // Set up by the test at the real path, found by the program in its view.
  model.SetValue(Hive::LocalMachine, u"SOFTWARE\\WOW6432Node\\Tonvex", u"Version", RegValue::FromDword(3));
  auto opened = registry.OpenKey(Hive::LocalMachine, u"Software\\Tonvex", RegView::Default, RegAccess::Read);
  ASSERT_EQ(opened.Result, RegResult::Success);
  RegValue value;
  ASSERT_EQ(opened.Key->QueryValue(u"version", value), RegResult::Success);
  EXPECT_EQ(value.AsDword(), 3u);

  // Classes and the caller's own WOW6432Node are not redirected again.
  ASSERT_EQ(registry.CreateKey(Hive::LocalMachine, u"SOFTWARE\\Classes\\.tvx", RegView::Default,
                               RegAccess::AllAccess).Result,
            RegResult::Success);
  EXPECT_TRUE(model.KeyExists(Hive::LocalMachine, u"SOFTWARE\\Classes\\.tvx"));
  EXPECT_EQ(registry.OpenKey(Hive::LocalMachine, u"SOFTWARE\\WOW6432Node\\Tonvex", RegView::Default,
                             RegAccess::Read).Result,
            RegResult::Success);
  // HKEY_CLASSES_ROOT shows HKLM\SOFTWARE\Classes.
  ASSERT_EQ(registry.CreateKey(Hive::ClassesRoot, u"Tonvex.Profile", RegView::Default, RegAccess::AllAccess).Result,
            RegResult::Success);
  EXPECT_TRUE(model.KeyExists(Hive::LocalMachine, u"SOFTWARE\\Classes\\Tonvex.Profile"));
  // The mapping holds in the other direction too: .tvx was created through the local machine hive
  // and is seen from here.
  EXPECT_TRUE(model.KeyExists(Hive::ClassesRoot, u".tvx"));

  // A hive's own handle cannot delete itself, HKEY_CLASSES_ROOT (a key below SOFTWARE) included.
  ASSERT_TRUE(model.Find(Hive::LocalMachine, u"SOFTWARE\\Classes")->SubKeys.size() == 2);
  // Classes is empty by the time its own handle tries.
  for (Hive hive : {Hive::LocalMachine, Hive::ClassesRoot, Hive::Users}) {
    // An empty subkey name opens the hive's root itself.
    auto root = registry.OpenKey(hive, u"", RegView::Default, RegAccess::AllAccess);
    ASSERT_EQ(root.Result, RegResult::Success);
    const bool classes = hive == Hive::ClassesRoot;
    // Inside the loop this name hides the simulated machine.
    const bool machine = hive == Hive::LocalMachine;
    // The order of the hives matters. LocalMachine comes first and removes .tvx, then ClassesRoot
    // removes Tonvex.Profile, so Classes has no subkeys left when its own handle is asked to
    // delete it. The refusal cannot then be blamed on remaining subkeys.
    ASSERT_EQ(root.Key->DeleteSubKey(u"Tonvex.Profile"), classes ? RegResult::Success : RegResult::NotFound);
    ASSERT_EQ(root.Key->DeleteSubKey(u"SOFTWARE\\Classes\\.tvx"), machine ? RegResult::Success : RegResult::NotFound);
    // An empty name asks for the deletion of the handle's own key.
    EXPECT_EQ(root.Key->DeleteSubKey(u""), RegResult::AccessDenied);
  }
  EXPECT_TRUE(model.KeyExists(Hive::LocalMachine, u"SOFTWARE\\Classes"));
  EXPECT_TRUE(model.KeyExists(Hive::Users, u".DEFAULT"));
}

TEST(SimMachineRegistry, EnumerationOrder) {
  SimMachine machine;
  auto& model = machine.RegistryModel();
  // The underscore tells the two foldings apart: its code lies after the upper-case letters and
  // before the lower-case ones, so it sorts last by upper-case names and would sort first by
  // lower-case ones.
  for (auto name : {u"b", u"_under", u"A", u"Zeta"}) {
    // Setting a value creates the missing keys on its path; the empty name is the key's default
    // value.
    model.SetValue(Hive::CurrentUser, u"Software\\Order\\" + std::u16string(name), u"", RegValue::FromDword(0));
  }
  for (auto name : {u"z", u"a", u"m"}) model.SetValue(Hive::CurrentUser, u"Software\\Order", name, RegValue::FromDword(0));
  // Subkeys by their upper-case names, as the hive's index keeps them; values as set.
  EXPECT_EQ(model.SubKeyNames(Hive::CurrentUser, u"Software\\Order"),
            (std::vector<std::u16string>{u"A", u"b", u"Zeta", u"_under"}));
  EXPECT_EQ(model.ValueNames(Hive::CurrentUser, u"Software\\Order"), (std::vector<std::u16string>{u"z", u"a", u"m"}));

  auto opened = machine.Platform().Registry.OpenKey(Hive::CurrentUser, u"Software\\Order", RegView::Default,
                                                    RegAccess::Read);
  ASSERT_EQ(opened.Key->Flush(), RegResult::Success);
  EXPECT_EQ(model.FlushCount(), 1u);
}

// Values are found by name without case however many the key holds and wherever
// deletions have moved them; enumeration keeps the order they were first set in.
TEST(SimMachineRegistry, ValuesAreFoundByNameAfterDeletes) {
  SimMachine machine;
  auto key = machine.Platform().Registry.CreateKey(Hive::CurrentUser, u"Software\\Many", RegView::Default,
                                                   RegAccess::AllAccess);
  ASSERT_EQ(key.Result, RegResult::Success);
  auto name = [](int n) { return u"Value" + DecimalText(n); };
  constexpr int kValues = 300;
  for (int n = 0; n < kValues; ++n) ASSERT_EQ(key.Key->SetValue(name(n), RegValue::FromDword(n)), RegResult::Success);
  // Every third one goes, the first and the last among them.
  for (int n = 0; n < kValues; n += 3) ASSERT_EQ(key.Key->DeleteValue(u"VALUE" + DecimalText(n)), RegResult::Success);
  // The loop ended at 297, because 299 is not a multiple of 3, so the last value needs a call of
  // its own.
  ASSERT_EQ(key.Key->DeleteValue(name(kValues - 1)), RegResult::Success);
  ASSERT_EQ(key.Key->DeleteValue(name(0)), RegResult::NotFound);
  // One deleted and set again goes last; one set again in other case keeps its spelling and place.
  ASSERT_EQ(key.Key->SetValue(u"value3", RegValue::FromDword(1003)), RegResult::Success);
  ASSERT_EQ(key.Key->SetValue(u"VALUE4", RegValue::FromDword(1004)), RegResult::Success);

  std::vector<std::u16string> expected;
  // Of the numbers 0 to 298, 100 are multiples of 3, which leaves 199 names; value3 at the end
  // makes 200.
  for (int n = 0; n < kValues - 1; ++n) {
    if (n % 3 != 0) expected.push_back(name(n));
  }
  expected.push_back(u"value3");
  EXPECT_EQ(machine.RegistryModel().ValueNames(Hive::CurrentUser, u"Software\\Many"), expected);
  std::u16string enumerated;
  // Indexes close up after deletions: 0 is now Value1, and 200, one past the last, reports the
  // end.
  EXPECT_EQ(key.Key->EnumValue(0, enumerated), RegResult::Success);
  EXPECT_EQ(enumerated, u"Value1");
  EXPECT_EQ(key.Key->EnumValue(static_cast<uint32_t>(expected.size()), enumerated), RegResult::NoMoreItems);

  for (int n = 0; n < kValues; ++n) {
    RegValue value;
    // Value3 is the one multiple of 3 that exists again.
    const bool kept = (n % 3 != 0 && n != kValues - 1) || n == 3;
    ASSERT_EQ(key.Key->QueryValue(u"vAlUe" + DecimalText(n), value), kept ? RegResult::Success : RegResult::NotFound)
        << n;
    if (kept) {
      // Value4 kept its place and spelling but must show the new number, 1004.
      EXPECT_EQ(value.AsDword(), n == 3 ? 1003u : n == 4 ? 1004u : static_cast<uint32_t>(n)) << n;
    }
  }
}

TEST(SimMachineProfile, WritesTouchOnlyTheirLine) {
  SimMachine machine;
  auto& profile = machine.Platform().Profile;
  const std::u16string path = u"C:\\Data\\Profile.ini";
  // The comment, the indent and the spaces around Band1's value are there to be lost: a file
  // rebuilt from parsed entries would not keep them.
  machine.WriteTextFile(path, "; saved by hand\r\n[EQ]\r\n  Band1 = 100 \r\nBand2=200\r\n\r\n[Mic]\r\nMute=0\r\n\r\n");
  // The key is found without case and only its value changes; the file's own spelling, Band2,
  // stays.
  ASSERT_TRUE(profile.WriteString(path, u"eq", u"band2", u"250"));
  // A new key goes after the last filled line of its section and before the blank line that
  // follows, so Band3 comes right below Band2 and Boost right below Mute.
  ASSERT_TRUE(profile.WriteString(path, u"EQ", u"Band3", u"300"));
  ASSERT_TRUE(profile.WriteString(path, u"Mic", u"Boost", u"1"));
  EXPECT_EQ(machine.ReadTextFile(path),
            "; saved by hand\r\n[EQ]\r\n  Band1 = 100 \r\nBand2=250\r\nBand3=300\r\n\r\n[Mic]\r\nMute=0\r\nBoost=1\r\n\r\n");
}

TEST(SimMachineProfile, RewritesKeepTheFileAttributes) {
  SimMachine machine;
  auto& ports = machine.Platform();
  const std::u16string path = u"C:\\Data\\desktop.ini";
  machine.WriteTextFile(path, "[.ShellClassInfo]\r\n");
  ASSERT_TRUE(ports.Files.SetAttributes(path, FileAttribute::Hidden | FileAttribute::System));
  // A whole-file write is refused for hidden and system files, but a profile write must go
  // through, and it must leave the attributes exactly as they were, without adding Archive.
  EXPECT_TRUE(ports.Profile.WriteString(path, u".ShellClassInfo", u"IconIndex", u"0"));
  EXPECT_EQ(ports.Files.GetAttributes(path), FileAttribute::Hidden | FileAttribute::System);

  ASSERT_TRUE(ports.Files.SetAttributes(path, FileAttribute::ReadOnly));
  // Read-only does stop a profile write, and the value from before stays readable.
  EXPECT_FALSE(ports.Profile.WriteString(path, u".ShellClassInfo", u"IconIndex", u"1"));
  EXPECT_EQ(ports.Profile.GetString(path, u".ShellClassInfo", u"IconIndex", u"", 8), u"0");
}

TEST(SimMachineProfile, BareFileNameIsInTheWindowsFolder) {
  SimMachine machine;
  // The file port would resolve such a name against the program's folder; the profile port uses
  // the Windows folder, and creates both file and section when they are missing.
  ASSERT_TRUE(machine.Platform().Profile.WriteString(u"tonvex.ini", u"A", u"k", u"v"));
  EXPECT_EQ(machine.ReadTextFile(u"C:\\Windows\\tonvex.ini"), "[A]\r\nk=v\r\n");
  EXPECT_FALSE(machine.Platform().Profile.WriteString(u"C:\\Windows", u"A", u"k", u"v"));
}

TEST(SimMachineProfile, Utf8FilesWithAMarkStayUtf8) {
  SimMachine machine;
  machine.WriteTextFile(u"C:\\Data\\u8.ini", "\xEF\xBB\xBF[A]\r\n");
  // The accented letter shows the encoding: UTF-8 writes it as the two bytes C3 A9, while a
  // Western one-byte code page would write E9.
  ASSERT_TRUE(machine.Platform().Profile.WriteString(u"C:\\Data\\u8.ini", u"A", u"k", u"caf\u00E9"));
  EXPECT_EQ(machine.ReadTextFile(u"C:\\Data\\u8.ini"), "\xEF\xBB\xBF[A]\r\nk=caf\xC3\xA9\r\n");
}

}  // namespace
}  // namespace tonvex::sim
