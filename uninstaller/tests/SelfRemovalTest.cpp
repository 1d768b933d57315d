/*
 * Checks the two halves of how the uninstaller removes its own program, on a simulated machine.
 * ExecuteTailsweep writes the helper from a resource into a new folder and starts it with two
 * quoted paths; Sweep takes those paths, waits, deletes the program and then the folder if nothing
 * is left in it. SimPrograms records what the first half creates and starts, so the helper itself
 * does not run here. The quoted command line joins the halves: the same text is expected from one
 * and split for the other.
 */
#include "uninstaller/SelfRemoval.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/SimMachine.h"
#include "platform/sim/SimPrograms.h"
#include "uninstaller/tailsweep/Sweep.h"

namespace tonvex::uninstaller {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SelfRemovalTest : public ::testing::Test {
 protected:
  SelfRemovalTest() {
    config.ProgramFilesFolder = u"C:\\Program Files (x86)\\";
    config.InstallFolderName = u"Tonvex";
    // These five bytes are the helper's whole content, so a test can recognise the written file by
    // reading back "MZnew".
    programs.SetResource(kTailsweepResourceId, kTailsweepResourceType, {'M', 'Z', 'n', 'e', 'w'});
  }

  sim::SimMachine machine{[] {
    sim::SimMachineOptions options;
    options.ProgramPath = u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe";
    return options;
  }()};
  // Built from the machine's Files, so it must stay declared after machine: members are
  // initialised in declaration order.
  sim::SimPrograms programs{machine.Platform().Files};
  config::InstallConfig config;
};

TEST_F(SelfRemovalTest, TailsweepIsWrittenIntoAFreshAdminFolderAndStartedByThatPath) {
  // What a standard user planted where the helper used to go.
  machine.WriteTextFile(u"C:\\ProgramData\\Tailsweep.exe", "planted");
  ExecuteTailsweep(machine.Platform(), programs, config);

  ASSERT_EQ(programs.AdminFolders().size(), 1u);
  const std::u16string folder = programs.AdminFolders()[0];
  // The prefix is 31 characters long, 15 for "C:\ProgramData\" and 16 for "TonvexTailsweep-"; what
  // follows varies, so the rest of the test uses the recorded folder.
  EXPECT_EQ(folder.substr(0, 31), u"C:\\ProgramData\\TonvexTailsweep-");
  const std::u16string target = folder + u"\\Tailsweep.exe";
  EXPECT_THAT(programs.NewFiles(), ElementsAre(target));
  EXPECT_EQ(machine.ReadTextFile(target), "MZnew");
  EXPECT_EQ(machine.ReadTextFile(u"C:\\ProgramData\\Tailsweep.exe"), "planted");

  const auto started = programs.Started();
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0].File, target);
  EXPECT_EQ(started[0].Parameters,
            u"\"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe\" \"C:\\Program Files (x86)\\Tonvex\"");
  EXPECT_EQ(started[0].Directory, folder) << "not the uninstaller's current folder, which may be the install folder";
  EXPECT_EQ(started[0].Mask, 0x440u);
  EXPECT_EQ(started[0].Show, 0);
}

TEST_F(SelfRemovalTest, AFolderNameTakenAlreadyIsNeverReused) {
  // The name the uninstaller chooses first exists already (here: from an earlier
  // run at the same tick), with a file in it.
  ExecuteTailsweep(machine.Platform(), programs, config);
  const std::u16string first = programs.AdminFolders().at(0);
  // Overwrites the "MZnew" of the first run, so that a second run writing into this folder would
  // show up as changed content.
  machine.WriteTextFile(first + u"\\Tailsweep.exe", "planted");  // as if it had been there before
  // A second recorder over the same files starts with empty lists but still meets the folder of
  // the first run.
  sim::SimPrograms again{machine.Platform().Files};
  again.SetResource(kTailsweepResourceId, kTailsweepResourceType, {'M', 'Z'});
  ExecuteTailsweep(machine.Platform(), again, config);
  ASSERT_EQ(again.AdminFolders().size(), 1u);
  EXPECT_NE(again.AdminFolders()[0], first);
  EXPECT_EQ(machine.ReadTextFile(first + u"\\Tailsweep.exe"), "planted");
  EXPECT_EQ(again.Started().at(0).File, again.AdminFolders()[0] + u"\\Tailsweep.exe");
}

TEST_F(SelfRemovalTest, NothingStartsWithoutTheResourceOrWithAnInvalidInstallFolderName) {
  sim::SimPrograms empty{machine.Platform().Files};
  ExecuteTailsweep(machine.Platform(), empty, config);
  EXPECT_THAT(empty.Started(), IsEmpty());

  // With an empty name the install folder would come down to the program files folder itself, so
  // the run has to end before a folder is created or a helper started.
  config.InstallFolderName.clear();  // never "remove C:\Program Files (x86)"
  ExecuteTailsweep(machine.Platform(), programs, config);
  EXPECT_THAT(programs.Started(), IsEmpty());
  EXPECT_THAT(programs.AdminFolders(), IsEmpty());
}

TEST(SweepTest, TheUninstallerGoesAndTheFolderOnlyWhenEmpty) {
  sim::SimMachine machine;
  Environment& environment = machine.Platform().Environment;
  Files& files = machine.Platform().Files;
  machine.WriteTextFile(u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe", "MZ");
  const auto arguments = tailsweep::SplitArguments(
      u"\"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe\" \"C:\\Program Files (x86)\\Tonvex\"");
  ASSERT_THAT(arguments, ElementsAre(u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe",
                                     u"C:\\Program Files (x86)\\Tonvex"));
  // Read just before the sweep, because the wait is measured on the simulated clock and must equal
  // kSweepWaitMs exactly.
  const uint64_t before = machine.Clock().Now();
  EXPECT_EQ(tailsweep::Sweep(environment, files, arguments), 0);
  EXPECT_EQ(machine.Clock().Now() - before, tailsweep::kSweepWaitMs);
  EXPECT_FALSE(files.Exists(u"C:\\Program Files (x86)\\Tonvex"));

  // Puts the program back, and the folder with it, since the first sweep removed both; the second
  // file is what must now keep the folder.
  machine.WriteTextFile(u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe", "MZ");
  machine.WriteTextFile(u"C:\\Program Files (x86)\\Tonvex\\Notes.txt", "kept");
  tailsweep::Sweep(environment, files, arguments);
  EXPECT_FALSE(files.Exists(u"C:\\Program Files (x86)\\Tonvex\\TonvexRemove.exe"));
  EXPECT_TRUE(files.Exists(u"C:\\Program Files (x86)\\Tonvex\\Notes.txt"));

  // Anything but two arguments does nothing.
  EXPECT_EQ(tailsweep::Sweep(environment, files, {u"C:\\Program Files (x86)\\Tonvex\\Notes.txt"}), 0);
  // The lone argument named this existing file, so a sweep that deleted its first argument before
  // counting them would fail here.
  EXPECT_TRUE(files.Exists(u"C:\\Program Files (x86)\\Tonvex\\Notes.txt"));
}

}  // namespace
}  // namespace tonvex::uninstaller
