/*
 * Works out the program's per-user directories from environment variables, with the account
 * database as second source for the home folder; it creates nothing on disk.
 */
#include "lib/app_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace quillarc {

namespace {

std::optional<std::filesystem::path> home_dir() {
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home);
  // The record belongs to the C library and a later call may overwrite it, so the text is copied
  // into a path at once.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return std::filesystem::path(pw->pw_dir);
  return std::nullopt;
}

std::optional<std::filesystem::path> xdg_dir(const char* variable, const char* fallback_under_home,
                                             const std::string& identifier) {
  if (const char* value = std::getenv(variable); value && *value) {
    std::filesystem::path base(value);
    // XDG_DATA_HOME=/data yields /data/<identifier>, while a value of "data" falls through to the
    // home folder.
    if (base.is_absolute()) return base / identifier;
  }
  auto home = home_dir();
  if (!home) return std::nullopt;
  return *home / fallback_under_home / identifier;
}

}  // namespace

std::optional<std::filesystem::path> app_config_dir(const std::string& identifier) {
  return xdg_dir("XDG_CONFIG_HOME", ".config", identifier);
}

std::optional<std::filesystem::path> app_local_data_dir(const std::string& identifier) {
  return xdg_dir("XDG_DATA_HOME", ".local/share", identifier);
}

}  // namespace quillarc
