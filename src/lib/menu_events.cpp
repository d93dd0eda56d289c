#include "lib/menu_events.h"

#include <map>

#include "lib/menu_state.h"

namespace quillarc {

namespace {

using EventTable = std::map<std::string, MenuEvent, std::less<>>;

EventTable make_event_table() {
  EventTable table;
  // Items whose event is named after the item itself.
  for (const char* id :
       {"sign-out", "file-close", "file-import", "file-save", "file-save-as", "file-save-collab", "file-merge",
        "file-export", "demo-glass-key", "demo-1984", "demo-hamlet", "demo-oz", "tmpl-structures", "tmpl-scene",
        "tmpl-tropes", "tmpl-save", "edit-shortcuts", "add-beat-before", "add-beat-after", "add-beat-to-stack",
        "add-track", "add-character", "add-location", "add-pp", "add-sq", "add-kn", "view-locations", "view-sq",
        "view-kn", "view-pp", "view-timeline", "view-wc", "view-notes", "view-pomodoro", "view-starter-beats",
        "view-height-up", "view-height-down", "view-spread-fan", "view-spread-stack", "view-waveform",
        "toggle-dark-mode", "char-profiles", "char-profiles-full", "titles-strip", "titles-sentence",
        "titles-title", "titles-upper"}) {
    table.emplace(id, MenuEvent{id, std::nullopt});
  }
  // Items with an event name of their own; card views name size before spread.
  for (auto [id, name] : std::initializer_list<std::pair<const char*, const char*>>{
           {"file-story-bible", "file-bible"},
           {"file-tour", "tour"},
           {"file-snapshots", "snapshots"},
           {"file-history", "history"},
           {"file-clear-track", "clear-track"},
           {"file-clear-all", "clear-all"},
           {"view-compact", "view-cycle-height"},
           {"view-filter", "filter-matrix"},
           {"card-full-fanned", "view-full-fanned"},
           {"card-full-stacked", "view-full-stacked"},
           {"card-mini-fanned", "view-mini-fanned"},
           {"card-mini-stacked", "view-mini-stacked"},
           {"card-compact-fanned", "view-compact-fanned"},
           {"card-compact-stacked", "view-compact-stacked"},
           {"char-cmm-matrix", "cmm-matrix"},
           {"char-cmm-perceptions", "cmm-perceptions"},
           {"char-cmm-tree", "cmm-tree"},
           {"help-probe", "probe-search"},
       }) {
    table.emplace(id, MenuEvent{name, std::nullopt});
  }
  // Navigation, heard by the root layout on every page.
  for (auto [id, route] : std::initializer_list<std::pair<const char*, const char*>>{
           {"account-settings", "/account"},
           {"nav-planner", "/planner"},
           {"view-dashboard", "/planner/dashboard"},
           {"nav-favourites", "/favourites"},
           {"nav-atlas", "/quillarc"},
           {"nav-clinic", "/clinic"},
           {"nav-index", "/archive"},
           {"nav-constellations", "/constellation"},
           {"nav-names", "/names"},
           {"nav-help", "/help"},
       }) {
    table.emplace(id, MenuEvent{"navigate", route});
  }
  for (const char* report : {"health", "experience", "chars", "threads", "reader-debt", "relationships", "gravity",
                             "structure", "craft", "sensory", "chapters", "locations", "chronology", "progress",
                             "record", "dossier", "diff"}) {
    table.emplace(std::string("report-") + report, MenuEvent{"open-reports", report});
  }
  table.emplace("lang-en-gb", MenuEvent{"set-language", "en-GB"});
  table.emplace("lang-en-us", MenuEvent{"set-language", "en-US"});
  return table;
}

// Items that act on the planner page once it is shown, and otherwise bring
// the user there first.
std::optional<MenuEvent> planner_entry_event(std::string_view id, bool planner_active) {
  const char* name = nullptr;
  if (id == "file-new" || id == "add-board") name = "file-new";
  if (id == "file-open") name = "file-open";
  if (!name) return std::nullopt;
  if (planner_active) return MenuEvent{name, std::nullopt};
  return MenuEvent{"navigate", "/planner"};
}

}  // namespace

std::optional<MenuEvent> menu_event_for(std::string_view id, bool planner_active) {
  // The ids run from 6 ("add-pp") to 20 characters ("report-relationships").
  if (id.size() < 6 || id.size() > 20) return std::nullopt;
  if (auto event = planner_entry_event(id, planner_active)) return event;
  static const EventTable table = make_event_table();
  auto it = table.find(id);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

std::string menu_event_script(const MenuEvent& event) {
  std::string script = "window.dispatchEvent(new CustomEvent('vantry-" + event.name + "'";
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
