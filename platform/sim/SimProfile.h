#pragma once
// The private-profile functions of the simulated machine, over its files as the
// program sees them (redirection and write faults included).

#include "platform/Profile.h"
#include "platform/sim/SimFiles.h"

namespace tonvex::sim {

class SimProfile : public Profile {
 public:
  SimProfile(SimFiles& files, const WindowsLayout& layout) : files_(files), layout_(layout) {}

  std::u16string GetString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                           std::u16string_view defaultValue, uint32_t bufferChars) override;
  bool WriteString(std::u16string_view path, std::u16string_view section, std::u16string_view key,
                   std::optional<std::u16string_view> value) override;

 private:
  // A bare file name means a file in the Windows folder.
  std::u16string FilePath(std::u16string_view path) const;

  SimFiles& files_;
  const WindowsLayout& layout_;
};

}  // namespace tonvex::sim
