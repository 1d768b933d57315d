/*
 * Plays the service control manager: OpenManager gives a manager, OpenService a service handle,
 * and the handle's calls read or change an Installed record it shares with SimServices. Start and
 * Control begin a change, and QueryStatus counts it down to its target state, so a program has to
 * poll to see it finish. Removing a service marks the record instead of destroying it under open
 * handles. Calls on a service record their outcome in its log, and the lock is recursive because
 * public methods call one another while holding it.
 */
#include "platform/sim/services/SimServices.h"

#include <stdexcept>

#include "platform/Text.h"

namespace tonvex::sim {

namespace {

// SERVICE_ACCEPT_STOP: what a running service accepts.
constexpr uint32_t AcceptsStop = 0x1;

bool Pending(uint32_t state) {
  return state == ServiceState::StartPending || state == ServiceState::StopPending ||
         state == ServiceState::ContinuePending || state == ServiceState::PausePending;
}

}  // namespace

class SimServiceHandle : public Service {
 public:
  // Counts itself without locking, since OpenService creates it under the lock; the destructor
  // runs from the caller's side and has to take the lock.
  SimServiceHandle(SimServices& services, std::shared_ptr<SimServices::Installed> service)
      : services_(services), service_(std::move(service)) {
    ++services_.openHandles_;
  }
  ~SimServiceHandle() override {
    std::lock_guard guard(services_.lock_);
    --services_.openHandles_;
  }

  bool QueryStatus(ServiceStatus& status, uint32_t& error) override {
    std::lock_guard guard(services_.lock_);
    auto& service = *service_;
    if (service.Removed) return Fail(SimServiceRequestKind::Query, 0, ServiceError::InvalidHandle, error);
    if (service.Spec.FailQuery) return Fail(SimServiceRequestKind::Query, 0, ServiceError::AccessDenied, error);
    // A pending change moves on with each look at it.
    if (Pending(service.Spec.State) && service.PollsLeft && --*service.PollsLeft == 0) {
      service.Spec.State = service.Target;
    }
    Fill(status);
    service.Log.push_back({SimServiceRequestKind::Query, 0, true});
    return true;
  }

  // The current state decides before the scripted refusal: a stopped service gives NotActive and a
  // pending one CannotAcceptControl, even with RefuseStop set. Codes other than Stop succeed on
  // the remaining states and change nothing.
  bool Control(uint32_t code, ServiceStatus& status, uint32_t& error) override {
    std::lock_guard guard(services_.lock_);
    auto& service = *service_;
    if (service.Removed) return Fail(SimServiceRequestKind::Control, code, ServiceError::InvalidHandle, error);
    const uint32_t state = service.Spec.State;
    if (state == ServiceState::Stopped) {
      return Fail(SimServiceRequestKind::Control, code, ServiceError::NotActive, error);
    }
    if (Pending(state)) return Fail(SimServiceRequestKind::Control, code, ServiceError::CannotAcceptControl, error);
    if (code == ServiceControlCode::Stop) {
      if (service.Spec.RefuseStop) {
        return Fail(SimServiceRequestKind::Control, code, ServiceError::DependentServicesRunning, error);
      }
      Change(ServiceState::StopPending, ServiceState::Stopped, service.Spec.StopAfterPolls);
    }
    // Filled after the change, so the caller sees StopPending, or Stopped at once when
    // StopAfterPolls is 0.
    Fill(status);
    service.Log.push_back({SimServiceRequestKind::Control, code, true});
    return true;
  }

  bool Start(uint32_t& error) override {
    std::lock_guard guard(services_.lock_);
    auto& service = *service_;
    if (service.Removed) return Fail(SimServiceRequestKind::Start, 0, ServiceError::InvalidHandle, error);
    // Checked before the state, so a disabled service reports Disabled even while it runs.
    if (service.Spec.RefuseStart) return Fail(SimServiceRequestKind::Start, 0, ServiceError::Disabled, error);
    // Pending states count as already running too, so a service that is still stopping cannot be
    // started.
    if (service.Spec.State != ServiceState::Stopped) {
      return Fail(SimServiceRequestKind::Start, 0, ServiceError::AlreadyRunning, error);
    }
    Change(ServiceState::StartPending, ServiceState::Running, service.Spec.StartAfterPolls);
    service.Log.push_back({SimServiceRequestKind::Start, 0, true});
    return true;
  }

 private:
  // Logs the refused request and sets the error; it returns false so that callers can return its
  // result directly.
  bool Fail(SimServiceRequestKind kind, uint32_t code, uint32_t reason, uint32_t& error) {
    service_->Log.push_back({kind, code, false});
    error = reason;
    return false;
  }

  // Zero polls skips the pending state altogether. Otherwise the service waits in it, and a
  // missing count leaves it there.
  void Change(uint32_t pending, uint32_t target, std::optional<uint32_t> polls) {
    auto& service = *service_;
    if (polls && *polls == 0) {
      service.Spec.State = target;
      return;
    }
    service.Spec.State = pending;
    service.Target = target;
    service.PollsLeft = polls;
  }

  void Fill(ServiceStatus& status) const {
    const auto& spec = service_->Spec;
    status = {};
    status.ServiceType = spec.ServiceType;
    status.CurrentState = spec.State;
    // Stop is announced as accepted only in the Running state, so a pending or stopped service
    // shows 0.
    status.ControlsAccepted = spec.State == ServiceState::Running ? AcceptsStop : 0;
    status.WaitHint = Pending(spec.State) ? 2000 : 0;
  }

  SimServices& services_;
  std::shared_ptr<SimServices::Installed> service_;
};

class SimServiceManager : public ServiceManager {
 public:
  // Created by OpenManager under the lock, hence no locking here.
  explicit SimServiceManager(SimServices& services) : services_(services) { ++services_.openHandles_; }
  ~SimServiceManager() override {
    std::lock_guard guard(services_.lock_);
    --services_.openHandles_;
  }

  std::unique_ptr<tonvex::Service> OpenService(std::u16string_view name, uint32_t& error) override {
    std::lock_guard guard(services_.lock_);
    auto service = services_.Find(name);
    if (!service) {
      error = ServiceError::DoesNotExist;
      return nullptr;
    }
    // The handle shares the record, which therefore lives on after the service is removed.
    return std::make_unique<SimServiceHandle>(services_, std::move(service));
  }

 private:
  SimServices& services_;
};

SimServices::SimServices(std::recursive_mutex& lock) : lock_(lock) { AddService({.Name = u"audiosrv"}); }

SimServices::~SimServices() = default;

std::shared_ptr<SimServices::Installed> SimServices::Find(std::u16string_view name) const {
  for (const auto& service : services_) {
    if (!service->Removed && EqualsNoCase(service->Spec.Name, name)) return service;
  }
  return nullptr;
}

void SimServices::AddService(SimServiceSpec spec) {
  std::lock_guard guard(lock_);
  // The old record is retired, not overwritten: handles opened on it get InvalidHandle, and the
  // new service starts with an empty log.
  RemoveService(spec.Name);
  auto installed = std::make_shared<Installed>();
  installed->Spec = std::move(spec);
  services_.push_back(std::move(installed));
}

void SimServices::RemoveService(std::u16string_view name) {
  std::lock_guard guard(lock_);
  if (auto service = Find(name)) {
    // Open handles check this mark, as they cannot see that the record has left the list.
    service->Removed = true;
    std::erase(services_, service);
  }
}

// The reference points into the shared record, so installing other services does not move it. It
// ends with the record, once the service is removed and its last handle closed.
SimServiceSpec& SimServices::Service(std::u16string_view name) {
  std::lock_guard guard(lock_);
  auto service = Find(name);
  if (!service) throw std::out_of_range("no such service: " + ToUtf8(name));
  return service->Spec;
}

// Returns a copy. A removed service gives an empty list, because its log goes with its record.
std::vector<SimServiceRequest> SimServices::Requests(std::u16string_view name) const {
  std::lock_guard guard(lock_);
  auto service = Find(name);
  return service ? service->Log : std::vector<SimServiceRequest>{};
}

uint32_t SimServices::OpenHandles() const {
  std::lock_guard guard(lock_);
  return openHandles_;
}

// The error is written only on failure; on success the caller's value stays as it was.
std::unique_ptr<ServiceManager> SimServices::OpenManager(uint32_t& error) {
  std::lock_guard guard(lock_);
  if (failManager_) {
    error = ServiceError::AccessDenied;
    return nullptr;
  }
  return std::make_unique<SimServiceManager>(*this);
}

}  // namespace tonvex::sim
