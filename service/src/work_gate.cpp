/*
 * Counts running and waiting callers under one mutex: enter takes a place, waits for one or is
 * refused, and leave hands a place on. Call leave once for each enter that answered true, and not
 * after false.
 */
#include "work_gate.h"

namespace quillarc::service {

void WorkGate::limit(size_t running, size_t waiting) {
  std::lock_guard lock(mutex_);
  runningLimit_ = running;
  waitingLimit_ = waiting;
  // A higher limit can open several places, so every waiter checks again.
  turn_.notify_all();
}

bool WorkGate::enter() {
  std::unique_lock lock(mutex_);
  if (running_ < runningLimit_) {
    ++running_;
    return true;
  }
  if (waiting_ >= waitingLimit_) return false;
  ++waiting_;
  turn_.wait(lock, [this] { return running_ < runningLimit_; });
  --waiting_;
  ++running_;
  return true;
}

void WorkGate::leave() {
  std::lock_guard lock(mutex_);
  --running_;
  turn_.notify_one();
}

}  // namespace quillarc::service
