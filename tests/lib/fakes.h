#pragma once

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lib/app_commands.h"
#include "lib/capability.h"
#include "lib/menu_bar.h"
#include "lib/menu_state.h"
#include "shell/core/app.h"
#include "../shell/fakes.h"

// An application with the three menu states, the app commands and the menu
// setup hook, its configuration and data directories under `home`.
struct TestApp {
  explicit TestApp(const std::filesystem::path& home) {
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    shell::Context context;
    context.config.product_name = "Quillarc";
    context.config.identifier = "app.quillarc.test";
    context.config.windows.push_back({"main", "index.html", "Quillarc", 1280, 800, 900, 600});
    context.capability = quillarc::main_window_capability();
    shell::Builder builder;
    builder.manage(std::make_shared<quillarc::PlannerMenuState>())
        .manage(std::make_shared<quillarc::CardViewMenu>())
        .manage(std::make_shared<quillarc::ShortcutsState>())
        .invoke_handler(quillarc::dispatch_app_command)
        .setup(quillarc::build_app_menu);
    app = builder.build(std::move(context), backend);
  }

  // Creates the windows and runs the setup hook, as the event loop does when ready.
  void start() { app->run(); }

  template <typename T>
  T& state() {
    return app->states().get<T>();
  }

  FakeWindow* main() { return backend.windows.count("main") ? backend.windows["main"].get() : nullptr; }

  FakeBackend backend;
  std::unique_ptr<shell::App> app;
};

// A fresh, empty directory that goes away with the test.
struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillarc-test-XXXXXX").string();
    path = mkdtemp(pattern.data());
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};


// Calls a command from `caller` and captures its answer.
inline Answer call(shell::App& app, shell::Window& caller, const std::string& command,
                   shell::Json args = shell::Json::object()) {
  Answer answer;
  bool answered = false;
  app.dispatch(caller, true, command, std::move(args), [&](shell::Result r) {
    answered = true;
    answer.ok = r.is_ok();
    answer.value = r.value();
    answer.error = r.error_text();
  });
  if (!answered) answer.error = "no answer";
  return answer;
}
