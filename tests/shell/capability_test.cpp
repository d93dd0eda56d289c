/*
 * Checks which page may run which plugin command, first against the capability object alone and
 * then through a running app. The decision rests on the calling window, on whether its page is
 * local, and on the plugin and command pair. The second test also looks at the state a refused
 * command would have changed, since an error answer alone does not prove that nothing ran.
 */
#include <gtest/gtest.h>

#include "lib/capability.h"
#include "plugin_fakes.h"

namespace {

TEST(Capability, PermitsTheListedCommandsOnlyToLocalPagesOfMain) {
  const shell::Capability capability = quillarc::main_window_capability();
  struct Case {
    const char* window;
    bool local;
    const char* plugin;
    const char* command;
    bool permitted;
  };
  // The same window|set_theme call is permitted once and refused twice, with just the window or
  // the locality changed. The middle rows are commands missing from the list, refused even for the
  // local main page.
  const Case cases[] = {
      {"main", true, "window", "set_theme", true},
      {"main", true, "fs", "write_text_file", true},
      {"main", true, "deep-link", "get_current", true},
      {"main", true, "webview", "create_webview_window", true},
      {"dashboard", true, "window", "set_theme", false},
      {"dashboard", true, "window", "start_dragging", false},
      {"main", true, "window", "set_size", false},
      {"main", true, "dialog", "ask", false},
      {"main", true, "opener", "open_path", false},
      {"main", true, "window-state", "save_window_state", false},
      {"main", false, "window", "set_theme", false},
      {"main", false, "app", "name", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(capability.permits(c.window, c.local, c.plugin, c.command), c.permitted)
        << c.window << (c.local ? " local " : " remote ") << c.plugin << "|" << c.command;
  }
}

TEST(Capability, RefusedCallsNameTheCommandAndDoNotRun) {
  ScratchDir home;
  PluginApp app(home.path);
  // The dashboard window must exist before it can act as the caller below.
  ASSERT_TRUE(app.call("plugin:webview|create_webview_window",
                       {{"options", {{"label", "dashboard"}, {"url", "planner/dashboard"}}}})
                  .ok);

  // The dashboard asks to change its own theme and is still refused: the caller's label decides,
  // not the label in the arguments.
  Answer from_dashboard = app.call("plugin:window|set_theme", {{"label", "dashboard"}, {"theme", "dark"}}, "dashboard");
  EXPECT_EQ(from_dashboard.error, "window.set_theme not allowed on window \"dashboard\"");
  EXPECT_FALSE(app.backend.window("dashboard").theme());

  Answer write = app.call("plugin:fs|write_text_file",
                          {{"path", (home.path / "Documents/x.txt").string()}, {"contents", "x"}}, "dashboard");
  EXPECT_EQ(write.error, "fs.write_text_file not allowed on window \"dashboard\"");
  EXPECT_FALSE(std::filesystem::exists(home.path / "Documents/x.txt"));

  // The trailing false marks the page as remote. The error names the window just as it does for a
  // wrong label.
  Answer remote = app.call("plugin:window|set_theme", {{"label", "main"}, {"theme", "dark"}}, "main", false);
  EXPECT_EQ(remote.error, "window.set_theme not allowed on window \"main\"");
  EXPECT_FALSE(app.main().theme());

  // The same arguments succeed from the local main page, so the refusal above came from the caller
  // and not from the call itself.
  EXPECT_TRUE(app.call("plugin:window|set_theme", {{"label", "main"}, {"theme", "dark"}}).ok);
  EXPECT_EQ(app.main().theme(), shell::Theme::dark);
}

}  // namespace
