#pragma once
// A program on the simulated desktop: a process with a headless backend of its
// own, and the program's entry on the process's main thread. The entry does
// what a program's main function does: builds the application on the
// backend, creates its forms, runs the loop until WM_QUIT, destroys the forms
// and gives the exit code.
//
//   sim::SimMachine machine;
//   gui::HeadlessProgram panel(machine.CreateProcess(), [](gui::HeadlessBackend& backend, sim::SimProcess& p) {
//     gui::TApplication app(backend, p.Platform().Files);
//     ...
//     app.Run();
//     app.DestroyForms();
//     return 0;
//   });
//   machine.WaitIdle();   // the panel has started and waits for input
//   panel.Backend().PostClick(...);
//   machine.WaitIdle();   // read state now
//
// The test thread reads the program's state (the backend's windows, its
// forms) only while the desktop is idle.

#include <cstdint>
#include <functional>
#include <optional>

#include "gui/headless/HeadlessBackend.h"

namespace tonvex::gui {

class HeadlessProgram {
 public:
  using Entry = std::function<int32_t(HeadlessBackend& backend, sim::SimProcess& process)>;

  // Starts the program at once.
  HeadlessProgram(sim::SimProcess& process, Entry entry);
  // A program still running is terminated and waited for.
  ~HeadlessProgram();
  HeadlessProgram(const HeadlessProgram&) = delete;
  HeadlessProgram& operator=(const HeadlessProgram&) = delete;

  HeadlessBackend& Backend() { return backend_; }
  sim::SimProcess& Process() { return process_; }
  // The exit code once the program has ended; nullopt while it waits for input.
  std::optional<int32_t> WaitForExit() { return process_.WaitForExit(); }

 private:
  sim::SimProcess& process_;
  HeadlessBackend backend_;
};

}  // namespace tonvex::gui
