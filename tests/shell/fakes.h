/*
 * Stands in for the native window system so that the app core can run in tests without a screen.
 * FakeBackend creates FakeWindow objects, notes start-up steps in a log and runs the setup hook
 * synchronously; the windows store what is asked of them for later inspection. The call helper
 * sends one command through dispatch and returns its outcome as an Answer.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/core/app.h"

// A window that records what the commands ask of it, sized in physical pixels.
class FakeWindow : public shell::Window {
 public:
  explicit FakeWindow(std::string label) : label_(std::move(label)) {}
  const std::string& label() const override { return label_; }
  // The script is stored and never run, so tests can read what would have reached the page.
  void eval(const std::string& script) override { scripts.push_back(script); }
  bool set_min_size(shell::LogicalSize s) override {
    min_size = s;
    return true;
  }
  bool set_size(shell::LogicalSize s) override {
    // Recorded apart from outer, so outer_size keeps reporting the value the test chose, even
    // after a resize.
    size_set = s;
    return true;
  }
  std::optional<shell::PhysicalSize> outer_size() const override { return outer; }
  std::optional<double> scale_factor() const override { return scale; }

  std::vector<std::string> scripts;
  std::optional<shell::LogicalSize> min_size;
  std::optional<shell::LogicalSize> size_set;
  // Tests may change or clear this and scale; cleared, the getters return nothing. At scale 1.0
  // physical and logical sizes agree, while at 2.0 these 1280 pixels would be 640 logical ones.
  std::optional<shell::PhysicalSize> outer = shell::PhysicalSize{1280, 800};
  std::optional<double> scale = 1.0;

 private:
  std::string label_;
};

// Creates fake windows, hands the setup hook over at once and keeps the bar it is given.
class FakeBackend : public shell::Backend {
 public:
  int run(shell::App&, std::function<void()> on_ready) override {
    log.push_back("run");
    // The hook runs before run returns, so start-up is complete by then and "run" comes first in
    // the log.
    on_ready();
    return 0;
  }
  shell::Window& create_window(shell::App&, const shell::WindowConfig& config) override {
    log.push_back("window " + config.label);
    // Windows are held by pointer, so a returned reference survives further additions. Reusing a
    // label destroys the earlier window and ends references to it.
    windows[config.label] = std::make_unique<FakeWindow>(config.label);
    return *windows[config.label];
  }
  void set_menu(shell::App&, std::shared_ptr<shell::Menu> bar) override {
    log.push_back("menu");
    menu_bar = std::move(bar);
  }
  void hold_menu_keys(bool held) override { menu_keys_held = held; }
  void quit() override {}

  bool menu_keys_held = false;
  std::vector<std::string> log;  // the order of events, for start-up tests
  std::shared_ptr<shell::Menu> menu_bar;
  std::map<std::string, std::unique_ptr<FakeWindow>> windows;
};

// While done is false no reply has arrived, and the other fields mean nothing yet.
struct Answer {
  bool done = false;
  bool ok = false;
  shell::Json value;
  std::string error;
};

// Calls a command and captures its answer.
inline Answer call(shell::App& app, shell::Window& caller, bool local, const std::string& command,
                   shell::Json args = shell::Json::object()) {
  Answer answer;
  // The callback writes to a local variable by reference, so this helper suits commands that reply
  // before dispatch returns.
  app.dispatch(caller, local, command, std::move(args), [&answer](shell::Result r) {
    answer.done = true;
    answer.ok = r.is_ok();
    answer.value = r.value();
    answer.error = r.error_text();
  });
  return answer;
}
