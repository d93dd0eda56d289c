/*
 * Lets tests drive the shell's plugins on a fake platform, without a desktop. PluginApp builds the
 * app on a PlatformBackend and opens "main"; its call() dispatches a command on behalf of a fake
 * window, and the callback given to the dispatch fills in an Answer. File, save and confirm
 * dialogs queue their callbacks, so such a command goes through call_later() and is read after the
 * test has run the queued callback. Tasks posted to the event loop wait in a locked queue until
 * run_posted_until() runs them on the test's thread.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "fakes.h"
#include "shell/core/platform.h"

// A window the window, web-view and window-state commands can control.
class ControlledWindow : public FakeWindow, public shell::WindowControl {
 public:
  using FakeWindow::FakeWindow;
  void show() override { log.push_back("show"); }
  void set_focus() override { log.push_back("focus"); }
  void request_close() override { log.push_back("request close"); }
  void destroy() override { log.push_back("destroy"); }
  void start_dragging() override { log.push_back("drag"); }
  void set_theme(std::optional<shell::Theme> t) override { theme_ = t; }
  void set_resizable(bool r) override { resizable = r; }
  void set_transparent(bool t) override { transparent = t; }
  void print() override { log.push_back("print"); }
  std::string title() const override { return "Quillarc"; }
  std::optional<shell::PhysicalSize> inner_size() const override { return outer; }
  shell::WindowGeometry geometry() const override { return current; }
  // Keeps the geometry apart from `current`, so geometry() goes on reporting what the test set
  // there.
  void apply(const shell::WindowGeometry& g) override { applied = g; }
  std::optional<shell::Theme> theme() const override { return theme_; }

  std::vector<std::string> log;
  bool resizable = true;
  bool transparent = false;
  shell::WindowGeometry current{1280, 800, false, false, true, true};
  // Stays empty until apply() is called, which lets a test tell "nothing was restored" from "a
  // default was restored".
  std::optional<shell::WindowGeometry> applied;

 private:
  std::optional<shell::Theme> theme_;
};

// A platform with controllable windows, dialogs the test answers later, an
// opener that records what it is handed and an event loop whose posted tasks
// wait until the test runs them.
class PlatformBackend : public FakeBackend, public shell::Dialogs, public shell::Opener, public shell::EventLoop {
 public:
  // May be called from another thread than the one that runs the tasks.
  void post(std::function<void()> task) override {
    {
      std::lock_guard lock(posted_mutex_);
      posted_.push_back(std::move(task));
    }
    // Notified after the lock is released, so the woken thread does not run straight into a held
    // mutex.
    task_posted_.notify_one();
  }
  // Runs posted tasks as they arrive until `done` holds; fails the test
  // rather than hang when nothing more comes.
  void run_posted_until(const std::function<bool()>& done) {
    // The condition is checked before the first wait and after each task. If it already holds
    // nothing runs, and tasks left over stay queued for the next call.
    while (!done()) {
      std::function<void()> task;
      {
        std::unique_lock lock(posted_mutex_);
        // The predicate covers a task posted before the wait began as well as a spurious wake-up.
        // The two minutes apply to each wait, not to the whole loop.
        if (!task_posted_.wait_for(lock, std::chrono::minutes(2), [this] { return !posted_.empty(); })) {
          ADD_FAILURE() << "no task was posted to the event loop";
          return;
        }
        task = std::move(posted_.front());
        posted_.pop_front();
      }
      // Runs with the mutex released, so a task may itself call post() without deadlocking.
      task();
    }
  }
  bool nothing_posted() {
    std::lock_guard lock(posted_mutex_);
    return posted_.empty();
  }

  shell::Window& create_window(shell::App&, const shell::WindowConfig& config) override {
    log.push_back("window " + config.label);
    configs.push_back(config);
    // The window lives on the heap, so the returned reference stays good while the entry does.
    // Creating a second window under the same label would destroy the first and leave references
    // to it dangling.
    windows[config.label] = std::make_unique<ControlledWindow>(config.label);
    return *windows[config.label];
  }
  // An unknown label throws std::out_of_range. The unchecked cast relies on create_window() above
  // storing ControlledWindow objects.
  ControlledWindow& window(const std::string& label) { return static_cast<ControlledWindow&>(*windows.at(label)); }

  void open(shell::Window&, const shell::OpenDialogOptions& o,
            std::function<void(std::optional<std::vector<std::string>>)> done) override {
    // The options and the callback go into separate lists in the same order, so the first request
    // matches the first callback until the test removes one.
    opened.push_back(o);
    open_answers.push_back(std::move(done));
  }
  void save(shell::Window&, const shell::SaveDialogOptions& o,
            std::function<void(std::optional<std::string>)> done) override {
    saved.push_back(o);
    save_answers.push_back(std::move(done));
  }
  void message(shell::Window&, const shell::MessageOptions& o, std::function<void()> done) override {
    messages.push_back(o);
    // Answered before message() returns, unlike the other dialogs, so a test has nothing to answer
    // here.
    done();
  }
  void confirm(shell::Window&, const shell::ConfirmOptions& o, std::function<void(bool)> done) override {
    confirms.push_back(o);
    confirm_answers.push_back(std::move(done));
  }
  std::optional<std::string> open_url(shell::Window&, const std::string& url) override {
    handed.push_back(url);
    return std::nullopt;
  }
  std::optional<std::string> reveal_item(shell::Window&, const std::string& path) override {
    // The prefix tells revealed paths from opened URLs, since both go into `handed`.
    handed.push_back("reveal " + path);
    return std::nullopt;
  }

  std::vector<shell::WindowConfig> configs;
  std::vector<shell::OpenDialogOptions> opened;
  std::vector<shell::SaveDialogOptions> saved;
  std::vector<shell::MessageOptions> messages;
  std::vector<shell::ConfirmOptions> confirms;
  std::deque<std::function<void(std::optional<std::vector<std::string>>)>> open_answers;
  std::deque<std::function<void(std::optional<std::string>)>> save_answers;
  std::deque<std::function<void(bool)>> confirm_answers;
  std::vector<std::string> handed;

 private:
  std::mutex posted_mutex_;
  std::condition_variable task_posted_;
  std::deque<std::function<void()>> posted_;
};

// Calls a command whose answer may come later; read it once the test has
// answered the dialog.
struct PendingAnswer {
  // Shared with the callback, which may run long after call_later() has returned.
  std::shared_ptr<Answer> answer = std::make_shared<Answer>();
};

inline PendingAnswer call_later(shell::App& app, shell::Window& caller, const std::string& command,
                                shell::Json args = shell::Json::object(), bool local = true) {
  PendingAnswer pending;
  // The lambda holds its own copy of the pointer, so a late answer still has somewhere to go if
  // the test has dropped its PendingAnswer.
  app.dispatch(caller, local, command, std::move(args), [a = pending.answer](shell::Result r) {
    a->done = true;
    a->ok = r.is_ok();
    a->value = r.value();
    a->error = r.error_text();
  });
  return pending;
}

// A fresh directory, resolved (the temporary folder may itself be a link),
// that goes away with the test.
struct ScratchDir {
  ScratchDir() {
    // mkdtemp() replaces the six X characters in place, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillarc-shell-XXXXXX").string();
    path = std::filesystem::canonical(mkdtemp(pattern.data()));
  }
  // Declare the directory before the PluginApp that uses it: locals are destroyed in reverse
  // order, so the folder then outlives the app.
  ~ScratchDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

#include "lib/capability.h"
#include "shell/core/deep_link_plugin.h"
#include "shell/core/dialog_plugin.h"
#include "shell/core/event_plugin.h"
#include "shell/core/fs_plugin.h"
#include "shell/core/opener_plugin.h"
#include "shell/core/path_plugin.h"
#include "shell/core/window_plugin.h"
#include "shell/core/window_state.h"

// The program's plugins and capability on a fake platform, its folders
// under `home`; the window "main" is open and "dashboard" can be.
struct PluginApp {
  explicit PluginApp(const std::filesystem::path& home, shell::WriteFile write = shell::atomic_write,
                     std::optional<std::filesystem::path> dialog_answers = std::nullopt) {
    dirs = {.home = home,
            .app_local_data = home / ".local/share/app.quillarc.test",
            .app_config = home / ".config/app.quillarc.test",
            .document = home / "Documents",
            .download = home / "Downloads",
            .desktop = home / "Desktop",
            .user_dirs_file = home / ".config/user-dirs.dirs"};
    // One scope object is shared by the opener, dialog and file plugins, so they work from the
    // same set of permitted files.
    scope = std::make_shared<shell::FsScope>(quillarc::file_scope(dirs));
    // Wraps the caller's write function and has to come before `write` is moved into the file
    // plugin below.
    write = quillarc::keep_file_grants(dirs, *scope, std::move(write));
    shell::Context context;
    context.config.product_name = "Quillarc";
    context.config.windows.push_back({.label = "main", .url = "index.html", .title = "Quillarc"});
    context.capability = quillarc::main_window_capability();
    shell::Builder builder;
    builder.plugin(shell::make_opener_plugin(scope))
        .plugin(shell::make_deep_link_plugin())
        .plugin(shell::make_window_state_plugin(dirs.app_config))
        .plugin(shell::make_dialog_plugin(scope, std::move(dialog_answers), {dirs.document, dirs.home}))
        .plugin(shell::make_fs_plugin(scope, std::move(write)))
        .plugin(std::make_unique<shell::EventPlugin>())
        .plugin(shell::make_window_plugin())
        .plugin(shell::make_webview_plugin())
        .plugin(shell::make_path_plugin(dirs));
    app = builder.build(std::move(context), backend);
    // Has to come before main() or call() is used, because both look up a window that must already
    // have been created.
    app->run();
  }

  // Answers what the command answered; a file command's answer comes from
  // the event loop once the file thread is done with it.
  Answer call(const std::string& command, shell::Json args = shell::Json::object(), const std::string& from = "main",
              bool local = true) {
    PendingAnswer pending = call_later(*app, backend.window(from), command, std::move(args), local);
    // The rfind() at position 0 is a prefix test. Other commands are not waited for: one that
    // still has a dialog open would come back with its Answer as it stands, so use call_later()
    // for those.
    if (command.rfind("plugin:fs|", 0) == 0) backend.run_posted_until([&] { return pending.answer->done; });
    return *pending.answer;
  }
  ControlledWindow& main() { return backend.window("main"); }

  shell::BaseDirs dirs;
  std::shared_ptr<shell::FsScope> scope;
  PlatformBackend backend;
  // Declared after `backend` so that it is destroyed first, while the backend it was built on
  // still exists.
  std::unique_ptr<shell::App> app;
};
