/*
 * Gives each accepted connection a thread: enqueue hands it to an idle one or starts another, and
 * serve takes connections in turn until shutdown. Connections already queued when shutdown begins
 * are still served before the threads are joined.
 */
#include "connection_pool.h"

namespace quillarc::service {

ConnectionPool::~ConnectionPool() { shutdown(); }

void ConnectionPool::enqueue(std::function<void()> connection) {
  std::unique_lock lock(mutex_);
  // A woken thread counts as free until it runs again, so with free_ 2 and two connections
  // waiting, none is spare.
  freed_.wait(lock, [this] { return ending_ || free_ > waiting_.size() || threads_.size() < cap_; });
  if (ending_) return;
  waiting_.push_back(std::move(connection));
  if (free_ >= waiting_.size()) {
    work_.notify_one();
  } else {
    threads_.emplace_back([this] { serve(); });
  }
}

void ConnectionPool::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    // Joining happens outside the lock, which serve needs in order to finish.
    threads.swap(threads_);
  }
  work_.notify_all();
  freed_.notify_all();
  for (auto& thread : threads) thread.join();
}

void ConnectionPool::serve() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (waiting_.empty()) {
      ++free_;
      freed_.notify_one();
      work_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
      --free_;
      if (waiting_.empty()) return;  // ending, with nothing left to serve
    }
    auto connection = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    connection();
    lock.lock();
  }
}

}  // namespace quillarc::service
