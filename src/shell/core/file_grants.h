#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Files the user picked in an open or save dialog that the file-system
// commands may reach again after a restart. Each grant is one exact file,
// never its folder. A file picked in this run is kept in the store once it
// appears in the program's list of files to reopen, and dropped from the
// store (and from the grants) when it leaves that list; a picked file that
// never reaches the list is granted for this run only. The store is a JSON
// list of resolved paths in the program's own settings, written only here.
// Safe to use from any thread.
class FileGrants {
 public:
  // Reads the grants kept in `store`; a missing or unreadable store keeps none.
  explicit FileGrants(std::filesystem::path store);

  // Grants `file` (made absolute-and-real as the scope does) for this run.
  void grant(const std::string& file);

  // Whether `resolved` is a granted file.
  bool covers(const std::filesystem::path& resolved) const;

  // The list of files to reopen is now `listed`: kept grants not in it are
  // dropped, files granted in this run that are in it are kept from now on.
  // The store is written when what it keeps changed; answers the write's
  // error text, if any.
  std::optional<std::string> listed(const std::vector<std::string>& listed);

 private:
  std::optional<std::string> save() const;

  std::filesystem::path store_;
  mutable std::mutex mutex_;
  std::set<std::filesystem::path> kept_;     // in the store
  std::set<std::filesystem::path> pending_;  // picked in this run, not yet listed
};

// The paths of a reopen list written as JSON: a list of objects whose `path`
// is a text. Anything else, or text that is not JSON, names no path.
std::vector<std::string> listed_paths(std::string_view json_text);

}  // namespace shell
