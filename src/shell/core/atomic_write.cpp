#include "atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace shell {

namespace {

std::string os_error(int error) { return std::strerror(error); }

// The mode a new file gets from open(…, 0666) under the current umask.
mode_t new_file_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Temporaries are named ".<target>.XXXXXX", mkstemp putting six letters or
// digits in place of the Xs.
constexpr size_t kTemporarySuffix = 6;

std::string temporary_prefix(const std::filesystem::path& path) { return "." + path.filename().string() + "."; }

bool is_temporary_name(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kTemporarySuffix || name.compare(0, prefix.size(), prefix) != 0) return false;
  std::string_view suffix = std::string_view(name).substr(prefix.size());
  return std::all_of(suffix.begin(), suffix.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

// The files this process holds open, by device and inode; nothing when they
// cannot be listed.
std::optional<std::set<std::pair<dev_t, ino_t>>> files_held_open() {
  std::error_code ec;
  std::set<std::pair<dev_t, ino_t>> held;
  for (std::filesystem::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
    struct stat info {};
    if (::stat(it->path().c_str(), &info) == 0) held.emplace(info.st_dev, info.st_ino);
  }
  if (ec) return std::nullopt;
  return held;
}

// Removes the temporaries that writes killed part-way left beside `path`:
// regular files of the temporary's name that no write of this process still
// holds open.
void remove_stale_temporaries(const std::filesystem::path& dir, const std::filesystem::path& path) {
  const std::string prefix = temporary_prefix(path);
  std::vector<std::pair<std::filesystem::path, struct stat>> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!is_temporary_name(it->path().filename().string(), prefix)) continue;
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) == 0 && S_ISREG(info.st_mode)) found.emplace_back(it->path(), info);
  }
  if (found.empty()) return;
  auto held = files_held_open();
  if (!held) return;
  for (const auto& [temp, info] : found) {
    if (held->count({info.st_dev, info.st_ino}) == 0) ::unlink(temp.c_str());
  }
}

}  // namespace

std::optional<std::string> atomic_write(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::path dir = path.parent_path();
  if (dir.empty()) dir = ".";
  remove_stale_temporaries(dir, path);
  std::string temp = (dir / (temporary_prefix(path) + "XXXXXX")).string();
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return os_error(errno);

  auto fail = [&](int error) -> std::optional<std::string> {
    ::close(fd);
    ::unlink(temp.c_str());
    return os_error(error);
  };
  struct stat existing {};
  mode_t mode = ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : new_file_mode();
  if (::fchmod(fd, mode) != 0) return fail(errno);
  if (!write_all(fd, bytes)) return fail(errno);
  if (::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return os_error(error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int error = errno;
    ::unlink(temp.c_str());
    return os_error(error);
  }
  // The rename itself reaches the disk with the directory.
  if (int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY); dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return std::nullopt;
}

}  // namespace shell
