/*
 * Turns a click on a menu item into an event in the main web view. The handler reads the planner
 * flag, has the id looked up in the command table and evaluates the resulting script.
 */
#include "lib/menu_events.h"

#include "lib/commands.h"
#include "lib/menu_state.h"

namespace quillarc {

std::optional<MenuEvent> menu_event_for(std::string_view id, bool planner_active) {
  // The ids run from 6 ("add-pp") to 20 characters ("report-relationships").
  if (id.size() < 6 || id.size() > 20) return std::nullopt;
  const Command* command = find_command(id);
  if (!command) return std::nullopt;
  // While the planner is hidden the click just opens it: the item's own event is dropped, not sent
  // later.
  if (command->opens_planner_first && !planner_active) return MenuEvent{"navigate", "/planner"};
  std::optional<std::string> detail;
  if (command->detail) detail = std::string(*command->detail);
  return MenuEvent{std::string(command->event), detail};
}

std::string menu_event_script(const MenuEvent& event) {
  std::string script = "window.dispatchEvent(new CustomEvent('vantry-" + event.name + "'";
  // With navigate and /planner the result is window.dispatchEvent(new
  // CustomEvent('vantry-navigate',{detail:'/planner'})).
  if (event.detail) script += ",{detail:'" + *event.detail + "'}";
  return script + "))";
}

void handle_menu_event(shell::App& app, const std::string& id) {
  shell::Window* main = app.window("main");
  if (!main) return;
  bool planner_active = app.states().get<PlannerMenuState>().active.load(std::memory_order_relaxed);
  if (auto event = menu_event_for(id, planner_active)) main->eval(menu_event_script(*event));
}

}  // namespace quillarc
