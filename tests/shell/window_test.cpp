/*
 * Tests the window, event, deep-link and window-state behaviour, mostly by sending commands
 * through a PluginApp and looking at what reached the fake windows. Pages are observed through the
 * scripts the shell runs in them, and stored geometry through what is applied to a window when it
 * is created. Option parsing, fitting to the screen and the state file's format are tested by
 * calling their functions directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "plugin_fakes.h"
#include "shell/core/window_fit.h"
#include "shell/core/window_state.h"

namespace {

// A valid set of options. Other tests change one field of it or compare its size with a stored
// one.
const shell::Json kDashboard = {{"label", "dashboard"},  {"url", "planner/dashboard"}, {"title", "Quillarc — Dashboard"},
                                {"width", 1600},         {"height", 900},              {"minWidth", 900},
                                {"minHeight", 600},      {"resizable", true},          {"transparent", true},
                                {"theme", "dark"}};

TEST(Windows, TheDashboardIsCreatedOnceWithItsOptions) {
  ScratchDir home;
  PluginApp app(home.path);
  ASSERT_TRUE(app.call("plugin:webview|create_webview_window", {{"options", kDashboard}}).ok);
  // The last configuration is the dashboard's, because "main" was created while the app was being
  // built.
  const shell::WindowConfig& config = app.backend.configs.back();
  EXPECT_EQ(config.url, "planner/dashboard");
  EXPECT_EQ(config.width, 1600);
  EXPECT_EQ(config.min_height, 600);
  EXPECT_TRUE(app.backend.window("dashboard").transparent);
  EXPECT_EQ(app.backend.window("dashboard").theme(), shell::Theme::dark);
  // The labels come back in alphabetical order, not in the order of creation.
  EXPECT_EQ(app.call("plugin:window|get_all_windows").value, shell::Json({"dashboard", "main"}));

  EXPECT_EQ(app.call("plugin:webview|create_webview_window", {{"options", kDashboard}}).error,
            "a window with label \"dashboard\" already exists");
  EXPECT_TRUE(app.call("plugin:window|show", {{"label", "dashboard"}}).ok);
  EXPECT_TRUE(app.call("plugin:window|set_focus", {{"label", "dashboard"}}).ok);
  // The whole log is compared, so an additional action on the window would fail the test too.
  EXPECT_EQ(app.backend.window("dashboard").log, (std::vector<std::string>{"show", "focus"}));
}

TEST(Windows, WebViewsShowOnlyTheApplicationsPages) {
  struct Case {
    shell::Json options;
    std::string error;  // empty: accepted
  };
  // Spoils a single field of otherwise valid options, so the error has to name that field.
  auto with = [](const char* field, shell::Json value) {
    shell::Json o = kDashboard;
    o[field] = std::move(value);
    return o;
  };
  // "//example.com/x" starts with a slash like the accepted path above it, but it names another
  // host and is refused. The last row is a string instead of an object, so the error names
  // `options` itself.
  const Case cases[] = {
      {kDashboard, ""},
      {with("url", "/planner/dashboard"), ""},
      {with("url", "https://example.com"), "options.url"},
      {with("url", "//example.com/x"), "options.url"},
      {with("url", "javascript:alert(1)"), "options.url"},
      {with("label", ""), "options.label"},
      {with("width", "wide"), "options.width"},
      {with("theme", "sepia"), "options.theme"},
      {"dashboard", "options"},
  };
  for (const auto& c : cases) {
    auto parsed = shell::parse_webview_options(c.options);
    EXPECT_EQ(parsed.options.has_value(), c.error.empty()) << c.options;
    if (!c.error.empty()) {
      // Compares just the start of the message; the details after it are left open.
      EXPECT_EQ(parsed.error.rfind("invalid args `" + c.error + "` for command `create_webview_window`", 0), 0u)
          << parsed.error;
    }
  }
}

TEST(Windows, AListeningPageGetsTheCloseRequestAndTheWindowStaysOpen) {
  ScratchDir home;
  PluginApp app(home.path);
  ControlledWindow& main = app.main();
  // False means that the request was not passed to the page and the window may close.
  EXPECT_FALSE(shell::divert_close_request(*app.app, main)) << "a page that does not listen lets the window close";

  ASSERT_TRUE(app.call("plugin:event|listen", {{"event", "window://close-requested"}}).ok);
  EXPECT_TRUE(shell::divert_close_request(*app.app, main));
  // The `&&` makes the script do nothing in a page that has not defined the function.
  EXPECT_EQ(main.scripts.back(),
            "window.__quillarcEmit && window.__quillarcEmit(\"window://close-requested\",null);");

  // A page that listens can still have its window destroyed, so diverting the request does not
  // trap the user.
  EXPECT_TRUE(app.call("plugin:window|destroy", {{"label", "main"}}).ok);
  EXPECT_EQ(main.log.back(), "destroy");

  ASSERT_TRUE(app.call("plugin:event|unlisten", {{"event", "window://close-requested"}}).ok);
  EXPECT_FALSE(shell::divert_close_request(*app.app, main));

  app.call("plugin:event|listen", {{"event", "window://close-requested"}});
  // Drops the window's listeners without an unlisten command, as a page that has been replaced can
  // no longer send one.
  shell::event_plugin(*app.app)->forget("main");
  EXPECT_FALSE(shell::divert_close_request(*app.app, main)) << "a new document listens for nothing";
}

TEST(DeepLink, FilesHandedOverReachThePagesThatListen) {
  ScratchDir home;
  PluginApp app(home.path);
  auto* deep_link = shell::deep_link_plugin(*app.app);
  ASSERT_NE(deep_link, nullptr);
  // With no start URLs the answer is null, not an empty array.
  EXPECT_TRUE(app.call("plugin:deep-link|get_current").value.is_null());
  deep_link->set_start_urls({"file:///home/writer/Novel%20One.qlrc"});
  // The URL comes back exactly as it was set, with %20 left encoded.
  EXPECT_EQ(app.call("plugin:deep-link|get_current").value, shell::Json({"file:///home/writer/Novel%20One.qlrc"}));

  EXPECT_FALSE(deep_link->deliver(*app.app, {"file:///a.qlrc"})) << "nobody listens yet";
  app.call("plugin:event|listen", {{"event", "deep-link://new-url"}});
  // Counting the scripts shows that two files arrive as one event carrying both, not as two
  // events.
  size_t before = app.main().scripts.size();
  EXPECT_TRUE(deep_link->deliver(*app.app, {"file:///a.qlrc", "file:///b.qlrc"}));
  ASSERT_EQ(app.main().scripts.size(), before + 1);
  EXPECT_EQ(app.main().scripts.back(),
            "window.__quillarcEmit && window.__quillarcEmit(\"deep-link://new-url\",[\"file:///a.qlrc\",\"file:///b.qlrc\"]);");
}

TEST(Windows, OpenWithinTheScreenButNeverBelowTheirMinimum) {
  struct Case {
    const char* what;
    shell::LogicalSize area;
    shell::LogicalSize expected;
  };
  // Both sides are worked out separately from 1600 by 900 with a minimum of 900 by 600. An area of
  // 1366 by 740 lowers both sides to its own; 800 by 560 would go below the minimum, so 900 by 600
  // results. A zero side counts as unknown: 1280 by 0 lowers the width to 1280 and leaves the
  // height at 900.
  const Case cases[] = {
      {"a large screen keeps the size asked for", {2560, 1440}, {1600, 900}},
      {"a laptop screen takes the whole free area", {1366, 740}, {1366, 740}},
      {"a screen below the minimum keeps the minimum", {800, 560}, {900, 600}},
      {"an unknown area changes nothing", {0, 0}, {1600, 900}},
      {"a side known alone is fitted alone", {1280, 0}, {1280, 900}},
  };
  for (const auto& c : cases) {
    auto fitted = shell::fit_to_screen({1600, 900}, {900, 600}, c.area);
    EXPECT_EQ(fitted.width, c.expected.width) << c.what;
    EXPECT_EQ(fitted.height, c.expected.height) << c.what;
  }
}

TEST(WindowState, TheFileKeepsEachWindowAndADamagedOneMeansAFirstStart) {
  shell::WindowStates states{{"main", {1440, 900, true, false, true, true}}};
  EXPECT_EQ(shell::parse_window_states(shell::serialize_window_states(states)).at("main").width, 1440);
  EXPECT_TRUE(shell::parse_window_states(shell::serialize_window_states(states)).at("main").maximized);

  EXPECT_TRUE(shell::parse_window_states("{not json").empty());
  // Valid JSON, but an array where an object is expected, which is treated like a file that cannot
  // be parsed.
  EXPECT_TRUE(shell::parse_window_states("[1,2]").empty());
  // The negative width rules out the entry for "main" alone; the sound one beside it is kept.
  auto partly = shell::parse_window_states(
      R"({"main":{"width":-5,"height":800,"maximized":false,"fullscreen":false,"visible":true,"decorated":true},
          "dashboard":{"width":1600,"height":900,"maximized":false,"fullscreen":false,"visible":true,"decorated":true}})");
  EXPECT_EQ(partly.count("main"), 0u);
  EXPECT_EQ(partly.at("dashboard").height, 900);
}

TEST(WindowState, IsStoredWhenAWindowClosesAndRestoredWhenItIsCreated) {
  ScratchDir home;
  {
    // The scope ends this app before the second is built, so the state can reach the second
    // through the file in the shared home folder.
    PluginApp first(home.path);
    EXPECT_FALSE(first.main().applied) << "a first start keeps the configured size";
    // Set before the closing notice, because the geometry the window reports at that moment is
    // what gets stored.
    first.main().current = {1500, 950, false, true, true, true};
    shell::notify_window_closing(*first.app, first.main());
  }
  std::filesystem::path file = home.path / ".config/app.quillarc.test/.window-state.json";
  ASSERT_TRUE(std::filesystem::exists(file));
  PluginApp second(home.path);
  // Asserted first, since the lines below dereference the optional.
  ASSERT_TRUE(second.main().applied);
  EXPECT_EQ(second.main().applied->width, 1500);
  EXPECT_EQ(second.main().applied->height, 950);
  EXPECT_TRUE(second.main().applied->fullscreen);
}

TEST(WindowState, AWindowStoredHiddenIsRestoredShownWithTheRestOfItsState) {
  ScratchDir home;
  // The file has to be in place before the PluginApp is built, as "main" is created and restored
  // during its construction.
  std::filesystem::create_directories(home.path / ".config/app.quillarc.test");
  std::ofstream(home.path / ".config/app.quillarc.test/.window-state.json")
      << R"({"main":{"width":1400,"height":880,"maximized":true,"fullscreen":false,"visible":false,"decorated":true},
            "dashboard":{"width":1700,"height":950,"maximized":false,"fullscreen":false,"visible":false,"decorated":true}})";
  PluginApp app(home.path);
  // The options ask for 1600 by 900 while the file holds 1700 by 950; the height of 950 checked at
  // the end shows that the stored size is applied.
  ASSERT_TRUE(app.call("plugin:webview|create_webview_window", {{"options", kDashboard}}).ok);

  for (const char* label : {"main", "dashboard"}) {
    const auto& applied = app.backend.window(label).applied;
    ASSERT_TRUE(applied) << label;
    // Both entries were stored with `visible` false. Restoring that as it stands would leave the
    // user with a window that cannot be seen.
    EXPECT_TRUE(applied->visible) << label;
  }
  EXPECT_EQ(app.main().applied->width, 1400);
  EXPECT_TRUE(app.main().applied->maximized);
  EXPECT_EQ(app.backend.window("dashboard").applied->height, 950);
}

}  // namespace
