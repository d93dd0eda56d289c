#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "file_grants.h"

namespace shell {

// Makes a path absolute-and-real without requiring it to exist: "." and ".."
// are removed lexically first, then every symbolic link along the existing
// part is followed (dangling ones too), and the part that does not exist is
// appended. With `follow_last` false the last component is kept as it is, so
// that a link itself can be removed. Nothing for a relative path, or for a
// loop of links.
std::optional<std::filesystem::path> resolve_path(const std::string& path, bool follow_last = true);

// True when `path` is `root` or lies beneath it; both already resolved.
bool is_within(const std::filesystem::path& path, const std::filesystem::path& root);

// What a command does with a path. A removal acts on a link itself, so the
// last component is not followed.
enum class Access { read, write, remove };

// The file-system scope open to the file-system commands: roots, each with
// everything beneath it. Beneath a root, names that begin with a dot (hidden
// files and folders) are out of scope, as a wildcard does not match them; a
// root itself may be hidden. Read-only paths are never written, made or
// removed, whichever root covers them (reading them still needs a root).
// Paths picked in a dialog are added as roots during the run; picked files
// are also granted in the kept file grants, when the scope has them, so that
// they stay reachable after a restart. Used on the event loop only.
class FsScope {
 public:
  explicit FsScope(std::vector<std::filesystem::path> roots, std::vector<std::filesystem::path> read_only = {});

  // Adds a picked path (and everything beneath it) for the rest of the run;
  // a picked file (`file` true) is granted in the kept grants as well.
  void allow(const std::string& path, bool file = false);

  // The grants of picked files kept across runs, consulted after the roots.
  void keep_grants_in(std::shared_ptr<FileGrants> grants) { grants_ = std::move(grants); }

  struct Checked {
    std::optional<std::filesystem::path> path;  // the resolved path to act on
    std::string error;                          // "forbidden path: <path>" otherwise
  };
  Checked check(const std::string& path, Access access = Access::read) const;

 private:
  std::vector<std::filesystem::path> roots_;
  std::vector<std::filesystem::path> read_only_;
  std::shared_ptr<FileGrants> grants_;
};

}  // namespace shell
