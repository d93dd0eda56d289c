#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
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
#include "shell/core/platform.h"
#include "../shell/fakes.h"

// The fake platform with an event loop: posted tasks wait until a test runs them.
class LoopBackend : public FakeBackend, public shell::EventLoop {
 public:
  void post(std::function<void()> task) override {
    {
      std::lock_guard lock(mutex_);
      posted_.push_back(std::move(task));
    }
    posted_one_.notify_one();
  }
  // Runs posted tasks as they arrive until `done` holds; fails the test
  // rather than hang when nothing more comes.
  void run_posted_until(const std::function<bool()>& done) {
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(mutex_);
        if (!posted_one_.wait_for(lock, std::chrono::minutes(2), [this] { return !posted_.empty(); })) {
          ADD_FAILURE() << "no task was posted to the event loop";
          return;
        }
        task = std::move(posted_.front());
        posted_.pop_front();
      }
      task();
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable posted_one_;
  std::deque<std::function<void()>> posted_;
};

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

  LoopBackend backend;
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

// Calls a command that answers later, from the event loop, and waits for its answer.
inline Answer call_and_wait(TestApp& t, shell::Window& caller, const std::string& command,
                            shell::Json args = shell::Json::object()) {
  auto answer = std::make_shared<Answer>();
  t.app->dispatch(caller, true, command, std::move(args), [answer](shell::Result r) {
    answer->done = true;
    answer->ok = r.is_ok();
    answer->value = r.value();
    answer->error = r.error_text();
  });
  t.backend.run_posted_until([&] { return answer->done; });
  return *answer;
}
