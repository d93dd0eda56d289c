#pragma once

#include <optional>
#include <string>

namespace shell::gtk {

// Starts the desktop's opener (xdg-open) on an address or a file; the child
// is reaped when it ends. Answers the error text when it cannot start.
std::optional<std::string> open_with_desktop(const std::string& target);

// Shows the item selected in the file manager (the freedesktop FileManager1
// service), or opens its folder when no such service answers.
std::optional<std::string> reveal_in_file_manager(const std::string& path);

}  // namespace shell::gtk
