#pragma once
// The service control manager of the simulated machine: installed services with
// a state each and scripted changes. A stop or start request leaves the service
// pending for a given number of status queries (0: done at once; none: for
// ever), or is refused. Every request is logged, and open handles are counted,
// so tests see what a program asked and that it closed what it opened.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace tonvex::sim {

struct SimServiceSpec {
  std::u16string Name;
  uint32_t State = ServiceState::Running;
  uint32_t ServiceType = 0x20;  // SERVICE_WIN32_SHARE_PROCESS
  // Status queries after a stop (or start) request until the service has
  // stopped (or runs); nullopt: it never gets there.
  std::optional<uint32_t> StopAfterPolls = 0;
  std::optional<uint32_t> StartAfterPolls = 0;
  bool RefuseStop = false;   // the stop request fails
  bool RefuseStart = false;  // the start request fails: the service is disabled
  bool FailQuery = false;    // its status cannot be read
};

enum class SimServiceRequestKind { Query, Control, Start };

struct SimServiceRequest {
  SimServiceRequestKind Kind = SimServiceRequestKind::Query;
  uint32_t Code = 0;  // of a control request
  bool Done = false;  // the call succeeded
  friend bool operator==(const SimServiceRequest&, const SimServiceRequest&) = default;
};

class SimServices : public Services {
 public:
  // The services a fresh Windows has that the programs touch: the audio service, running.
  explicit SimServices(std::recursive_mutex& lock);
  ~SimServices() override;
  SimServices(const SimServices&) = delete;
  SimServices& operator=(const SimServices&) = delete;

  // Installs a service, replacing one of the same name (names compare without case).
  void AddService(SimServiceSpec spec);
  void RemoveService(std::u16string_view name);
  // The service as it is now, to script or read back; throws when it is not installed.
  SimServiceSpec& Service(std::u16string_view name);
  std::vector<SimServiceRequest> Requests(std::u16string_view name) const;
  // The manager cannot be opened (a user without the rights).
  void FailManager(bool fail) { failManager_ = fail; }
  // Manager and service handles open now.
  uint32_t OpenHandles() const;

  std::unique_ptr<ServiceManager> OpenManager(uint32_t& error) override;

 private:
  friend class SimServiceManager;
  friend class SimServiceHandle;
  struct Installed {
    SimServiceSpec Spec;
    bool Removed = false;
    std::optional<uint32_t> PollsLeft;  // of the pending change; nullopt: it never ends
    uint32_t Target = 0;                // the state the pending change ends in
    std::vector<SimServiceRequest> Log;
  };

  std::shared_ptr<Installed> Find(std::u16string_view name) const;

  std::recursive_mutex& lock_;
  std::vector<std::shared_ptr<Installed>> services_;  // open handles share them
  bool failManager_ = false;
  uint32_t openHandles_ = 0;
};

}  // namespace tonvex::sim
