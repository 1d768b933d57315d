/*
 * Supplies the default StartThread: the body starts at once on a std::thread, and destroying the
 * returned object waits for it.
 */
#include "platform/WindowSystem.h"

#include <thread>

namespace tonvex {
namespace {

class PlainWorkerThread final : public WorkerThread {
 public:
  explicit PlainWorkerThread(std::function<void()> body) : thread_(std::move(body)) {}
  ~PlainWorkerThread() override {
    // A thread cannot join itself, and destroying a std::thread that is still joinable ends the
    // program; hence the detach for that case.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
    if (thread_.joinable()) thread_.detach();  // its own last owner: it ends by itself
  }

 private:
  std::thread thread_;
};

}  // namespace

std::unique_ptr<WorkerThread> WindowSystem::StartThread(std::function<void()> body) {
  return std::make_unique<PlainWorkerThread>(std::move(body));
}

}  // namespace tonvex
