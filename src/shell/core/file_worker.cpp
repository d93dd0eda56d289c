#include "file_worker.h"

#include <set>
#include <string>

namespace shell {

namespace {

// Whether `a` and `b` name the same file, or one is a folder holding the other.
bool overlap(const std::filesystem::path& a, const std::filesystem::path& b) {
  const std::string& x = a.native();
  const std::string& y = b.native();
  const std::string& shorter = x.size() <= y.size() ? x : y;
  const std::string& longer = x.size() <= y.size() ? y : x;
  if (longer.compare(0, shorter.size(), shorter) != 0) return false;
  return longer.size() == shorter.size() || shorter.back() == '/' || longer[shorter.size()] == '/';
}

}  // namespace

FileWorker::FileWorker() {
  for (size_t lane = 0; lane < kLanes; ++lane) threads_[lane] = std::thread([this, lane] { work(lane); });
}

FileWorker::~FileWorker() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  woken_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void FileWorker::run(FileLane lane, const std::filesystem::path& path, std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    std::set<FileLane> busy;
    for (const auto& [id, pending] : pending_) {
      if (overlap(pending.path, path)) busy.insert(pending.lane);
    }
    // Pending work on the path in exactly one lane: queued behind it there,
    // the order holds without waiting in a lane of its own.
    if (busy.size() == 1) lane = *busy.begin();
    Job next{next_id_++, {}, std::move(job)};
    for (const auto& [id, pending] : pending_) {
      if (pending.lane != lane && overlap(pending.path, path)) next.after.push_back(id);
    }
    pending_.emplace(next.id, Pending{lane, path});
    lanes_[static_cast<size_t>(lane)].push_back(std::move(next));
  }
  woken_.notify_all();
}

bool FileWorker::ready(const Job& job) const {
  for (uint64_t id : job.after) {
    if (pending_.count(id)) return false;
  }
  return true;
}

void FileWorker::work(size_t lane) {
  auto& queue = lanes_[lane];
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      woken_.wait(lock, [&] { return queue.empty() ? ending_ : ready(queue.front()); });
      if (queue.empty()) return;
      job = std::move(queue.front());
      queue.pop_front();
    }
    job.work();
    {
      std::lock_guard lock(mutex_);
      pending_.erase(job.id);
    }
    woken_.notify_all();
  }
}

}  // namespace shell
