/*
 * Sets what the main window's pages may call and which files they may reach. The command table is
 * flattened once into a capability, and the file scope is built from the base directories. The
 * grants for picked files are shared between the scope, which consults them, and a wrapper around
 * the write function, which trims them when the recent-files list is saved.
 */
#include "capability.h"

#include <fstream>
#include <sstream>

namespace quillarc {

namespace {

// The permitted commands, by plugin.
constexpr std::pair<const char*, const char*> kPermitted[] = {
    {"app", "version name vantry_version identifier bundle_type register_listener remove_listener"},
    {"event", "listen unlisten emit emit_to"},
    {"window",
     "get_all_windows title theme scale_factor inner_position outer_position inner_size outer_size is_fullscreen "
     "is_maximized is_minimized is_focused is_decorated is_resizable is_maximizable is_minimizable is_closable "
     "is_visible is_enabled is_always_on_top current_monitor primary_monitor monitor_from_point available_monitors "
     "cursor_position internal_toggle_maximize start_dragging set_theme close destroy show set_focus"},
    {"webview", "get_all_webviews webview_position webview_size internal_toggle_devtools create_webview_window print"},
    {"path", "resolve_directory resolve normalize join dirname extname basename is_absolute"},
    {"image", "new from_bytes from_path rgba size"},
    {"resources", "close"},
    {"menu",
     "new append prepend insert remove remove_at items get popup create_default set_as_app_menu set_as_window_menu "
     "text set_text is_enabled set_enabled set_accelerator set_as_windows_menu_for_nsapp set_as_help_menu_for_nsapp "
     "is_checked set_checked set_icon"},
    {"tray",
     "new get_by_id remove_by_id set_icon set_menu set_tooltip set_title set_visible set_temp_dir_path "
     "set_icon_as_template set_show_menu_on_left_click"},
    {"dialog", "open save message confirm"},
    {"fs",
     "create open copy_file mkdir read_dir read read_file read_text_file read_text_file_lines "
     "read_text_file_lines_next remove rename seek stat lstat fstat truncate ftruncate write write_file "
     "write_text_file exists watch unwatch"},
    {"opener", "open_url reveal_item_in_dir"},
    {"deep-link", "get_current"},
};

}  // namespace

shell::Capability main_window_capability() {
  shell::Capability capability;
  capability.window = "main";
  for (const auto& [plugin, commands] : kPermitted) {
    std::istringstream names(commands);
    // Splitting is on whitespace, so "fs" with "open seek" gives "fs|open" and "fs|seek". Where a
    // list runs over several literals, the space at the join must stay, or two names merge into
    // one.
    for (std::string name; names >> name;) capability.commands.insert(std::string(plugin) + "|" + name);
  }
  return capability;
}

shell::FsScope file_scope(const shell::BaseDirs& dirs) {
  if (dirs.home.empty()) return shell::FsScope({});
  return shell::FsScope({dirs.app_local_data, dirs.app_config, dirs.document, dirs.download, dirs.desktop, dirs.home},
                        {dirs.app_config, dirs.user_dirs_file});
}

shell::WriteFile keep_file_grants(const shell::BaseDirs& dirs, shell::FsScope& scope, shell::WriteFile write) {
  if (dirs.home.empty()) return write;
  auto grants = std::make_shared<shell::FileGrants>(dirs.app_config / kFileGrantsStore);
  // Resolved once here, since the returned function compares it with the path of each write. If it
  // can't be resolved, writes still go through but trim nothing.
  auto list = shell::resolve_path((dirs.app_local_data / kRecentFilesList).string());
  std::ifstream in(dirs.app_local_data / kRecentFilesList);
  std::stringstream text;
  if (in) text << in.rdbuf();
  // A missing list names no file, so nothing stays granted.
  (void)grants->listed(shell::listed_paths(text.str()));
  // Attached after the trimming above, so the scope starts with grants that already match the
  // list.
  scope.keep_grants_in(grants);
  // The function holds its own reference to the grants, which therefore outlive this call. The
  // result of trimming is dropped: the caller sees the error of the write alone.
  return [grants, list, write = std::move(write)](const std::filesystem::path& path, std::string_view bytes) {
    auto error = write(path, bytes);
    // The grants follow the list only once it is on disk.
    if (!error && list && path == *list) (void)grants->listed(shell::listed_paths(bytes));
    return error;
  };
}

}  // namespace quillarc
