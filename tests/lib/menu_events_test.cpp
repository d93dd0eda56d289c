/*
 * Checks the way from a menu item's id to the script run in the page. menu_event_for turns an id
 * and the planner flag into an event name with an optional detail, and menu_event_script writes
 * that as a CustomEvent dispatch with the name prefixed by "vantry-". handle_menu_event joins the
 * two, taking the flag from PlannerMenuState and evaluating the script in the main window. The
 * expected rows are grouped by the shape of their event; the last two tests need a started app,
 * the others call plain functions.
 */
#include "lib/menu_events.h"

#include <gtest/gtest.h>

#include <set>

#include "fakes.h"

namespace {

using quillarc::MenuEvent;
using quillarc::menu_event_for;

using Row = std::pair<std::string, MenuEvent>;

// The five groups of the event table, written out independently of it.
std::vector<Row> same_name_group() {
  std::vector<Row> rows;
  for (const char* id :
       {"sign-out", "file-close", "file-import", "file-save", "file-save-as", "file-save-collab", "file-merge",
        "file-export", "demo-glass-key", "demo-1984", "demo-hamlet", "demo-oz", "tmpl-structures", "tmpl-scene",
        "tmpl-tropes", "tmpl-save", "edit-shortcuts", "add-beat-before", "add-beat-after", "add-beat-to-stack",
        "add-track", "add-character", "add-location", "add-pp", "add-sq", "add-kn", "view-locations", "view-sq",
        "view-kn", "view-pp", "view-timeline", "view-wc", "view-notes", "view-pomodoro", "view-starter-beats",
        "view-height-up", "view-height-down", "view-spread-fan", "view-spread-stack", "view-waveform",
        "toggle-dark-mode", "char-profiles", "char-profiles-full", "titles-strip", "titles-sentence",
        "titles-title", "titles-upper"}) {
    // The event carries the id itself as its name and has no detail.
    rows.push_back({id, {id, std::nullopt}});
  }
  return rows;
}

// Ids whose event is named differently, again without detail. The card view items swap their
// prefix: card-mini-stacked sends view-mini-stacked, so an event name cannot stand in for an item
// id.
std::vector<Row> own_name_group() {
  return {{"file-story-bible", {"file-bible", {}}},
          {"file-tour", {"tour", {}}},
          {"file-snapshots", {"snapshots", {}}},
          {"file-history", {"history", {}}},
          {"file-clear-track", {"clear-track", {}}},
          {"file-clear-all", {"clear-all", {}}},
          {"view-compact", {"view-cycle-height", {}}},
          {"view-filter", {"filter-matrix", {}}},
          {"card-full-fanned", {"view-full-fanned", {}}},
          {"card-full-stacked", {"view-full-stacked", {}}},
          {"card-mini-fanned", {"view-mini-fanned", {}}},
          {"card-mini-stacked", {"view-mini-stacked", {}}},
          {"card-compact-fanned", {"view-compact-fanned", {}}},
          {"card-compact-stacked", {"view-compact-stacked", {}}},
          {"char-cmm-matrix", {"cmm-matrix", {}}},
          {"char-cmm-perceptions", {"cmm-perceptions", {}}},
          {"char-cmm-tree", {"cmm-tree", {}}},
          {"help-probe", {"probe-search", {}}}};
}

// One shared event name with the path as detail. The path does not follow from the id: nav-index
// leads to /archive and nav-atlas to /quillarc.
std::vector<Row> navigation_group() {
  return {{"account-settings", {"navigate", "/account"}},   {"nav-planner", {"navigate", "/planner"}},
          {"view-dashboard", {"navigate", "/planner/dashboard"}}, {"nav-favourites", {"navigate", "/favourites"}},
          {"nav-atlas", {"navigate", "/quillarc"}},         {"nav-clinic", {"navigate", "/clinic"}},
          {"nav-index", {"navigate", "/archive"}},          {"nav-constellations", {"navigate", "/constellation"}},
          {"nav-names", {"navigate", "/names"}},            {"nav-help", {"navigate", "/help"}}};
}

std::vector<Row> reports_group() {
  std::vector<Row> rows;
  for (const char* key : {"health", "experience", "chars", "threads", "reader-debt", "relationships", "gravity",
                          "structure", "craft", "sensory", "chapters", "locations", "chronology", "progress", "record",
                          "dossier", "diff"}) {
    // The detail is the id without its prefix, so report-health sends open-reports with "health".
    rows.push_back({std::string("report-") + key, {"open-reports", key}});
  }
  return rows;
}

std::vector<Row> language_group() {
  // The ids are all lower case while the detail has the region in capitals, so it cannot simply be
  // cut from the id.
  return {{"lang-en-gb", {"set-language", "en-GB"}}, {"lang-en-us", {"set-language", "en-US"}}};
}

TEST(MenuEvents, FiveGroupsMapEveryIdWhateverThePlannerFlag) {
  // The sizes add up to 47 + 18 + 10 + 17 + 2 = 94; the three ids that depend on the flag bring
  // the total to 97. Checking them catches a row dropped from a group by mistake.
  std::vector<std::pair<std::vector<Row>, std::size_t>> groups{{same_name_group(), 47}, {own_name_group(), 18},
                                                               {navigation_group(), 10}, {reports_group(), 17},
                                                               {language_group(), 2}};
  for (const auto& [rows, count] : groups) {
    EXPECT_EQ(rows.size(), count);
    for (const auto& [id, event] : rows) {
      EXPECT_EQ(menu_event_for(id, false), event) << id;
      EXPECT_EQ(menu_event_for(id, true), event) << id;
    }
  }
}

// While the planner is inactive, all three lead to its page instead of acting. Once it is active,
// add-board sends the same event as file-new.
TEST(MenuEvents, ThreeIdsDependOnThePlannerFlag) {
  MenuEvent to_planner{"navigate", "/planner"};
  EXPECT_EQ(menu_event_for("file-new", false), to_planner);
  EXPECT_EQ(menu_event_for("add-board", false), to_planner);
  EXPECT_EQ(menu_event_for("file-open", false), to_planner);
  EXPECT_EQ(menu_event_for("file-new", true), (MenuEvent{"file-new", {}}));
  EXPECT_EQ(menu_event_for("add-board", true), (MenuEvent{"file-new", {}}));
  EXPECT_EQ(menu_event_for("file-open", true), (MenuEvent{"file-open", {}}));
}

TEST(MenuEvents, NinetySevenIdsNinetySixScriptsSeventyNames) {
  std::vector<std::string> ids;
  for (auto rows : {same_name_group(), own_name_group(), navigation_group(), reports_group(), language_group()}) {
    for (const auto& row : rows) ids.push_back(row.first);
  }
  // These belong to no group because their event changes with the flag.
  ids.insert(ids.end(), {"file-new", "add-board", "file-open"});
  std::set<std::string> scripts, names;
  for (const auto& id : ids) {
    for (bool flag : {false, true}) {
      auto event = menu_event_for(id, flag);
      ASSERT_TRUE(event) << id;
      names.insert(event->name);
      // Only the scripts for the active flag are kept. With it off, these three ids would all give
      // the script of nav-planner.
      if (flag) scripts.insert(quillarc::menu_event_script(*event));
    }
  }
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 97u);
  // One fewer than the ids, because file-new and add-board share a script when the flag is on.
  EXPECT_EQ(scripts.size(), 96u);
  // 47 names equal to their ids and 18 of their own, then navigate, open-reports and set-language,
  // then file-new and file-open: 47 + 18 + 3 + 2 = 70.
  EXPECT_EQ(names.size(), 70u);
}

TEST(MenuEvents, ScriptForms) {
  // Without a detail the second constructor argument is left out entirely, not passed as null or
  // empty.
  EXPECT_EQ(quillarc::menu_event_script({"file-save", {}}), "window.dispatchEvent(new CustomEvent('vantry-file-save'))");
  EXPECT_EQ(quillarc::menu_event_script({"open-reports", "reader-debt"}),
            "window.dispatchEvent(new CustomEvent('vantry-open-reports',{detail:'reader-debt'}))");
}

// Covers the empty id, near misses of real ids, an event name used as an id, and two ids that are
// too long: report-relationshipsX has 21 characters and the tripled file-new has 24.
TEST(MenuEvents, UnknownAndOutOfBoundsIdsSendNothing) {
  for (const char* id : {"", "about", "quit", "copy", "nav-nowhere", "card-mini-stacked-x", "view-mini-stacked",
                         "report-relationshipsX", "file-newfile-newfile-new"}) {
    EXPECT_EQ(menu_event_for(id, true), std::nullopt) << id;
  }
  // The bounds are inclusive: 6 and 20 characters.
  EXPECT_TRUE(menu_event_for("add-pp", true));
  EXPECT_TRUE(menu_event_for("report-relationships", true));
  EXPECT_TRUE(menu_event_for("char-cmm-perceptions", true));
}

TEST(HandleMenuEvent, EvaluatesInTheMainWindowOnlyWithTheFlagOfTheMoment) {
  TempDir home;
  TestApp t(home.path);
  t.start();
  // A second open window, there to show that the scripts go to the main one only.
  t.app->create_window({"dashboard", "index.html", "Dashboard"});
  auto& planner = t.state<quillarc::PlannerMenuState>();

  quillarc::handle_menu_event(*t.app, "file-new");
  // Sets the flag between two identical calls; their different scripts show that it is read on
  // each event, not once at start.
  planner.active.store(true);
  quillarc::handle_menu_event(*t.app, "file-new");
  quillarc::handle_menu_event(*t.app, "card-mini-stacked");
  // Has no event, so four calls leave three scripts.
  quillarc::handle_menu_event(*t.app, "std.quit");

  EXPECT_EQ(t.main()->scripts, (std::vector<std::string>{
                                   "window.dispatchEvent(new CustomEvent('vantry-navigate',{detail:'/planner'}))",
                                   "window.dispatchEvent(new CustomEvent('vantry-file-new'))",
                                   "window.dispatchEvent(new CustomEvent('vantry-view-mini-stacked'))",
                               }));
  EXPECT_TRUE(t.backend.windows["dashboard"]->scripts.empty());
}

TEST(HandleMenuEvent, NothingOnceTheMainWindowIsClosed) {
  TempDir home;
  TestApp t(home.path);
  t.start();
  t.app->create_window({"dashboard", "index.html", "Dashboard"});
  // The app lets go of the window while the fake stays in the backend, which is why t.main() can
  // still be asked for its scripts below.
  t.app->forget_window("main");
  quillarc::handle_menu_event(*t.app, "nav-atlas");
  // With the main window gone the event is dropped; it does not fall to whichever window is left.
  EXPECT_TRUE(t.backend.windows["dashboard"]->scripts.empty());
  EXPECT_TRUE(t.main()->scripts.empty());
}

}  // namespace
