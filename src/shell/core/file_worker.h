#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace shell {

// One thread that runs file-system work in the order it is handed over, from
// any thread. Slow disks (a write and its flushes) stay off the event loop,
// and since the jobs run one at a time in order, of two writes to one file
// the one handed over later is the one that stays.
class FileWorker {
 public:
  FileWorker();
  // Runs the work already handed over before it returns, so that no write
  // the page was promised is dropped when the program ends.
  ~FileWorker();
  FileWorker(const FileWorker&) = delete;
  FileWorker& operator=(const FileWorker&) = delete;

  void run(std::function<void()> job);

 private:
  void work();

  std::mutex mutex_;
  std::condition_variable woken_;
  std::deque<std::function<void()>> jobs_;
  bool ending_ = false;
  std::thread thread_;  // started last, once the queue exists
};

}  // namespace shell
