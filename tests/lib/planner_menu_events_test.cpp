// The interface reads the menu's commands from a list written from the
// command table (web/planner/commands/menuCommands.json): which events the
// planner page listens for, and which of its actions each item runs. The list
// must be the table's, or a click does nothing or a handler waits forever.
// QUILLARC_WRITE_GOLDEN=1 writes the list afresh.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "lib/commands.h"
#include "lib/menu_bar.h"
#include "lib/menu_events.h"
#include "golden.h"

namespace {

std::string table_list() {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const quillarc::Command* command : quillarc::all_commands()) {
    nlohmann::ordered_json entry;
    entry["id"] = command->id;
    entry["label"] = quillarc::with_product(command->label, "Quillarc");
    entry["event"] = "vantry-" + std::string(command->event);
    if (command->detail) entry["detail"] = *command->detail;
    entry["planner"] = command->planner;
    list.push_back(entry);
  }
  return list.dump(2) + "\n";
}

TEST(PlannerMenuEvents, TheInterfaceReadsTheListWrittenFromTheCommandTable) {
  expect_golden(std::filesystem::path(__FILE__).parent_path() / "../../web/planner/commands/menuCommands.json", table_list());
}

TEST(PlannerMenuEvents, TheListHoldsEveryEventTheMenuBarSendsThePage) {
  auto menu = quillarc::make_app_menu(quillarc::ShortcutsConfig::defaults(), "Quillarc");
  std::set<std::string> sent, listed;
  for (const auto& item : menu.bar->items()) {
    auto event = quillarc::menu_event_for(item->id(), true);
    if (event && event->name != "navigate") sent.insert("vantry-" + event->name);
  }
  for (const quillarc::Command* command : quillarc::all_commands()) {
    if (command->event != "navigate") listed.insert("vantry-" + std::string(command->event));
  }
  EXPECT_EQ(sent, listed);
  EXPECT_EQ(sent.size(), 69u);
}

}  // namespace
