#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace quillarc::service {

// The server's connections, one thread each for as long as the connection
// lasts (the library serves a kept-alive connection on one thread). Threads
// are started as connections come, up to `cap`; a connection beyond the cap
// is not accepted until a thread is free, so it waits in the listening
// socket's backlog rather than in a queue behind connections that may idle
// there for their whole keep-alive time.
class ConnectionPool : public httplib::TaskQueue {
 public:
  explicit ConnectionPool(size_t cap) : cap_(cap) {}
  ~ConnectionPool() override;

  // Called by the accepting thread for each new connection; waits while
  // every one of `cap` threads serves a connection.
  void enqueue(std::function<void()> connection) override;
  void shutdown() override;

 private:
  void serve();

  const size_t cap_;
  std::mutex mutex_;
  std::condition_variable work_;   // a connection is waiting, or shutting down
  std::condition_variable freed_;  // a thread has become free
  std::deque<std::function<void()>> waiting_;
  std::vector<std::thread> threads_;
  size_t free_ = 0;
  bool ending_ = false;
};

}  // namespace quillarc::service
