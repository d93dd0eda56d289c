#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace quillarc {

// The per-user directories named after the application identifier:
// $XDG_CONFIG_HOME (or ~/.config) and $XDG_DATA_HOME (or ~/.local/share),
// then the identifier. A relative XDG value is ignored, as the XDG rules say.
// Nothing when no home directory is known.
std::optional<std::filesystem::path> app_config_dir(const std::string& identifier);
std::optional<std::filesystem::path> app_local_data_dir(const std::string& identifier);

}  // namespace quillarc
