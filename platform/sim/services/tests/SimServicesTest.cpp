// The simulated service control manager: scripted state changes, refusals, and
// the answers Windows gives to requests a service cannot take now.

#include <gtest/gtest.h>

#include "platform/sim/SimMachine.h"

namespace tonvex::sim {
namespace {

class SimServicesTest : public ::testing::Test {
 protected:
  SimMachine machine;
  SimServices& sim = machine.Services();

  // Keeps the manager in the fixture, so it stays open beside the service and counts as a handle
  // of its own.
  std::unique_ptr<tonvex::Service> Open(std::u16string_view name, uint32_t& error) {
    manager = sim.OpenManager(error);
    return manager ? manager->OpenService(name, error) : nullptr;
  }
  // Each call is a real status query: it is logged and moves a pending change one step on. A
  // failed query gives 0.
  uint32_t State(tonvex::Service& service) {
    ServiceStatus status;
    uint32_t error = 0;
    return service.QueryStatus(status, error) ? status.CurrentState : 0;
  }

  // Declared after the machine and so destroyed before it, which matters because closing the
  // manager updates the count in the machine's services.
  std::unique_ptr<ServiceManager> manager;
};

TEST_F(SimServicesTest, AFreshMachineRunsTheAudioService) {
  uint32_t error = 0;
  auto service = Open(u"AudioSrv", error);
  ASSERT_TRUE(service) << "names compare without case";
  EXPECT_EQ(State(*service), ServiceState::Running);
  EXPECT_FALSE(manager->OpenService(u"AudioDeviceService", error));
  EXPECT_EQ(error, ServiceError::DoesNotExist);
  // The manager and one service; the failed open above added no handle.
  EXPECT_EQ(sim.OpenHandles(), 2u);
  service.reset();
  manager.reset();
  EXPECT_EQ(sim.OpenHandles(), 0u);
}

TEST_F(SimServicesTest, ChangesTakeTheScriptedNumberOfPolls) {
  sim.AddService({.Name = u"AudioDeviceService", .State = ServiceState::Stopped, .StopAfterPolls = 2,
                  .StartAfterPolls = 3});
  uint32_t error = 0;
  auto service = Open(u"AudioDeviceService", error);
  ASSERT_TRUE(service);
  ASSERT_TRUE(service->Start(error));
  // The first of the three scripted polls; the third one below already reports Running.
  EXPECT_EQ(State(*service), ServiceState::StartPending);
  EXPECT_EQ(State(*service), ServiceState::StartPending);
  EXPECT_EQ(State(*service), ServiceState::Running);
  ServiceStatus status;
  EXPECT_TRUE(service->Control(128, status, error)) << "a service's own code while it runs";
  ASSERT_TRUE(service->Control(ServiceControlCode::Stop, status, error));
  EXPECT_EQ(status.CurrentState, ServiceState::StopPending);
  EXPECT_FALSE(service->Control(ServiceControlCode::Stop, status, error));
  EXPECT_EQ(error, ServiceError::CannotAcceptControl);
  // Neither control request used up a poll, so the first of the two is still left for this query.
  EXPECT_EQ(State(*service), ServiceState::StopPending);
  EXPECT_EQ(State(*service), ServiceState::Stopped);
  EXPECT_FALSE(service->Control(128, status, error));
  EXPECT_EQ(error, ServiceError::NotActive);
  const auto log = sim.Requests(u"AudioDeviceService");
  // One start, three queries, the code 128, two stop requests, two queries and the last 128 make
  // ten. Refused requests are logged as well.
  ASSERT_EQ(log.size(), 10u);
  EXPECT_EQ(log[4], (SimServiceRequest{SimServiceRequestKind::Control, 128, true}));
}

TEST_F(SimServicesTest, RefusalsAndRemovalGiveWindowsErrors) {
  sim.Service(u"audiosrv").RefuseStop = true;
  uint32_t error = 0;
  auto service = Open(u"audiosrv", error);
  ASSERT_TRUE(service);
  ServiceStatus status;
  EXPECT_FALSE(service->Control(ServiceControlCode::Stop, status, error));
  EXPECT_EQ(error, ServiceError::DependentServicesRunning);
  // The refused stop left the service running, so starting it fails for that reason.
  EXPECT_FALSE(service->Start(error));
  EXPECT_EQ(error, ServiceError::AlreadyRunning);
  // Written straight into the record the open handle shares, so the next start passes the state
  // check and can meet only the scripted refusal.
  sim.Service(u"audiosrv").State = ServiceState::Stopped;
  sim.Service(u"audiosrv").RefuseStart = true;
  EXPECT_FALSE(service->Start(error));
  EXPECT_EQ(error, ServiceError::Disabled);
  sim.RemoveService(u"audiosrv");
  // The handle outlives the removal and still answers, with an error.
  EXPECT_FALSE(service->QueryStatus(status, error));
  EXPECT_EQ(error, ServiceError::InvalidHandle);
  // Affects only new managers; the one the fixture holds stays open.
  sim.FailManager(true);
  EXPECT_FALSE(sim.OpenManager(error));
  EXPECT_EQ(error, ServiceError::AccessDenied);
}

}  // namespace
}  // namespace tonvex::sim
