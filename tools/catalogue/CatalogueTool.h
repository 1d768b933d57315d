#pragma once
// The catalogue tool: turns hardware-ID patterns into the entries of the
// USB_VID_PID section and into the two registry groups as a .reg file, and reads
// the groups back from a machine's registry.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tonvex::tools {

namespace CatalogueToolResult {
inline constexpr int Success = 0;
inline constexpr int Failed = 1;      // a pattern, the crypto provider, the file or a check failed
inline constexpr int BadArguments = 2;
}  // namespace CatalogueToolResult

// Writes a whole file on the machine the tool runs on (not the simulated one).
using WriteHostFile = std::function<bool(const std::u16string& path, const std::vector<uint8_t>& bytes)>;

extern const char kCatalogueToolUsage[];

// Runs the tool with its arguments (without the program name): encryption goes
// through the platform's crypto port, --check and --delete through its registry.
int RunCatalogueTool(Platform& platform, const std::vector<std::u16string>& args, std::ostream& out,
                     std::ostream& err, const WriteHostFile& writeFile);

}  // namespace tonvex::tools
