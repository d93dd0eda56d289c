#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/core/app.h"

namespace quillarc {

// A window event of the main web view: "vantry-" + name, with an optional detail.
struct MenuEvent {
  std::string name;  // without the "vantry-" prefix
  std::optional<std::string> detail;

  bool operator==(const MenuEvent&) const = default;
};

// The event a click on the item `id` sends, given whether the planner page is
// shown; nothing for ids without one (the standard items, unknown ids).
std::optional<MenuEvent> menu_event_for(std::string_view id, bool planner_active);

// The one-line script that dispatches the event.
std::string menu_event_script(const MenuEvent& event);

// The menu-event handler: dispatches the item's event in the main web view.
void handle_menu_event(shell::App& app, const std::string& id);

}  // namespace quillarc
