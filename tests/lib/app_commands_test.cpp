/*
 * Sends the app's commands through a TestApp and checks each outcome in up to four places: the
 * answer, the fake menu bar and windows, the managed states, and shortcuts.json in a temporary
 * directory. The fixture starts the app first, because the menu and the main window exist only
 * after that. The width cases at the end skip the command layer and call enforce_min_width on a
 * bare FakeWindow.
 */
#include "lib/app_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "fakes.h"

namespace {

using quillarc::ShortcutsConfig;
using shell::Json;

// Reads in binary so comparisons with the expected text are byte for byte. A file that cannot be
// opened yields an empty string, which shows up as a failed comparison rather than an exception.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class AppCommands : public testing::Test {
 protected:
  // Running the app creates the windows and the menu; before that t.main() is null and cmd() would
  // dereference it.
  void SetUp() override { t.start(); }

  // Calls as the main window. A test that needs another caller has to use call() directly.
  Answer cmd(const std::string& command, Json args = Json::object()) {
    return call(*t.app, *t.main(), command, std::move(args));
  }
  std::shared_ptr<shell::MenuItem> item(const char* id) { return t.backend.menu_bar->find(id); }
  // TestApp points XDG_CONFIG_HOME at home/config, and the next directory is the identifier from
  // its configuration, so both must change together.
  std::filesystem::path settings_file() { return home.path / "config" / "app.quillarc.test" / "shortcuts.json"; }

  // Must stay declared before `t`, which is built from home.path. Members are destroyed in reverse
  // order, so the directory is removed only after the app is gone.
  TempDir home;
  TestApp t{home.path};
};

Json record(const ShortcutsConfig& config) { return Json(config); }

// A 4 followed by 37 nulls, one element more than the 37 members of the full record;
// BadArgumentsAreRefusedWithoutAnyChange expects it to be refused.
Json thirty_eight_elements() {
  Json array = Json::array({4});
  while (array.size() < 38) array.push_back(nullptr);
  return array;
}

TEST_F(AppCommands, GetShortcutsAnswersTheRecordInForce) {
  Answer a = cmd("get_shortcuts");
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(a.value, record(ShortcutsConfig::defaults()));
  // The count covers fields with no shortcut too: help_probe has no default and is answered as
  // null.
  EXPECT_EQ(a.value.size(), 37u);
  EXPECT_TRUE(a.value["help_probe"].is_null());
}

TEST_F(AppCommands, SaveCreatesTheDirectoryWritesTheFileAndAppliesTheMenu) {
  // Starting the app must not create the directory, otherwise the save below would not prove that
  // it creates it.
  ASSERT_FALSE(std::filesystem::exists(settings_file().parent_path()));
  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.toggle_dark = "CmdOrCtrl+Shift+D";
  // No value takes the accelerator away; it does not bring back the default, CmdOrCtrl+Alt+B.
  config.add_board = std::nullopt;

  Answer a = cmd("save_shortcuts", {{"config", record(config)}});
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_TRUE(a.value.is_null());
  EXPECT_EQ(slurp(settings_file()), quillarc::pretty_shortcuts(config));
  EXPECT_EQ(item("toggle-dark-mode")->accelerator(), "CmdOrCtrl+Shift+D");
  EXPECT_EQ(item("add-board")->accelerator(), std::nullopt);
  EXPECT_EQ(cmd("get_shortcuts").value, record(config));
}

TEST_F(AppCommands, SaveTakesTheArrayFormAndKeepsATextTheMenuRefuses) {
  // The array form is positional: the leading 4, then one entry per field in the order of
  // shortcut_fields.
  Json array = Json::array({4});
  for (const auto& field : quillarc::shortcut_fields) {
    array.push_back(field.key == "file_export" ? Json("CmdOrCtrl+NotAKey") : Json(nullptr));
  }
  Answer a = cmd("save_shortcuts", {{"config", array}});
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(item("file-export")->accelerator(), "CmdOrCtrl+E");  // refused text: unchanged
  // A null clears the accelerator, while the refused text above leaves its item as it was.
  EXPECT_EQ(item("view-kn")->accelerator(), std::nullopt);
  // The record and the menu differ here on purpose: the text is stored as given even though no
  // item shows it.
  EXPECT_EQ(cmd("get_shortcuts").value["file_export"], "CmdOrCtrl+NotAKey");
  EXPECT_EQ(quillarc::parse_shortcuts(slurp(settings_file())).file_export, "CmdOrCtrl+NotAKey");
}

// Three texts without a key, "", "CmdOrCtrl+" and "+", leave their items on the defaults set at
// start. The valid nav_planner in the same record shows that they do not stop the rest from being
// applied.
TEST_F(AppCommands, SaveWithEmptyOrKeylessTextsKeepsTheItemsOwnAndStoresTheTexts) {
  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.file_export = "";
  config.view_kn = "CmdOrCtrl+";
  config.add_board = "+";
  config.nav_planner = "CmdOrCtrl+7";

  Answer a = cmd("save_shortcuts", {{"config", record(config)}});
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_EQ(item("file-export")->accelerator(), "CmdOrCtrl+E");
  EXPECT_EQ(item("view-kn")->accelerator(), "CmdOrCtrl+Shift+K");
  EXPECT_EQ(item("add-board")->accelerator(), "CmdOrCtrl+Alt+B");
  EXPECT_EQ(item("nav-planner")->accelerator(), "CmdOrCtrl+7");
  EXPECT_EQ(cmd("get_shortcuts").value, record(config));
  EXPECT_EQ(slurp(settings_file()), quillarc::pretty_shortcuts(config));
}

// Pins down the order inside a save: the menu changes first, then the file is written, and the
// record in force is replaced only if that succeeds. So help-probe has its new accelerator while
// get_shortcuts still answers the defaults.
TEST_F(AppCommands, FailedSaveAnswersTheSystemsTextWithTheMenuAlreadyChanged) {
  std::filesystem::create_directories(settings_file());  // a directory where the file should be
  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.help_probe = "CmdOrCtrl+Shift+H";

  Answer a = cmd("save_shortcuts", {{"config", record(config)}});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, "Is a directory");
  EXPECT_EQ(item("help-probe")->accelerator(), "CmdOrCtrl+Shift+H");
  EXPECT_EQ(cmd("get_shortcuts").value, record(ShortcutsConfig::defaults()));
}

TEST_F(AppCommands, BadArgumentsAreRefusedWithoutAnyChange) {
  struct Case {
    const char* command;
    Json args;
    // Only the beginning of the error is compared, so the detail that follows may vary.
    const char* error_start;
  } cases[] = {
      {"save_shortcuts", Json::object(), "invalid args `config` for command `save_shortcuts`"},
      {"save_shortcuts", {{"config", {{"view_sq", 5}, {"toggle_dark", "CmdOrCtrl+K"}}}},
       "invalid args `config` for command `save_shortcuts`"},
      {"save_shortcuts", {{"config", thirty_eight_elements()}}, "invalid args `config`"},
      {"set_planner_menu_active", {{"active", "yes"}}, "invalid args `active` for command `set_planner_menu_active`"},
      {"set_card_view", {{"active", 3}}, "invalid args `active` for command `set_card_view`"},
      {"hold_menu_shortcuts", {{"held", 1}}, "invalid args `held` for command `hold_menu_shortcuts`"},
      {"enforce_min_width", {{"width", -1}}, "invalid args `width` for command `enforce_min_width`"},
      {"enforce_min_width", {{"width", 1400.5}}, "invalid args `width`"},
      {"enforce_min_width", {{"width", 4294967296}}, "invalid args `width`"},
      {"open_file_with_default_app", {{"path", nullptr}}, "invalid args `path`"},
  };
  // All cases run against one app, so a change made by any of them would still be visible in the
  // checks after the loop.
  for (auto& c : cases) {
    Answer a = cmd(c.command, c.args);
    EXPECT_FALSE(a.ok) << c.command << " " << c.args.dump();
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(a.error.rfind(c.error_start, 0), 0u) << a.error;
  }
  // One case pairs a valid toggle_dark with a bad view_sq; the item staying empty shows that a
  // record is refused as a whole.
  EXPECT_EQ(item("toggle-dark-mode")->accelerator(), std::nullopt);
  EXPECT_FALSE(t.state<quillarc::PlannerMenuState>().active.load());
  EXPECT_FALSE(std::filesystem::exists(settings_file()));
  // Covers the three widths: -1, 1400.5, and 4294967296, which is one more than a 32-bit unsigned
  // integer can hold.
  EXPECT_FALSE(t.main()->min_size);
}

TEST_F(AppCommands, ResetDeletesTheFileAndRestoresTheDefaults) {
  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.nav_planner = "CmdOrCtrl+9";
  // Gives the reset a file to delete and an accelerator to put back; without it the checks below
  // would pass on a fresh app.
  ASSERT_TRUE(cmd("save_shortcuts", {{"config", record(config)}}).ok);
  ASSERT_EQ(item("nav-planner")->accelerator(), "CmdOrCtrl+9");

  Answer a = cmd("reset_shortcuts");
  ASSERT_TRUE(a.ok);
  EXPECT_EQ(a.value, record(ShortcutsConfig::defaults()));
  EXPECT_FALSE(std::filesystem::exists(settings_file()));
  EXPECT_EQ(item("nav-planner")->accelerator(), "CmdOrCtrl+1");
  EXPECT_EQ(cmd("get_shortcuts").value, record(ShortcutsConfig::defaults()));

  // Again with no file: the same answer, nothing on disk.
  EXPECT_EQ(cmd("reset_shortcuts").value, record(ShortcutsConfig::defaults()));
  EXPECT_FALSE(std::filesystem::exists(settings_file().parent_path() / "shortcuts.json"));
}

TEST_F(AppCommands, SetCardViewLeavesExactlyTheNamedItemChecked) {
  // Collects the checked ids from the state's own list, in list order.
  auto checked = [&] {
    std::vector<std::string> ids;
    for (const auto& i : t.state<quillarc::CardViewMenu>().items.get()) {
      if (i->checked()) ids.push_back(i->id());
    }
    return ids;
  };
  ASSERT_TRUE(cmd("set_card_view", {{"active", "card-mini-stacked"}}).ok);
  EXPECT_EQ(checked(), std::vector<std::string>{"card-mini-stacked"});
  // An unknown name still answers ok but unchecks every item, so the earlier choice is lost.
  ASSERT_TRUE(cmd("set_card_view", {{"active", "view-mini-stacked"}}).ok);  // an event name, not an item id
  EXPECT_TRUE(checked().empty());
}

TEST_F(AppCommands, SetPlannerMenuActiveTogglesExactlyThePlannerItems) {
  auto enabled_ids = [&] {
    std::set<std::string> ids;
    for (const auto& i : t.backend.menu_bar->items()) {
      if (i->enabled()) ids.insert(i->id());
    }
    return ids;
  };
  auto always = enabled_ids();
  // The 97 items of the bar less the 73 planner items.
  EXPECT_EQ(always.size(), 24u);

  ASSERT_TRUE(cmd("set_planner_menu_active", {{"active", true}}).ok);
  EXPECT_TRUE(t.state<quillarc::PlannerMenuState>().active.load());
  EXPECT_EQ(enabled_ids().size(), 97u);
  EXPECT_TRUE(item("help-probe")->enabled());

  ASSERT_TRUE(cmd("set_planner_menu_active", {{"active", false}}).ok);
  EXPECT_FALSE(t.state<quillarc::PlannerMenuState>().active.load());
  // Compares the ids and not just their number, so switching off a wrong item in place of a right
  // one would fail.
  EXPECT_EQ(enabled_ids(), always);
  EXPECT_TRUE(always.count("nav-help"));
}

TEST_F(AppCommands, TheDashboardWindowCallsNoneAndChangesNothing) {
  // This window is never registered with the app; its label alone is enough for the refusal.
  FakeWindow dashboard("dashboard");
  std::filesystem::path data = home.path / "data" / "app.quillarc.test";
  std::filesystem::create_directories(data);
  // The file exists, so a refusal of open_file_with_default_app cannot come from a missing path.
  std::ofstream(data / "print-export.html") << "<p>x</p>";
  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.add_board = "CmdOrCtrl+Shift+9";

  const std::pair<const char*, Json> calls[] = {
      {"get_shortcuts", Json::object()},
      {"save_shortcuts", {{"config", record(config)}}},
      {"reset_shortcuts", Json::object()},
      {"enforce_min_width", {{"width", 1400}}},
      {"set_card_view", {{"active", "card-mini-stacked"}}},
      {"hold_menu_shortcuts", {{"held", true}}},
      {"set_planner_menu_active", {{"active", true}}},
      {"open_file_with_default_app", {{"path", (data / "print-export.html").string()}}},
  };
  for (const auto& [command, args] : calls) {
    Answer a = call(*t.app, dashboard, std::string(command), args);
    EXPECT_FALSE(a.ok) << command;
    EXPECT_EQ(a.error, std::string(command) + " not allowed on window \"dashboard\"");
  }
  // From here each check matches a command above: every one of those calls would have left a
  // visible trace had it run, such as add-board on CmdOrCtrl+Shift+9.
  EXPECT_EQ(item("add-board")->accelerator(), "CmdOrCtrl+Alt+B");
  EXPECT_FALSE(std::filesystem::exists(settings_file()));
  EXPECT_FALSE(dashboard.min_size);
  EXPECT_TRUE(item("card-full-stacked")->checked());
  EXPECT_FALSE(t.backend.menu_keys_held);
  EXPECT_FALSE(t.state<quillarc::PlannerMenuState>().active.load());
  EXPECT_FALSE(item("file-save")->enabled());
}

TEST_F(AppCommands, HoldingTheMenuShortcutsReachesThePlatformAndReleasesThem) {
  ASSERT_TRUE(cmd("hold_menu_shortcuts", {{"held", true}}).ok);
  EXPECT_TRUE(t.backend.menu_keys_held);
  ASSERT_TRUE(cmd("hold_menu_shortcuts", {{"held", false}}).ok);
  EXPECT_FALSE(t.backend.menu_keys_held);
}

TEST_F(AppCommands, UnknownCommandIsLeftToTheShell) {
  // One letter short of get_shortcuts, so a prefix match would not go unnoticed.
  Answer a = cmd("get_shortcut");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, "command get_shortcut not found");
}

struct WidthCase {
  const char* name;
  std::uint32_t width;
  // `outer` and `scale` are empty when the window cannot report them.
  std::optional<shell::PhysicalSize> outer;
  std::optional<double> scale;
  // The size the window should be given, or empty when it must not be resized at all.
  std::optional<shell::LogicalSize> resized;
};

class EnforceMinWidth : public testing::TestWithParam<WidthCase> {};

TEST_P(EnforceMinWidth, SetsTheMinimumAndWidensANarrowerWindow) {
  const WidthCase& c = GetParam();
  FakeWindow window("main");
  window.outer = c.outer;
  window.scale = c.scale;
  quillarc::enforce_min_width(window, c.width);
  ASSERT_TRUE(window.min_size);
  EXPECT_EQ(window.min_size->width, static_cast<int>(c.width));
  // The minimum height is 600 for every width, and the minimum is set even when the current size
  // or scale is unknown.
  EXPECT_EQ(window.min_size->height, 600);
  // Stops on a mismatch, so size_set has a value when it is dereferenced below.
  ASSERT_EQ(window.size_set.has_value(), c.resized.has_value());
  if (c.resized) {
    EXPECT_EQ(window.size_set->width, c.resized->width);
    EXPECT_EQ(window.size_set->height, c.resized->height);
  }
}

// Physical sizes are divided by the scale before comparing. For scale_two, 2000 / 2 = 1000 is
// below 1400, so the window is widened and keeps its height of 1600 / 2 = 800. For the fractional
// case, 2099 / 1.5 = 1399.33 is just too narrow, and 999 / 1.5 gives 666. A height under 600 is
// raised to 600.
INSTANTIATE_TEST_SUITE_P(
    Windows, EnforceMinWidth,
    testing::Values(WidthCase{"narrower_window_widened", 1400, shell::PhysicalSize{1200, 700}, 1.0,
                              shell::LogicalSize{1400, 700}},
                    WidthCase{"wider_window_kept", 1400, shell::PhysicalSize{1500, 700}, 1.0, std::nullopt},
                    WidthCase{"minimum_lowered", 900, shell::PhysicalSize{1000, 700}, 1.0, std::nullopt},
                    WidthCase{"scale_two", 1400, shell::PhysicalSize{2000, 1600}, 2.0, shell::LogicalSize{1400, 800}},
                    WidthCase{"fractional_scale_truncates", 1400, shell::PhysicalSize{2099, 999}, 1.5,
                              shell::LogicalSize{1400, 666}},
                    WidthCase{"short_window_gets_600", 1000, shell::PhysicalSize{800, 400}, 1.0,
                              shell::LogicalSize{1000, 600}},
                    WidthCase{"size_unknown", 1400, std::nullopt, 1.0, std::nullopt},
                    WidthCase{"scale_unknown", 1400, shell::PhysicalSize{800, 400}, std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

// A second window is open in the app, so a command that acted on every window, or on the wrong
// one, would show.
TEST_F(AppCommands, EnforceMinWidthActsOnTheCallingWindow) {
  t.app->create_window({"dashboard", "index.html", "Dashboard"});
  FakeWindow& dashboard = *t.backend.windows["dashboard"];
  Answer a = call(*t.app, *t.main(), "enforce_min_width", {{"width", 1000}});
  ASSERT_TRUE(a.ok);
  EXPECT_TRUE(a.value.is_null());
  ASSERT_TRUE(t.main()->min_size);
  EXPECT_EQ(t.main()->min_size->width, 1000);
  EXPECT_FALSE(dashboard.min_size);
}

}  // namespace
