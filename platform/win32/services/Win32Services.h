#pragma once
// The services port over the advapi32 service control manager.

#include "platform/Services.h"

namespace tonvex::win32 {

class Win32Services final : public Services {
 public:
  std::unique_ptr<ServiceManager> OpenManager(uint32_t& error) override;
};

}  // namespace tonvex::win32
