#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/core/app.h"
#include "shell/core/window.h"

namespace quillarc {

// The program's own commands: get_shortcuts, save_shortcuts, reset_shortcuts,
// hold_menu_shortcuts, enforce_min_width, set_card_view, set_planner_menu_active and
// open_file_with_default_app. Answers through inv.reply and returns true, or
// returns false for any other command name.
bool dispatch_app_command(shell::Invocation& inv);

// Raises or lowers the window's minimum width to `width` (height 600) and
// widens the window when it is narrower, all in logical pixels.
void enforce_min_width(shell::Window& window, std::uint32_t width);

// The file that `open_file_with_default_app` may open: an existing regular
// file inside the local data directory, resolved, that is a document the
// program writes (by its extension) and has no executable bit; otherwise the
// refusal text.
struct OpenablePath {
  std::optional<std::filesystem::path> path;
  std::string error;
};
OpenablePath openable_path(const std::string& path, const std::optional<std::filesystem::path>& data_dir);

}  // namespace quillarc
