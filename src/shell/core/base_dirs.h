#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The directories the path and file-system plugins name: the application's
// own two and the user's folders.
struct BaseDirs {
  std::filesystem::path home;
  std::filesystem::path app_local_data;
  std::filesystem::path app_config;
  std::filesystem::path document;
  std::filesystem::path download;
  std::filesystem::path desktop;
  // The desktop's settings the user's folders are read from.
  std::filesystem::path user_dirs_file;

  // The directory of a name the interface uses ("AppLocalData", "AppConfig",
  // "Document", "Download", "Desktop", "Home").
  std::optional<std::filesystem::path> named(std::string_view name) const;
};

// One folder from the text of user-dirs.dirs ("XDG_DOCUMENTS_DIR" and so on):
// `"$HOME/…"` or an absolute path in double quotes. Nothing when the key is
// absent or its value is neither.
std::optional<std::filesystem::path> user_dir_from(std::string_view user_dirs_text, std::string_view key,
                                                   const std::filesystem::path& home);

using Getenv = std::function<const char*(const char*)>;

// $HOME, or the user's entry in the password database.
std::optional<std::filesystem::path> home_dir(const Getenv& getenv);

// The user's Documents, Downloads and Desktop folders by the XDG user-dirs
// rules (the file in the configuration home), each falling back to the
// usual name under the home folder; the application's directories are the
// caller's. A folder from the settings counts only when it is an existing
// directory inside the home folder and not the home folder itself, since the
// folders widen the file-system scope.
BaseDirs user_base_dirs(const std::filesystem::path& home, const std::filesystem::path& app_local_data,
                        const std::filesystem::path& app_config, const Getenv& getenv);

}  // namespace shell
