#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lib/shortcuts.h"
#include "shell/core/menu.h"

namespace quillarc {

// One action of the menu bar: the item that shows it and the window event a
// click on it sends to the main web view ("vantry-" + event, with an
// optional detail).
struct Command {
  std::string_view id;
  std::string label;  // "{product}" stands for the product name
  bool planner = false;  // created disabled and enabled while the planner page is shown
  std::string_view event;
  std::optional<std::string_view> detail;
  // The accelerator the item starts with: fixed, or the default of its
  // configurable field.
  std::optional<std::string_view> accelerator;
  // The user's setting that overrides the accelerator, when configurable.
  std::optional<std::string> ShortcutsConfig::*shortcut = nullptr;
  bool check = false;
  bool checked = false;
  // While the planner page is not shown, the click brings the user there
  // instead of sending the event.
  bool opens_planner_first = false;

  // Builders that keep the table one line an entry.
  Command sends(std::string_view name, std::optional<std::string_view> value = std::nullopt) const;
  Command navigates(std::string_view route) const { return sends("navigate", route); }
  Command fixed(std::string_view text) const;
  Command configurable(std::optional<std::string> ShortcutsConfig::*field,
                       std::optional<std::string_view> default_text) const;
  Command check_item(bool initially_checked) const;
  Command planner_first() const;
};

// A menu of the bar and what it holds, in order.
struct MenuRow;
struct MenuLayout {
  std::string title;  // "{product}" stands for the product name
  std::vector<MenuRow> rows;
};
struct MenuRow : std::variant<Command, shell::StandardItem, MenuLayout> {
  using variant::variant;
};

// The menu bar's eleven top-level menus, each action once.
const std::vector<MenuLayout>& menu_layout();

// Every command of the bar, in menu order.
const std::vector<const Command*>& all_commands();
const Command* find_command(std::string_view id);

// A label or title with the product name put in.
std::string with_product(std::string_view text, std::string_view product_name);

}  // namespace quillarc
