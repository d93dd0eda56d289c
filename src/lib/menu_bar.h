#pragma once

#include <memory>
#include <optional>
#include <string>

#include "lib/menu_state.h"
#include "lib/shortcuts.h"
#include "shell/core/app.h"
#include "shell/core/menu.h"

namespace quillarc {

// The application's menu bar and the lists the app commands act on.
struct AppMenu {
  std::shared_ptr<shell::Menu> bar;
  MenuItemList planner_items;    // created disabled, enabled with the planner page
  MenuItemList card_view_items;  // the six check items in menu order
  MenuItemMap configurable;      // the 36 items whose accelerators the user sets
};

// Builds the eleven menus; configurable items take their accelerators from `config`.
AppMenu make_app_menu(const ShortcutsConfig& config, const std::string& product_name);

// The setup hook: loads the shortcut settings, builds and installs the menu
// bar, fills the managed states and registers the menu-event handler.
std::optional<std::string> build_app_menu(shell::App& app);

}  // namespace quillarc
