/*
 * Checks which registry keys and values the uninstaller's cleanup removes and which it leaves. The
 * tests fill the simulated HKEY_LOCAL_MACHINE directly by full path, then call the cleanup
 * functions through the platform's Registry. The two sides name the same key differently: the
 * model is given the path with WOW6432Node, the functions work with the path without it.
 */
#include "uninstaller/RegistryCleanup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/SimMachine.h"

namespace tonvex::uninstaller {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// As a 32-bit program on 64-bit Windows finds them.
constexpr std::u16string_view kUninstall =
    u"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORV52xxAudioExt";
constexpr std::u16string_view kRun = u"SOFTWARE\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr std::u16string_view kUsbGroup = u"SOFTWARE\\WOW6432Node\\ORV USB DeviceId Group";
constexpr std::u16string_view kHidGroup = u"SOFTWARE\\WOW6432Node\\ORV HID DeviceId Group";

class RegistryCleanupTest : public ::testing::Test {
 protected:
  // Writes straight into the model, so the key is taken literally and no redirection to the 32-bit
  // view takes place.
  void Set(std::u16string_view key, std::u16string_view name, std::u16string_view data = u"x") {
    machine.RegistryModel().SetValue(Hive::LocalMachine, key, name, RegValue::FromString(data));
  }
  bool Exists(std::u16string_view key) { return machine.RegistryModel().KeyExists(Hive::LocalMachine, key); }
  std::vector<std::u16string> Values(std::u16string_view key) {
    return machine.RegistryModel().ValueNames(Hive::LocalMachine, key);
  }

  sim::SimMachine machine;
  Registry& registry = machine.Platform().Registry;
};

TEST_F(RegistryCleanupTest, TheGroupsAndTheUninstallEntryGoInThe32BitView) {
  Set(kUsbGroup, u"1");
  Set(kUsbGroup, u"2");
  Set(kHidGroup, u"1");
  for (auto value : kUninstallValues) Set(kUninstall, value);
  Set(kUninstall, u"EstimatedSize");  // an extra value does not keep the key
  // The 64-bit view's key of the same name is another product's.
  Set(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORV52xxAudioExt", u"DisplayName");

  DeleteRegistryEntries(registry);
  EXPECT_FALSE(Exists(kUsbGroup));
  EXPECT_FALSE(Exists(kHidGroup));
  EXPECT_FALSE(Exists(kUninstall));
  EXPECT_TRUE(Exists(u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORV52xxAudioExt"));
}

TEST_F(RegistryCleanupTest, AnUninstallKeyWithASubkeyLosesItsValuesOnly) {
  for (auto value : kUninstallValues) Set(kUninstall, value);
  // Not one of kUninstallValues, so it has to survive when the key itself cannot go.
  Set(kUninstall, u"Comments");
  Set(std::u16string(kUninstall) + u"\\Components", u"Part");
  // The path is given without WOW6432Node, yet the values set under kUninstall are the ones
  // expected to disappear.
  DeleteUninstallKey(registry, u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\ORV52xxAudioExt");
  EXPECT_THAT(Values(kUninstall), ElementsAre(u"Comments"));
  EXPECT_TRUE(Exists(std::u16string(kUninstall) + u"\\Components"));
}

TEST_F(RegistryCleanupTest, AMissingUninstallKeyStopsNothingElse) {
  // No uninstall key is created here. Both groups and the Run value must still be removed.
  Set(kUsbGroup, u"1");
  Set(kHidGroup, u"1");
  Set(kRun, u"TonvexPanel");
  DeleteRegistryEntries(registry);
  DeleteRunValue(registry, u"TonvexPanel");
  EXPECT_FALSE(Exists(kUsbGroup));
  EXPECT_FALSE(Exists(kHidGroup));
  EXPECT_THAT(Values(kRun), IsEmpty());
  EXPECT_TRUE(Exists(kRun)) << "the Run key itself stays";
}

TEST_F(RegistryCleanupTest, OnlyTheNamedRunValueGoes) {
  Set(kRun, u"TonvexPanel");
  Set(kRun, u"OtherProgram");
  // An empty name addresses the key's default value, so deleting by an empty name would remove
  // this entry if the call did not ignore it.
  Set(kRun, u"", u"default");
  DeleteRunValue(registry, u"TonvexPanel");
  DeleteRunValue(registry, u"");  // an APPFileName read as missing names nothing
  EXPECT_THAT(Values(kRun), ::testing::UnorderedElementsAre(u"OtherProgram", u""));
}

}  // namespace
}  // namespace tonvex::uninstaller
