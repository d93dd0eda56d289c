#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace quillarc::service {

// Lets at most `running` callers work at once and at most `waiting` more
// wait for a turn; a caller beyond those is turned away at once, so a burst
// of costly work is refused instead of piling up behind itself.
class WorkGate {
 public:
  WorkGate(size_t running, size_t waiting) : runningLimit_(running), waitingLimit_(waiting) {}
  void limit(size_t running, size_t waiting);

  // Waits for a turn and takes it, or answers false at once when the
  // waiting places are all taken.
  bool enter();
  void leave();

 private:
  std::mutex mutex_;
  std::condition_variable turn_;
  size_t runningLimit_;
  size_t waitingLimit_;
  size_t running_ = 0;
  size_t waiting_ = 0;
};

}  // namespace quillarc::service
