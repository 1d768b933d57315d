/*
 * Drives ServiceControl against a simulated service manager and checks the result code, the
 * requests the service received and the time spent waiting. A single request number selects the
 * action: start, stop, or a control code such as 128 that is passed on to the service. Both tests
 * end by checking that no service handle is left open, after successes as well as failures.
 */
#include "uninstaller/ServiceControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/sim/SimMachine.h"

namespace tonvex::uninstaller {
namespace {

using Kind = sim::SimServiceRequestKind;

class ServiceControlTest : public ::testing::Test {
 protected:
  int32_t Request(uint32_t request) {
    return ServiceControl(machine.Platform().Services, machine.Platform().Environment, u"AudioDeviceService", request);
  }
  sim::SimMachine machine;
};

TEST_F(ServiceControlTest, AStoppedServiceIsStartedGivenTheCodeAndStopped) {
  sim::SimServiceSpec spec;
  spec.Name = u"AudioDeviceService";
  spec.State = ServiceState::Stopped;
  // The service needs several polls to change state, so Done followed by the expected state shows
  // that the call waited for the change.
  spec.StartAfterPolls = 2;
  spec.StopAfterPolls = 3;
  machine.Services().AddService(spec);

  EXPECT_EQ(Request(ServiceRequest::Start), ServiceControlResult::Done);
  EXPECT_EQ(machine.Services().Service(u"AudioDeviceService").State, ServiceState::Running);
  EXPECT_EQ(Request(128), ServiceControlResult::Done);
  EXPECT_EQ(Request(ServiceRequest::Stop), ServiceControlResult::Done);
  EXPECT_EQ(machine.Services().Service(u"AudioDeviceService").State, ServiceState::Stopped);

  std::vector<uint32_t> controls;
  for (const auto& request : machine.Services().Requests(u"AudioDeviceService")) {
    // Starting is not a control request, so of the three calls just 128 and the stop code are
    // collected, in the order sent.
    if (request.Kind == Kind::Control) controls.push_back(request.Code);
  }
  EXPECT_THAT(controls, ::testing::ElementsAre(128u, ServiceControlCode::Stop));
  EXPECT_EQ(machine.Services().OpenHandles(), 0u);
}

TEST_F(ServiceControlTest, ResultsTellWhereItStopped) {
  EXPECT_EQ(Request(ServiceRequest::Start), ServiceControlResult::NoService) << "not installed";
  EXPECT_EQ(Request(128), ServiceControlResult::NoService);
  EXPECT_EQ(Request(ServiceRequest::Stop), ServiceControlResult::NoService);

  sim::SimServiceSpec spec;
  spec.Name = u"AudioDeviceService";
  // Without a poll count the service never reaches Stopped, which forces the wait to run out.
  spec.StopAfterPolls = std::nullopt;
  spec.RefuseStart = true;
  machine.Services().AddService(spec);
  const uint64_t before = machine.Clock().Now();
  EXPECT_EQ(Request(ServiceRequest::Stop), ServiceControlResult::NotStopped);
  // The clock moves by the full number of polls times the wait for each, so giving up early or
  // waiting once more fails.
  EXPECT_EQ(machine.Clock().Now() - before, kServicePolls * kServicePollWaitMs);
  machine.Services().Service(u"AudioDeviceService").State = ServiceState::Stopped;
  EXPECT_EQ(Request(ServiceRequest::Stop), ServiceControlResult::Done) << "already stopped";
  // RefuseStart matters from here on, now that the service is stopped and a start is really
  // attempted.
  EXPECT_EQ(Request(ServiceRequest::Start), ServiceControlResult::StartRefused);
  // The service still exists, so NoManager shows that the manager is opened before the service is
  // looked up.
  machine.Services().FailManager(true);
  EXPECT_EQ(Request(ServiceRequest::Start), ServiceControlResult::NoManager);
  EXPECT_EQ(machine.Services().OpenHandles(), 0u);
}

}  // namespace
}  // namespace tonvex::uninstaller
