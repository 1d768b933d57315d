#include "gui/headless/HeadlessProgram.h"

namespace tonvex::gui {

HeadlessProgram::HeadlessProgram(sim::SimProcess& process, Entry entry) : process_(process), backend_(process) {
  process_.Run([this, entry = std::move(entry)](sim::SimProcess& self) { return entry(backend_, self); });
}

HeadlessProgram::~HeadlessProgram() {
  if (!process_.Ended()) process_.Terminate();
  // Its code runs out once its waits end; the backend must outlive it.
  while (!process_.WaitForExit()) {
  }
}

}  // namespace tonvex::gui
