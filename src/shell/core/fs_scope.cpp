#include "fs_scope.h"

#include <algorithm>
#include <deque>
#include <system_error>

namespace fs = std::filesystem;

namespace shell {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows

// Within `root` and no name below it hidden; both resolved.
bool covers(const fs::path& root, const fs::path& path) {
  if (!is_within(path, root)) return false;
  // The path itself is the root when this is ".".
  fs::path below = path.lexically_relative(root);
  return std::none_of(below.begin(), below.end(),
                      [](const fs::path& name) { return name != "." && name.native().front() == '.'; });
}

}  // namespace

std::optional<fs::path> resolve_path(const std::string& text, bool follow_last) {
  fs::path path(text);
  if (text.empty() || !path.is_absolute()) return std::nullopt;
  path = path.lexically_normal();

  std::deque<fs::path> pending(path.begin(), path.end());
  pending.pop_front();  // the root
  fs::path resolved = "/";
  bool beyond_existing = false;
  int links = 0;
  while (!pending.empty()) {
    fs::path part = pending.front();
    pending.pop_front();
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      resolved = resolved.parent_path();
      continue;
    }
    fs::path candidate = resolved / part;
    bool last = pending.empty();
    if (beyond_existing || (last && !follow_last)) {
      resolved = candidate;
      continue;
    }
    std::error_code ec;
    fs::file_status status = fs::symlink_status(candidate, ec);
    if (ec || !fs::exists(status)) {
      beyond_existing = true;
      resolved = candidate;
      continue;
    }
    if (!fs::is_symlink(status)) {
      resolved = candidate;
      continue;
    }
    if (++links > kMaxLinks) return std::nullopt;
    fs::path target = fs::read_symlink(candidate, ec);
    if (ec) return std::nullopt;
    if (target.is_absolute()) resolved = "/";
    std::vector<fs::path> parts(target.begin(), target.end());
    auto first = parts.begin();
    if (target.is_absolute()) ++first;
    pending.insert(pending.begin(), first, parts.end());
  }
  return resolved;
}

bool is_within(const fs::path& path, const fs::path& root) {
  auto [root_end, path_at] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
  // A root written with a trailing "/" ends in an empty element.
  return root_end == root.end() || (std::next(root_end) == root.end() && root_end->empty());
}

FsScope::FsScope(std::vector<fs::path> roots, std::vector<fs::path> read_only)
    : roots_(std::move(roots)), read_only_(std::move(read_only)) {}

void FsScope::allow(const std::string& path, bool file) {
  roots_.emplace_back(path);
  if (file && grants_) grants_->grant(path);
}

FsScope::Checked FsScope::check(const std::string& path, Access access) const {
  Checked refused{std::nullopt, "forbidden path: " + path};
  auto resolved = resolve_path(path, access != Access::remove);
  if (!resolved) return refused;
  // Roots and read-only paths are resolved at each check, so a folder made or
  // relinked during the run is seen as it is now.
  if (access != Access::read) {
    for (const fs::path& kept : read_only_) {
      auto real = resolve_path(kept.string());
      // Removing a folder would remove what it holds.
      if (real && (is_within(*resolved, *real) || (access == Access::remove && is_within(*real, *resolved)))) {
        return refused;
      }
    }
  }
  for (const fs::path& root : roots_) {
    auto real_root = resolve_path(root.string());
    if (real_root && covers(*real_root, *resolved)) return Checked{resolved, {}};
  }
  if (grants_ && grants_->covers(*resolved)) return Checked{resolved, {}};
  return refused;
}

}  // namespace shell
