// The conformance machine on the host: a fresh simulated machine per test, with
// its scratch folder and keys, all gone with the machine. With
// TONVEX_SIM_WINDOWS32 set the machine is a 32-bit Windows, so the suite's
// branches for that case run too.

#include <cstdlib>
#include <memory>

#include "platform/sim/SimMachine.h"
#include "tests/conformance/TestMachine.h"

namespace tonvex::test {
namespace {

class SimTestMachine final : public TestMachine {
 public:
  SimTestMachine() : machine_(Options()) {
    folder_ = machine_.Layout().TempFolder() + u"\\TonvexTest\\";
    machine_.FileSystem().CreateFolders(folder_);
  }

  Platform& platform() override { return machine_.platform(); }
  std::u16string ScratchFolder() override { return folder_; }
  std::u16string ScratchUserKey() override { return u"Software\\TonvexTest\\Scratch"; }
  std::u16string ScratchMachineKey() override { return u"Software\\TonvexTest\\Scratch"; }
  bool Is64BitWindows() override { return machine_.Layout().Windows64; }

 private:
  static sim::SimMachineOptions Options() {
    sim::SimMachineOptions options;
    options.Windows64 = std::getenv("TONVEX_SIM_WINDOWS32") == nullptr;
    return options;
  }

  sim::SimMachine machine_;
  std::u16string folder_;
};

}  // namespace

std::unique_ptr<TestMachine> MakeTestMachine() { return std::make_unique<SimTestMachine>(); }

}  // namespace tonvex::test
