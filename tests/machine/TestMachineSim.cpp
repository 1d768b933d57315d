// The test machine on the host: a fresh simulated machine per test, with its
// scratch folder and keys, all gone with the machine; the test thread drives
// the machine's first process, and helper programs run as further processes on
// threads of their own. With TONVEX_SIM_WINDOWS32 set the machine is a 32-bit
// Windows, so the tests' branches for that case run too.

#include <cstdlib>
#include <memory>

#include "platform/Text.h"
#include "platform/sim/SimMachine.h"
#include "tests/machine/TestMachine.h"

namespace tonvex::test {
namespace {

class SimTestWindow final : public TestWindow {
 public:
  SimTestWindow(sim::SimDesktop& desktop, sim::SimProcess& process, std::u16string_view className,
                std::u16string_view caption)
      : desktop_(desktop) {
    sim::SimWindowSpec spec;
    spec.ClassName = std::u16string(className);
    spec.Caption = std::u16string(caption);
    // The callback holds this, so the window must be gone before the object is; the destructor
    // sees to that. Record drops messages below 0x8000, and those are answered with 0 too.
    spec.Proc = [this](const sim::SimMessage& m) {
      Record(m.Msg, m.WParam, m.LParam);
      return intptr_t{0};
    };
    handle_ = desktop_.CreateWindow(process, std::move(spec));
  }
  ~SimTestWindow() override { desktop_.DestroyWindow(handle_); }
  WindowHandle Handle() const override { return handle_; }

 private:
  sim::SimDesktop& desktop_;
  WindowHandle handle_ = 0;
};

class SimTestHelper final : public TestHelper {
 public:
  explicit SimTestHelper(sim::SimProcess& process) : process_(process) {}
  // Returns only once the process has exited, ending it first if it still runs. WaitForExit may
  // come back false, so it is asked again until it reports the exit.
  ~SimTestHelper() override {
    if (!process_.Ended()) process_.Terminate();
    while (!process_.WaitForExit()) {
    }
  }
  bool Ended() override { return process_.Ended(); }
  std::optional<uint32_t> ExitCode() override {
    auto code = process_.ExitCode();
    if (!code) return std::nullopt;
    // A result of -1 becomes 4294967295, the unsigned form that Win32 exit codes have.
    return static_cast<uint32_t>(*code);
  }
  sim::SimProcess& Process() { return process_; }

 private:
  sim::SimProcess& process_;
};

// One process's desktop: its ports, its windows, its main thread's loop.
class SimTestDesktop : public TestDesktop {
 public:
  explicit SimTestDesktop(sim::SimProcess& process) : process_(process) {}

  tonvex::Platform& Platform() override { return process_.Platform(); }
  std::unique_ptr<TestWindow> CreateTestWindow(std::u16string_view className, std::u16string_view caption) override {
    return std::make_unique<SimTestWindow>(process_.Desktop(), process_, className, caption);
  }
  // Drains the queue, then asks done, then looks at the helper, and waits only when neither
  // settled it. Asking done before the helper's end means that a condition met by the messages
  // just handled still counts as success.
  bool PumpUntil(const std::function<bool()>& done, TestHelper* helper) override {
    sim::SimDesktop& desktop = process_.Desktop();
    sim::SimProcess* until = helper ? &static_cast<SimTestHelper*>(helper)->Process() : nullptr;
    for (;;) {
      sim::SimMessage m;
      // A posted message reaches its window as DispatchMessage hands it over: directly, on this thread.
      while (desktop.PeekMessage(process_, m)) {
        // Messages without a window are taken off the queue and dropped.
        if (m.Window != 0) desktop.Send(m.Window, m.Msg, m.WParam, m.LParam);
      }
      if (done()) return true;
      if (until && until->Ended()) return false;
      if (!desktop.WaitForInput(process_, until)) return done();
    }
  }

 protected:
  sim::SimProcess& process_;
};

class SimTestMachine final : public TestMachine {
 public:
  SimTestMachine() : machine_(Options()), desktop_(machine_.Process()) {
    folder_ = machine_.Layout().TempFolder() + u"\\TonvexTest\\";
    machine_.FileSystem().CreateFolders(folder_);
  }

  tonvex::Platform& Platform() override { return desktop_.Platform(); }
  std::unique_ptr<TestWindow> CreateTestWindow(std::u16string_view className, std::u16string_view caption) override {
    return desktop_.CreateTestWindow(className, caption);
  }
  bool PumpUntil(const std::function<bool()>& done, TestHelper* helper) override {
    return desktop_.PumpUntil(done, helper);
  }
  std::u16string ScratchFolder() override { return folder_; }
  std::u16string ScratchUserKey() override { return u"Software\\TonvexTest\\Scratch"; }
  std::u16string ScratchMachineKey() override { return u"Software\\TonvexTest\\Scratch"; }
  bool Is64BitWindows() override { return machine_.Layout().Windows64; }
  // Counted up before use, so the first name is TonvexTest-1; the count belongs to this machine
  // object.
  std::u16string UniqueName() override { return u"TonvexTest-" + DecimalText(++names_); }

  std::unique_ptr<TestHelper> StartHelper(const HelperProgram& program, std::u16string_view argument) override {
    // Everything up to and including the last backslash of ProgramPath, so the helper's path lies
    // beside the test's program. What runs is Entry; the path and the quoted command line only
    // describe the process.
    const std::u16string folder = machine_.Layout().ProgramPath.substr(0, machine_.Layout().ProgramPath.rfind(u'\\') + 1);
    const std::u16string path = folder + std::u16string(program.ExecutableName);
    sim::SimProcess& process = machine_.CreateProcess({path, u"\"" + path + u"\" " + std::u16string(argument)});
    // The argument is copied into the closure because the process runs on its own thread and may
    // need it after StartHelper has returned, when a view could dangle. The desktop is made
    // inside, over the helper's own process, and lives until entry returns.
    process.Run([entry = program.Entry, argument = std::u16string(argument)](sim::SimProcess& self) {
      SimTestDesktop desktop(self);
      return entry(desktop, argument);
    });
    return std::make_unique<SimTestHelper>(process);
  }

 private:
  static sim::SimMachineOptions Options() {
    sim::SimMachineOptions options;
    // Any set value, even an empty one, selects 32-bit; unset means 64-bit.
    options.Windows64 = std::getenv("TONVEX_SIM_WINDOWS32") == nullptr;
    return options;
  }

  // Declared before desktop_, which is built from machine_.Process(): members are constructed in
  // this order and destroyed in reverse. Helpers refer to processes of this machine and must be
  // destroyed before it.
  sim::SimMachine machine_;
  SimTestDesktop desktop_;
  std::u16string folder_;
  uint32_t names_ = 0;
};

}  // namespace

std::unique_ptr<TestMachine> MakeTestMachine() { return std::make_unique<SimTestMachine>(); }

}  // namespace tonvex::test
