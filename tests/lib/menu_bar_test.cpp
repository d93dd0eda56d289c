/*
 * Checks the menu bar built from a shortcuts record: its structure, item counts, starting state
 * and accelerators. Most tests call make_app_menu alone and inspect the returned bar together with
 * its lists of planner, configurable and card view items. The last one starts a whole TestApp to
 * see the setup hook load the settings file, fill the three states and install the bar, so the
 * file has to be written before the start.
 */
#include "lib/menu_bar.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "fakes.h"
#include "lib/menu_events.h"

namespace {

using quillarc::ShortcutsConfig;
using shell::MenuItem;
using Std = shell::StandardItem::Kind;

quillarc::AppMenu default_menu() { return quillarc::make_app_menu(ShortcutsConfig::defaults(), "Quillarc"); }

// Searches depth first by title, skipping entries that are not menus, so it finds nested submenus
// as well as top-level ones. Gives null when no title matches.
std::shared_ptr<shell::Menu> submenu(const shell::Menu& menu, const std::string& text) {
  for (const auto& entry : menu.entries()) {
    if (auto* sub = std::get_if<std::shared_ptr<shell::Menu>>(&entry)) {
      if ((*sub)->text() == text) return *sub;
      if (auto inner = submenu(**sub, text)) return inner;
    }
  }
  return nullptr;
}

// Counts disabled items as planner items, which holds only for a freshly built menu, before the
// planner has been reported active.
int planner_count(const shell::Menu& menu) {
  int n = 0;
  for (const auto& item : menu.items()) n += item->enabled() ? 0 : 1;
  return n;
}

TEST(MenuBar, ElevenMenusInOrderWithTheirSubmenus) {
  auto menu = default_menu();
  std::vector<std::string> titles;
  // std::get throws if a top-level entry is anything but a menu, so this also checks that the bar
  // holds nothing else.
  for (const auto& entry : menu.bar->entries()) titles.push_back(std::get<std::shared_ptr<shell::Menu>>(entry)->text());
  EXPECT_EQ(titles, (std::vector<std::string>{"Quillarc", "File", "Edit", "Add", "View", "Characters", "Navigate",
                                               "Tools", "Reports", "Window", "Help"}));
  for (const char* sub : {"Templates", "Story Examples", "Card View", "Clean Up Titles", "Set Language"}) {
    EXPECT_TRUE(submenu(*menu.bar, sub)) << sub;
  }
}

TEST(MenuBar, CountsOfItemsSeparatorsAndStandardItems) {
  auto menu = default_menu();
  auto items = menu.bar->items();
  // Compared in size with the item list below: equal sizes mean that no id is used twice.
  std::set<std::string> ids;
  int checks = 0, disabled = 0;
  for (const auto& item : items) {
    ids.insert(item->id());
    checks += item->kind() == MenuItem::Kind::Check;
    disabled += !item->enabled();
  }
  EXPECT_EQ(items.size(), 97u);
  EXPECT_EQ(ids.size(), 97u);
  EXPECT_EQ(checks, 6);
  // Matches the size of planner_items, leaving 97 - 73 = 24 items enabled at the start.
  EXPECT_EQ(disabled, 73);
  EXPECT_EQ(menu.planner_items.size(), 73u);
  EXPECT_EQ(menu.configurable.size(), 36u);
  ASSERT_EQ(menu.card_view_items.size(), 6u);

  std::vector<Std> standard;
  int separators = 0;
  for (const auto& item : menu.bar->standard_items()) {
    // Separators are only counted; the other standard items are compared in bar order, so moving
    // one breaks the test.
    if (item.kind == Std::Separator) ++separators;
    else standard.push_back(item.kind);
  }
  EXPECT_EQ(separators, 33);
  EXPECT_EQ(standard, (std::vector<Std>{Std::About, Std::Services, Std::Hide, Std::HideOthers, Std::ShowAll, Std::Quit,
                                        Std::Undo, Std::Redo, Std::Cut, Std::Copy, Std::Paste, Std::SelectAll,
                                        Std::Fullscreen, Std::Minimize, Std::Zoom}));
  auto about = menu.bar->standard_items().front();
  EXPECT_EQ(about.text, "About Quillarc");
}

TEST(MenuBar, PlannerItemsPerMenu) {
  auto menu = default_menu();
  std::vector<std::pair<std::string, int>> expected{{"File", 21}, {"Add", 9},  {"View", 16}, {"Characters", 5},
                                                    {"Clean Up Titles", 4}, {"Reports", 17}, {"Help", 1},
                                                    {"Quillarc", 0}, {"Navigate", 0}, {"Edit", 0}};
  // The counts add up to 21 + 9 + 16 + 5 + 4 + 17 + 1 = 73, the whole planner list. An item moved
  // between menus therefore has to be changed in two rows.
  for (const auto& [title, count] : expected) EXPECT_EQ(planner_count(*submenu(*menu.bar, title)), count) << title;
  // The lists hold the very items of the bar.
  for (const auto& item : menu.planner_items) EXPECT_EQ(menu.bar->find(item->id()), item);
  // Pointers are compared, not ids: a change made through a copy would never reach the bar.
  for (const auto& [id, item] : menu.configurable) EXPECT_EQ(menu.bar->find(id), item);
}

TEST(MenuBar, StartStateBeforeThePlannerPageReports) {
  auto menu = default_menu();
  for (const auto& item : submenu(*menu.bar, "Reports")->items()) EXPECT_FALSE(item->enabled()) << item->id();
  // Items usable without the planner, picked from several menus; the reports above all wait for
  // it.
  for (const char* id : {"file-new", "file-open", "add-board", "view-filter", "nav-favourites", "toggle-dark-mode",
                         "nav-help", "lang-en-gb", "card-mini-fanned"}) {
    EXPECT_TRUE(menu.bar->find(id)->enabled()) << id;
  }
  std::vector<std::string> card_ids, checked;
  for (const auto& item : menu.card_view_items) {
    card_ids.push_back(item->id());
    if (item->checked()) checked.push_back(item->id());
  }
  // The order of card_view_items is part of the check, and exactly one of the six starts out
  // checked.
  EXPECT_EQ(card_ids, (std::vector<std::string>{"card-full-fanned", "card-full-stacked", "card-mini-fanned",
                                                 "card-mini-stacked", "card-compact-fanned", "card-compact-stacked"}));
  EXPECT_EQ(checked, std::vector<std::string>{"card-full-stacked"});
}

TEST(MenuBar, AcceleratorsFixedAndFromTheLoadedRecord) {
  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.help_probe = "CmdOrCtrl+Shift+H";
  config.add_board = std::nullopt;
  config.view_dashboard = "CmdOrCtrl+Garbage";  // stored but no accelerator
  auto menu = quillarc::make_app_menu(config, "Quillarc");
  auto accel = [&](const char* id) { return menu.bar->find(id)->accelerator(); };
  EXPECT_EQ(accel("help-probe"), "CmdOrCtrl+Shift+H");
  EXPECT_EQ(accel("add-board"), std::nullopt);
  // When the menu is built, a text that is no accelerator leaves the item with none, since there
  // is no earlier one to keep. A later save with such a text keeps the item's current accelerator
  // instead.
  EXPECT_EQ(accel("view-dashboard"), std::nullopt);
  EXPECT_EQ(accel("file-new"), "CmdOrCtrl+N");
  EXPECT_EQ(accel("file-open"), "CmdOrCtrl+O");
  EXPECT_EQ(accel("file-save"), "CmdOrCtrl+S");
  EXPECT_EQ(accel("file-save-as"), "CmdOrCtrl+Shift+S");
  EXPECT_EQ(accel("view-starter-beats"), "CmdOrCtrl+Shift+B");
  EXPECT_EQ(accel("nav-help"), std::nullopt);

  auto defaults = default_menu();
  EXPECT_EQ(defaults.bar->find("help-probe")->accelerator(), std::nullopt);
  EXPECT_EQ(defaults.bar->find("toggle-dark-mode")->accelerator(), std::nullopt);
  // Every configurable item is mapped under its field's menu id.
  for (const auto& field : quillarc::shortcut_fields) {
    // Stops the test here with the missing id, before at() below would throw.
    ASSERT_TRUE(defaults.configurable.count(std::string(field.menu_id))) << field.menu_id;
    EXPECT_EQ(defaults.configurable.at(std::string(field.menu_id))->accelerator(),
              field.default_accelerator ? std::optional<std::string>(*field.default_accelerator) : std::nullopt);
  }
}

// An id without an event would be a menu entry that does nothing when chosen, so each is tried
// with the planner flag both on and off.
TEST(MenuBar, EveryItemWithAnIdSendsAnEvent) {
  for (const auto& item : default_menu().bar->items()) {
    EXPECT_TRUE(quillarc::menu_event_for(item->id(), true)) << item->id();
    EXPECT_TRUE(quillarc::menu_event_for(item->id(), false)) << item->id();
  }
}

TEST(BuildAppMenu, FillsTheStatesFromTheSettingsFileAndInstallsTheBar) {
  TempDir home;
  auto config_dir = home.path / "config" / "app.quillarc.test";
  std::filesystem::create_directories(config_dir);
  // Names a single field, so the file also shows that a partial record is accepted.
  std::ofstream(config_dir / "shortcuts.json") << R"({"help_probe": "CmdOrCtrl+Shift+H"})";

  // The constructor sets the XDG variables that lead to config_dir; start() then runs the hook
  // that reads the file.
  TestApp t(home.path);
  t.start();

  ASSERT_TRUE(t.backend.menu_bar);
  EXPECT_EQ(t.backend.menu_bar->find("help-probe")->accelerator(), "CmdOrCtrl+Shift+H");
  auto& shortcuts = t.state<quillarc::ShortcutsState>();
  // The state keeps the path as well as the record, and it must be the same file that was loaded.
  EXPECT_EQ(shortcuts.path.get(), config_dir / "shortcuts.json");
  EXPECT_EQ(shortcuts.config.get().help_probe, "CmdOrCtrl+Shift+H");
  EXPECT_EQ(shortcuts.menu_items.get().size(), 36u);
  EXPECT_EQ(t.state<quillarc::PlannerMenuState>().items.get().size(), 73u);
  EXPECT_EQ(t.state<quillarc::CardViewMenu>().items.get().size(), 6u);
  EXPECT_FALSE(t.state<quillarc::PlannerMenuState>().active.load());
  // The state must hold the installed bar's own item, not one from a separately built menu.
  EXPECT_EQ(shortcuts.menu_items.get().at("help-probe"), t.backend.menu_bar->find("help-probe"));

  // The menu-event handler is in place.
  t.app->on_menu_event("nav-atlas");
  // Exactly one script is expected, so the start itself must not have evaluated any in the window.
  EXPECT_EQ(t.main()->scripts,
            std::vector<std::string>{"window.dispatchEvent(new CustomEvent('vantry-navigate',{detail:'/quillarc'}))"});
}

}  // namespace
