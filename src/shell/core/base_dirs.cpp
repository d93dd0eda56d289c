/*
 * Works out where the user's folders are. user_base_dirs reads the user-dirs file once, passes its
 * text to user_dir_from for each of three folders, and keeps a result only if it passes the checks
 * in counts. A file that cannot be opened leaves the text empty, so the three folders take their
 * fallback names. The fallbacks are not checked for existence.
 */
#include "base_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "fs_scope.h"

namespace shell {

std::optional<std::filesystem::path> BaseDirs::named(std::string_view name) const {
  if (name == "AppLocalData") return app_local_data;
  if (name == "AppConfig") return app_config;
  if (name == "Document") return document;
  if (name == "Download") return download;
  if (name == "Desktop") return desktop;
  if (name == "Home") return home;
  return std::nullopt;
}

// The whole text is read, so the last usable line for a key wins; a malformed later line leaves
// the earlier value in place. With home "/home/u", the value "$HOME/Docs" gives "/home/u/Docs".
std::optional<std::filesystem::path> user_dir_from(std::string_view text, std::string_view key,
                                                   const std::filesystem::path& home) {
  std::istringstream lines{std::string(text)};
  std::string line;
  std::optional<std::filesystem::path> found;
  while (std::getline(lines, line)) {
    std::string_view l = line;
    while (!l.empty() && (l.front() == ' ' || l.front() == '\t')) l.remove_prefix(1);
    // Requiring "=" right after the key keeps a longer key that merely starts with this one from
    // matching.
    if (l.substr(0, key.size()) != key || l.substr(key.size(), 1) != "=") continue;
    l.remove_prefix(key.size() + 1);
    if (l.size() < 2 || l.front() != '"') continue;
    auto close = l.find('"', 1);
    if (close == std::string_view::npos) continue;
    std::string value(l.substr(1, close - 1));
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      // Leading slashes must go, since joining an absolute path to home would replace home.
      std::string rest = value.substr(5);
      while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
      // "$HOME/" alone means the folder is disabled: the home folder itself.
      found = rest.empty() ? home : home / rest;
    } else if (!value.empty() && value.front() == '/') {
      found = std::filesystem::path(value);
    }
  }
  return found;
}

std::optional<std::filesystem::path> home_dir(const Getenv& getenv) {
  // A relative or empty HOME is passed over for the password database.
  if (const char* home = getenv("HOME"); home && *home == '/') return std::filesystem::path(home);
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return std::filesystem::path(pw->pw_dir);
  return std::nullopt;
}

BaseDirs user_base_dirs(const std::filesystem::path& home, const std::filesystem::path& app_local_data,
                        const std::filesystem::path& app_config, const Getenv& getenv) {
  std::filesystem::path config_home = home / ".config";
  if (const char* value = getenv("XDG_CONFIG_HOME"); value && *value == '/') config_home = value;
  std::filesystem::path user_dirs_file = config_home / "user-dirs.dirs";
  std::string text;
  if (std::ifstream in(user_dirs_file); in) {
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  std::error_code home_error;
  const std::filesystem::path real_home = std::filesystem::canonical(home, home_error);
  // Both sides are resolved first, so a symbolic link is judged by where it leads. If home itself
  // cannot be resolved, no configured folder counts.
  auto counts = [&](const std::filesystem::path& named) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(named, ec);
    return !ec && !home_error && std::filesystem::is_directory(real, ec) && real != real_home &&
           is_within(real, real_home);
  };
  auto folder = [&](std::string_view key, const char* fallback) {
    auto named = user_dir_from(text, key, home);
    // The path is returned as configured, not in its resolved form.
    return named && counts(*named) ? *named : home / fallback;
  };
  return BaseDirs{
      .home = home,
      .app_local_data = app_local_data,
      .app_config = app_config,
      .document = folder("XDG_DOCUMENTS_DIR", "Documents"),
      .download = folder("XDG_DOWNLOAD_DIR", "Downloads"),
      .desktop = folder("XDG_DESKTOP_DIR", "Desktop"),
      .user_dirs_file = user_dirs_file,
  };
}

}  // namespace shell
