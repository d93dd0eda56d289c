#include "fs_plugin.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "args.h"
#include "atomic_write.h"
#include "base64.h"
#include "file_worker.h"
#include "platform.h"
#include "utf8.h"

namespace fs = std::filesystem;

namespace shell {

std::optional<std::string> file_stamp(const fs::path& path) {
  struct ::stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return stamp_of(info);
}

std::string stamp_of(const struct ::stat& info) {
  return std::to_string(info.st_size) + ":" + std::to_string(info.st_mtim.tv_sec) + "." +
         std::to_string(info.st_mtim.tv_nsec) + ":" + std::to_string(info.st_dev) + ":" +
         std::to_string(info.st_ino);
}

std::optional<std::string> read_regular_file(const fs::path& path, std::string& error, uint64_t offset, uint64_t length) {
  // Opened without waiting, so that a named pipe nobody writes to is
  // refused at once instead of holding up every file command behind it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int cause = errno;
    // A socket, or a device with nothing behind it, cannot even be opened:
    // it is refused as what it is rather than by the open's error.
    struct ::stat info {};
    bool other = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
    error = other ? kNotRegularFile : std::strerror(cause);
    return std::nullopt;
  }
  struct ::stat info {};
  bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!regular) {
    error = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : kNotRegularFile;
    ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto size = static_cast<uint64_t>(info.st_size);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(offset < size ? std::min(length, size - offset) : 0));
  char buffer[64 * 1024];
  uint64_t left = length;
  for (auto at = static_cast<off_t>(offset); left > 0;) {
    ssize_t n = ::pread(fd, buffer, static_cast<size_t>(std::min<uint64_t>(sizeof buffer, left)), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    at += n;
    left -= static_cast<uint64_t>(n);
  }
  ::close(fd);
  return bytes;
}

namespace {

// An exclusive advisory lock on the file at a path, held while it lives;
// nothing when there is no file to lock. The lock is on the file as it was
// opened: once a write has renamed another file over the path, the next
// holder locks that one.
class FileTurn {
 public:
  explicit FileTurn(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)) {
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FileTurn() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileTurn(const FileTurn&) = delete;
  FileTurn& operator=(const FileTurn&) = delete;

 private:
  int fd_;
};

// A text argument moved out of the call rather than copied: file contents
// can be megabytes.
std::optional<std::string> take_text(Invocation& inv, const std::string& name) {
  if (inv.args.is_object()) {
    auto it = inv.args.find(name);
    if (it != inv.args.end() && it->is_string()) return std::move(it->get_ref<std::string&>());
  }
  return arg<std::string>(inv, name);
}

// A command's file-system work, prepared from the call on the event loop and
// run on the file thread.
using Job = std::function<Result()>;

class FsPlugin : public Plugin {
 public:
  FsPlugin(std::shared_ptr<FsScope> scope, WriteFile write) : scope_(std::move(scope)), write_(std::move(write)) {}
  std::string name() const override { return "fs"; }

  bool handle(Invocation& inv) override {
    struct Command {
      std::optional<Job> (FsPlugin::*prepare)(Invocation&, const fs::path&);
      Access access;
    };
    static const std::map<std::string, Command> commands{
        {"read_text_file", {&FsPlugin::read_text_file, Access::read}},
        {"read_file", {&FsPlugin::read_file, Access::read}},
        {"write_text_file", {&FsPlugin::write_text_file, Access::write}},
        {"write_file", {&FsPlugin::write_file, Access::write}},
        {"read_dir", {&FsPlugin::read_dir, Access::read}},
        {"exists", {&FsPlugin::exists, Access::read}},
        {"mkdir", {&FsPlugin::mkdir, Access::write}},
        {"remove", {&FsPlugin::remove, Access::remove}},
        {"stat", {&FsPlugin::stat, Access::read}},
    };
    auto it = commands.find(inv.command);
    if (it == commands.end()) return false;
    auto* loop = facility<EventLoop>(inv.app);
    if (!loop) {
      inv.reply(Result::error("the platform has no event loop to answer file commands from"));
      return true;
    }
    auto path = arg<std::string>(inv, "path");
    if (!path) return true;
    auto checked = scope_->check(*path, it->second.access);
    if (!checked.path) {
      inv.reply(Result::error(checked.error));
      return true;
    }
    auto lane = lane_of(inv);
    if (!lane) return true;
    auto job = (this->*(it->second.prepare))(inv, *checked.path);
    if (!job) return true;
    // The worker keeps the commands on one path in the order they arrive, so
    // a read, a removal or a later write never overtakes a write issued
    // before it. The answer goes back to the event loop once the work is
    // done: for a write, once the file and its folder are on disk.
    worker_.run(*lane, *checked.path, [job = std::move(*job), reply = std::move(inv.reply), loop]() mutable {
      loop->post([reply = std::move(reply), result = done(job)]() mutable { reply(std::move(result)); });
    });
    return true;
  }

 private:
  // The work's answer. A fault it did not catch answers the command, as one
  // on the event loop does: leaving the file thread, it would end the program.
  static Result done(const Job& job) {
    try {
      return job();
    } catch (const std::exception& e) {
      return Result::error(command_failed(e));
    }
  }

  // A write the page marks as a journal append takes the journal's lane; any
  // other write of many bytes the lane of large writes; the rest the general.
  static std::optional<FileLane> lane_of(Invocation& inv) {
    const char* field = inv.command == "write_text_file" ? "contents" : inv.command == "write_file" ? "data" : nullptr;
    if (!field) return FileLane::general;
    auto journal = arg_or<bool>(inv, "journal", false);
    if (!journal) return std::nullopt;
    if (*journal) return FileLane::journal;
    auto it = inv.args.find(field);
    bool large = it != inv.args.end() && it->is_string() && it->get_ref<const std::string&>().size() >= kLargeWriteBytes;
    return large ? FileLane::large : FileLane::general;
  }

  std::optional<Job> read_text_file(Invocation&, const fs::path& path) {
    return [path] {
      std::string error;
      auto bytes = read_regular_file(path, error);
      if (!bytes) return Result::error(error);
      if (!is_valid_utf8(*bytes)) return Result::error("stream did not contain valid UTF-8");
      return Result::ok(std::move(*bytes));
    };
  }

  // Given `offset` and `length`, only that part of the file: a page reads a
  // large file a part at a time, so that no one answer holds it up.
  std::optional<Job> read_file(Invocation& inv, const fs::path& path) {
    auto offset = arg_or<uint64_t>(inv, "offset", 0);
    if (!offset) return std::nullopt;
    auto length = arg_or<uint64_t>(inv, "length", kWholeFile);
    if (!length) return std::nullopt;
    return [path, offset = *offset, length = *length] {
      std::string error;
      auto bytes = read_regular_file(path, error, offset, length);
      if (!bytes) return Result::error(error);
      return Result::ok(base64_encode(*bytes));
    };
  }

  // Given `expectedStamp` (the stamp of the file as the page last read or
  // wrote it), the write first checks that the file is still that one and
  // refuses when another program or window has replaced it since; given it
  // as null, the write replaces whatever is there. Either way the answer is
  // the stamp of the file written. A file that is no longer there is written.
  std::optional<Job> write_text_file(Invocation& inv, const fs::path& path) {
    auto contents = take_text(inv, "contents");
    if (!contents) return std::nullopt;
    if (!inv.args.contains("expectedStamp")) {
      return [path, contents = std::move(*contents), write = write_] { return written(write(path, contents)); };
    }
    auto expected = arg_or<std::string>(inv, "expectedStamp", "");
    if (!expected) return std::nullopt;
    return [path, contents = std::move(*contents), write = write_, expected = std::move(*expected)] {
      // Saves of two programs on one file take turns: each holds a lock on
      // the file as it is while it checks and replaces it, so a save that
      // waited finds the file replaced and refuses, rather than dropping the
      // save before it unseen.
      FileTurn turn(path);
      if (!expected.empty()) {
        auto current = file_stamp(path);
        if (current && *current != expected) return Result::error(kChangedOnDisk + path.string());
      }
      if (auto error = write(path, contents)) return Result::error(*error);
      auto stamp = file_stamp(path);
      return stamp ? Result::ok(*stamp) : Result::error(std::strerror(errno));
    };
  }

  std::optional<Job> write_file(Invocation& inv, const fs::path& path) {
    auto data = take_text(inv, "data");
    if (!data) return std::nullopt;
    return [path, data = std::move(*data), write = write_, command = inv.command] {
      auto bytes = base64_decode(data);
      if (!bytes) return Result::error(invalid_args(command, "data", "not Base64"));
      return written(write(path, *bytes));
    };
  }

  static Result written(const std::optional<std::string>& error) {
    return error ? Result::error(*error) : Result::ok();
  }

  std::optional<Job> read_dir(Invocation&, const fs::path& path) {
    return [path] {
      std::error_code ec;
      Json entries = Json::array();
      for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        fs::file_status status = it->symlink_status(type_ec);
        entries.push_back({{"name", utf8_replaced(it->path().filename().string())},
                           {"isDirectory", fs::is_directory(status)},
                           {"isFile", fs::is_regular_file(status)},
                           {"isSymlink", fs::is_symlink(status)}});
      }
      if (ec) return Result::error(ec.message());
      return Result::ok(std::move(entries));
    };
  }

  std::optional<Job> exists(Invocation&, const fs::path& path) {
    return [path] {
      std::error_code ec;
      return Result::ok(fs::exists(path, ec));
    };
  }

  std::optional<Job> mkdir(Invocation& inv, const fs::path& path) {
    auto recursive = arg_or<bool>(inv, "recursive", false);
    if (!recursive) return std::nullopt;
    return [path, recursive = *recursive] {
      std::error_code ec;
      if (recursive) {
        fs::create_directories(path, ec);
      } else if (!fs::create_directory(path, ec) && !ec) {
        ec = std::make_error_code(std::errc::file_exists);
      }
      if (ec) return Result::error(ec.message());
      return Result::ok();
    };
  }

  std::optional<Job> remove(Invocation& inv, const fs::path& path) {
    auto recursive = arg_or<bool>(inv, "recursive", false);
    if (!recursive) return std::nullopt;
    return [path, recursive = *recursive] {
      std::error_code ec;
      fs::file_status status = fs::symlink_status(path, ec);
      if (ec || !fs::exists(status)) return Result::error(std::strerror(ENOENT));
      if (fs::is_directory(status) && recursive) fs::remove_all(path, ec);
      else fs::remove(path, ec);
      if (ec) return Result::error(ec.message());
      return Result::ok();
    };
  }

  std::optional<Job> stat(Invocation&, const fs::path& path) {
    return [path] {
      struct ::stat info {};
      if (::stat(path.c_str(), &info) != 0) return Result::error(std::strerror(errno));
      auto mtime_ms = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
      return Result::ok(Json{{"isFile", S_ISREG(info.st_mode)},
                             {"isDirectory", S_ISDIR(info.st_mode)},
                             {"size", static_cast<uint64_t>(info.st_size)},
                             {"mtime", mtime_ms},
                             {"stamp", stamp_of(info)}});
    };
  }

  std::shared_ptr<FsScope> scope_;
  WriteFile write_;
  FileWorker worker_;  // last, so that it finishes its work before the rest goes
};

}  // namespace

std::unique_ptr<Plugin> make_fs_plugin(std::shared_ptr<FsScope> scope, WriteFile write) {
  return std::make_unique<FsPlugin>(std::move(scope), std::move(write));
}

}  // namespace shell
