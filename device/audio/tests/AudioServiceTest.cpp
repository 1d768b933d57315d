/*
 * Runs RestartAudioService against a simulated service manager and a virtual clock, so a wait of
 * 100 seconds costs the test no real time. The outcome table builds a new machine for every row,
 * scripts the service on it, and then compares the result, the time waited, the final state and
 * the requests the service received. The other tests use the fixture's own machine through
 * Restart.
 */
#include "device/audio/AudioService.h"

#include <functional>

#include "device/audio/tests/AudioFixture.h"

namespace tonvex::test {
namespace {

using Kind = sim::SimServiceRequestKind;

class AudioServiceTest : public ::testing::Test {
 protected:
  sim::SimMachine machine;
  sim::SimServices& services = machine.Services();

  uint32_t Restart() { return RestartAudioService(machine.Platform().Services, machine.Platform().Environment); }
};

TEST_F(AudioServiceTest, TheRestartsOutcomesOnTheVirtualClock) {
  struct Case {
    const char* name;
    std::function<void(sim::SimServiceSpec&)> Script;
    uint32_t Result;
    uint64_t Waited;  // ms on the clock
    uint32_t State;   // the service's state afterwards
    bool Started;
  };
  // The wait is 100 ms for each status poll after the stop request: 5 polls give 500 ms and 1000
  // polls give 100000 ms. The last successful poll and the timeout therefore wait equally long,
  // and only the result and the state tell them apart. Rows that wait 0 ms never reach the
  // polling.
  const Case cases[] = {
      {"stops at once", [](auto&) {}, RestartAudioServiceResult::Done, 100, ServiceState::Running, true},
      {"stops after 5 polls", [](auto& s) { s.StopAfterPolls = 5; }, RestartAudioServiceResult::Done, 500,
       ServiceState::Running, true},
      {"stops at the last poll", [](auto& s) { s.StopAfterPolls = 1000; }, RestartAudioServiceResult::Done, 100000,
       ServiceState::Running, true},
      {"never stops", [](auto& s) { s.StopAfterPolls = std::nullopt; }, RestartAudioServiceResult::NotStoppedInTime,
       100000, ServiceState::StopPending, false},
      {"refuses to stop", [](auto& s) { s.RefuseStop = true; }, RestartAudioServiceResult::StopRefused, 0,
       ServiceState::Running, false},
      {"refuses to start", [](auto& s) { s.RefuseStart = true; }, RestartAudioServiceResult::StartFailed, 100,
       ServiceState::Stopped, false},
      {"already stopped: started at once", [](auto& s) { s.State = ServiceState::Stopped; },
       RestartAudioServiceResult::Done, 0, ServiceState::Running, true},
      {"its status cannot be read: started", [](auto& s) {
         // The service is really stopped, so the start can succeed although its state could not be
         // read beforehand.
         s.State = ServiceState::Stopped;
         s.FailQuery = true;
       },
       RestartAudioServiceResult::Done, 0, ServiceState::Running, true},
      {"still starting: the start fails", [](auto& s) { s.State = ServiceState::StartPending; },
       RestartAudioServiceResult::StartFailed, 0, ServiceState::StartPending, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim::SimMachine fresh;
    auto& spec = fresh.Services().Service(AudioServiceName);
    c.Script(spec);
    const uint64_t start = fresh.Clock().Now();
    EXPECT_EQ(RestartAudioService(fresh.Platform().Services, fresh.Platform().Environment), c.Result);
    EXPECT_EQ(fresh.Clock().Now() - start, c.Waited);
    EXPECT_EQ(fresh.Services().Service(AudioServiceName).State, c.State);
    const auto requests = fresh.Services().Requests(AudioServiceName);
    // A start counts only as the last request and only when it was accepted, so the row that
    // refuses to start expects false here.
    const bool started = !requests.empty() && requests.back() == sim::SimServiceRequest{Kind::Start, 0, true};
    EXPECT_EQ(started, c.Started);
    EXPECT_EQ(fresh.Services().OpenHandles(), 0u) << "both handles closed";
  }
}

TEST_F(AudioServiceTest, TheStopIsRequestedOnceAndPolledEvery100Ms) {
  services.Service(AudioServiceName).StopAfterPolls = 3;
  ASSERT_EQ(Restart(), 0u);
  // The first query comes before the stop and costs no time. The three after it are the polls,
  // which make up the 300 ms checked below, and the start follows the last of them without another
  // wait.
  const std::vector<sim::SimServiceRequest> expected{
      {Kind::Query, 0, true},  {Kind::Control, ServiceControlCode::Stop, true},
      {Kind::Query, 0, true},  {Kind::Query, 0, true},
      {Kind::Query, 0, true},  {Kind::Start, 0, true}};
  EXPECT_EQ(services.Requests(AudioServiceName), expected);
  EXPECT_EQ(machine.Clock().Now(), 300u);
}

TEST_F(AudioServiceTest, NothingToRestartWithoutTheServiceOrTheManager) {
  // Two separate faults with one result: first the manager cannot be opened, then it opens but
  // does not have the service. The clock still at 0 shows that neither path waits.
  services.FailManager(true);
  EXPECT_EQ(Restart(), RestartAudioServiceResult::StartFailed);
  services.FailManager(false);
  services.RemoveService(AudioServiceName);
  EXPECT_EQ(Restart(), RestartAudioServiceResult::StartFailed);
  EXPECT_EQ(services.OpenHandles(), 0u);
  EXPECT_EQ(machine.Clock().Now(), 0u);
}

}  // namespace
}  // namespace tonvex::test
