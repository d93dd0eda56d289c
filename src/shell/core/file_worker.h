#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace shell {

// Which queue a piece of file work waits in. Each lane has a thread of its
// own, so a journal append never waits behind a large write or another
// file's flush, and nothing else waits behind a large write.
enum class FileLane {
  general,  // reads, small writes, removals, folders
  journal,  // the page's journal appends: small, frequent, wanted on disk at once
  large,    // writes of many bytes, whose flush takes long
};

// Runs file-system work off the event loop, handed over from any thread.
// Work on one path runs in the order it was handed over, whatever lanes it
// was meant for: work on a path (or a folder holding it, or a file inside
// it) that still has work pending in another lane joins that lane, or waits
// for it when the pending work spans several. So of two writes to one file
// the one handed over later is the one that stays, and a read or a removal
// never overtakes a write issued before it.
class FileWorker {
 public:
  FileWorker();
  // Runs the work already handed over before it returns, so that no write
  // the page was promised is dropped when the program ends.
  ~FileWorker();
  FileWorker(const FileWorker&) = delete;
  FileWorker& operator=(const FileWorker&) = delete;

  void run(FileLane lane, const std::filesystem::path& path, std::function<void()> job);

 private:
  struct Job {
    uint64_t id;
    std::vector<uint64_t> after;  // work in other lanes on the same path, to finish first
    std::function<void()> work;
  };
  struct Pending {
    FileLane lane;
    std::filesystem::path path;
  };
  static constexpr size_t kLanes = 3;

  void work(size_t lane);
  bool ready(const Job& job) const;

  std::mutex mutex_;
  std::condition_variable woken_;
  std::array<std::deque<Job>, kLanes> lanes_;
  std::map<uint64_t, Pending> pending_;  // handed over and not yet done, by id
  uint64_t next_id_ = 0;
  bool ending_ = false;
  std::array<std::thread, kLanes> threads_;  // started last, once the queues exist
};

}  // namespace shell
