#include "file_grants.h"

#include <fstream>
#include <sstream>

#include "atomic_write.h"
#include "fs_scope.h"
#include "json.h"
#include "utf8.h"

namespace fs = std::filesystem;

namespace shell {

namespace {

std::optional<fs::path> resolved(const std::string& path) { return resolve_path(path); }

}  // namespace

FileGrants::FileGrants(fs::path store) : store_(std::move(store)) {
  std::ifstream in(store_);
  if (!in) return;
  std::stringstream text;
  text << in.rdbuf();
  Json list = Json::parse(text.str(), nullptr, false);
  if (!list.is_array()) return;
  for (const Json& entry : list) {
    if (!entry.is_string()) continue;
    // Stored resolved; resolved again so a folder relinked since then is
    // judged as it is now.
    if (auto path = resolved(entry.get<std::string>())) kept_.insert(*path);
  }
}

void FileGrants::grant(const std::string& file) {
  auto path = resolved(file);
  if (!path) return;
  std::lock_guard lock(mutex_);
  if (!kept_.count(*path)) pending_.insert(*path);
}

bool FileGrants::covers(const fs::path& path) const {
  std::lock_guard lock(mutex_);
  return kept_.count(path) > 0 || pending_.count(path) > 0;
}

std::optional<std::string> FileGrants::listed(const std::vector<std::string>& listed) {
  std::set<fs::path> in_list;
  for (const std::string& p : listed) {
    if (auto path = resolved(p)) in_list.insert(*path);
  }
  std::lock_guard lock(mutex_);
  bool changed = false;
  for (auto it = kept_.begin(); it != kept_.end();) {
    if (in_list.count(*it)) {
      ++it;
    } else {
      it = kept_.erase(it);
      changed = true;
    }
  }
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (in_list.count(*it)) {
      kept_.insert(*it);
      it = pending_.erase(it);
      changed = true;
    } else {
      ++it;
    }
  }
  return changed ? save() : std::nullopt;
}

std::optional<std::string> FileGrants::save() const {
  Json list = Json::array();
  // A path that is not UTF-8 cannot be stored in the text; written with its
  // bad bytes replaced it would name another file, so it is granted for this
  // run only.
  for (const fs::path& path : kept_) {
    if (is_valid_utf8(path.native())) list.push_back(path.string());
  }
  std::error_code ec;
  fs::create_directories(store_.parent_path(), ec);
  return atomic_write(store_, list.dump(2));
}

std::vector<std::string> listed_paths(std::string_view json_text) {
  std::vector<std::string> paths;
  auto list = parse_outside_json(json_text);
  if (!list || !list->is_array()) return paths;
  for (const Json& entry : *list) {
    if (entry.is_object() && entry.contains("path") && entry["path"].is_string()) {
      paths.push_back(entry["path"].get<std::string>());
    }
  }
  return paths;
}

}  // namespace shell
