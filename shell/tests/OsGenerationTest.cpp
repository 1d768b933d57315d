// The operating-system code: every row of its table, and the fall-back from
// the extended to the basic form of the version query.

#include <gtest/gtest.h>

#include <optional>

#include "platform/sim/SimMachine.h"
#include "shell/OsGeneration.h"

namespace tonvex::shell {
namespace {

using Answer = std::optional<VersionInfo>;
// Sets what the simulated version query answers and checks the code that QueryOsGeneration makes
// of it; an empty answer stands for a form of the query that fails. The second test leaves the
// answers alone and checks what the simulated machine reports from its own version, which is what
// a panel running on it gets to see.
constexpr uint32_t k9x = OsPlatform::Windows9x;
constexpr uint32_t kNt = OsPlatform::WindowsNt;

// A code needs platform and number to fit together: 5.1 is XP on NT but unknown on 9x. The known
// numbers are no closed range either, as 5.2 is unknown between 5.1 and 6.0.
TEST(OsGeneration, EachAnswerOfTheQueryGivesItsCode) {
  struct Case {
    const char* What;
    Answer Extended;
    Answer Basic;
    uint8_t code;
  };
  const Case cases[] = {
      {"98", VersionInfo{k9x, 4, 10}, std::nullopt, OsGenerationCode::Windows98},
      {"Me", VersionInfo{k9x, 4, 90}, std::nullopt, OsGenerationCode::WindowsMe},
      {"2000", VersionInfo{kNt, 5, 0}, std::nullopt, OsGenerationCode::Windows2000},
      {"XP", VersionInfo{kNt, 5, 1}, std::nullopt, OsGenerationCode::WindowsXp},
      {"Server 2003 and XP x64", VersionInfo{kNt, 5, 2}, std::nullopt, OsGenerationCode::Unknown},
      {"Vista", VersionInfo{kNt, 6, 0}, std::nullopt, OsGenerationCode::VistaOrLater},
      {"8 and an unmarked program on 10", VersionInfo{kNt, 6, 2}, std::nullopt, OsGenerationCode::VistaOrLater},
      {"10", VersionInfo{kNt, 10, 0}, std::nullopt, OsGenerationCode::VistaOrLater},
      {"95", VersionInfo{k9x, 4, 0}, std::nullopt, OsGenerationCode::Unknown},
      {"NT 4", VersionInfo{kNt, 4, 0}, std::nullopt, OsGenerationCode::Unknown},
      {"9x with an NT number", VersionInfo{k9x, 5, 1}, std::nullopt, OsGenerationCode::Unknown},
      {"NT with a 9x number", VersionInfo{kNt, 4, 10}, std::nullopt, OsGenerationCode::Unknown},
      {"Win32s", VersionInfo{OsPlatform::Win32s, 6, 0}, std::nullopt, OsGenerationCode::Unknown},
      // The basic form answers when the extended one fails (as on 95 and NT 4 before SP6).
      {"basic only: XP", std::nullopt, VersionInfo{kNt, 5, 1}, OsGenerationCode::WindowsXp},
      {"basic only: 98", std::nullopt, VersionInfo{k9x, 4, 10}, OsGenerationCode::Windows98},
      {"extended first", VersionInfo{kNt, 6, 1}, VersionInfo{kNt, 5, 1}, OsGenerationCode::VistaOrLater},
      {"both fail", std::nullopt, std::nullopt, OsGenerationCode::Unknown},
  };
  // One machine serves all the rows, so both answers are set in each pass; otherwise a row would
  // inherit the basic answer of the row before.
  sim::SimMachine machine;
  for (const Case& c : cases) {
    machine.Environment().SetVersionAnswer(VersionStructure::Extended, c.Extended);
    machine.Environment().SetVersionAnswer(VersionStructure::Basic, c.Basic);
    EXPECT_EQ(QueryOsGeneration(machine.Platform().Environment), c.code) << c.What;
  }
}

// Left to itself the machine answers as its Windows does for an unmarked program.
TEST(OsGeneration, TheMachineAnswersItsOwnVersion) {
  struct Case {
    OsVersion version;
    VersionInfo Answer;
  };
  // From 6.2 on the answer stands still, as Windows reports 6.2 to a program whose manifest names
  // no later version: 10.0 and 6.3 both give 6.2, while 6.1 and 5.1 are reported as they are.
  const Case cases[] = {
      {{10, 0, 19045}, {kNt, 6, 2}},
      {{6, 3, 9600}, {kNt, 6, 2}},
      {{6, 1, 7601}, {kNt, 6, 1}},
      {{5, 1, 2600}, {kNt, 5, 1}},
  };
  for (const Case& c : cases) {
    // The version is an option of the machine's construction, so each row needs a machine of its
    // own.
    sim::SimMachineOptions options;
    options.Version = c.version;
    sim::SimMachine machine(options);
    for (VersionStructure form : {VersionStructure::Extended, VersionStructure::Basic}) {
      EXPECT_EQ(machine.Platform().Environment.QueryVersion(form), c.Answer) << c.version.Major << "." << c.version.Minor;
    }
  }
}

}  // namespace
}  // namespace tonvex::shell
