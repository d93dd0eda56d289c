// The planner page registers one listener per name of its event list
// (web/planner/menu/plannerMenuEvents.json). Every event the menu bar can
// send to the page must be on that list, and every name on it must be sent
// by some item, or a click does nothing or a handler waits forever.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "lib/menu_bar.h"
#include "lib/menu_events.h"

namespace {

std::set<std::string> page_list(const char* group) {
  auto path = std::filesystem::path(__FILE__).parent_path() / "../../web/planner/menu/plannerMenuEvents.json";
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  auto json = nlohmann::json::parse(in);
  return json.at(group).get<std::set<std::string>>();
}

TEST(PlannerMenuEvents, ThePageListsExactlyTheEventsTheMenuBarSends) {
  auto menu = quillarc::make_app_menu(quillarc::ShortcutsConfig::defaults(), "Quillarc");
  std::set<std::string> plain, with_detail;
  for (const auto& item : menu.bar->items()) {
    auto event = quillarc::menu_event_for(item->id(), true);
    if (!event || event->name == "navigate") continue;
    (event->detail ? with_detail : plain).insert("vantry-" + event->name);
  }
  EXPECT_EQ(plain, page_list("events"));
  EXPECT_EQ(with_detail, page_list("detailEvents"));
  EXPECT_EQ(plain.size(), 67u);
}

}  // namespace
