#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "context.h"
#include "result.h"
#include "state.h"
#include "window.h"

namespace shell {

class App;
class Menu;

// One call of a command from a page.
struct Invocation {
  App& app;
  Window& window;       // the window whose web view sent the call, known to the shell
  bool local_origin;    // the page was served by the application itself
  std::string command;  // without the "plugin:<name>|" prefix for plugin commands
  Json args;
  Reply reply;
};

// A shell plugin: a named group of commands, called "plugin:<name>|<command>".
class Plugin {
 public:
  virtual ~Plugin() = default;
  virtual std::string name() const = 0;
  // Scripts run at document start in every web view (before page scripts).
  virtual std::vector<std::string> init_scripts() const { return {}; }
  virtual void on_window_created(App&, Window&) {}
  // Answers through inv.reply and returns true, or returns false for a
  // command this plugin does not have.
  virtual bool handle(Invocation& inv) = 0;
};

// The program's own commands (everything without the "plugin:" prefix).
// Returns false for a command it does not know.
using CommandHandler = std::function<bool(Invocation&)>;
using SetupHook = std::function<std::optional<std::string>(App&)>;  // error text on failure
using MenuEventHandler = std::function<void(App&, const std::string& id)>;

// The platform: event loop, windows with web views, the native menu bar.
class Backend {
 public:
  virtual ~Backend() = default;
  // Runs the event loop. `on_ready` is called on the loop thread once the
  // loop is ready; returns the process exit code when the loop ends.
  virtual int run(App& app, std::function<void()> on_ready) = 0;
  virtual Window& create_window(App& app, const WindowConfig& config) = 0;
  virtual void set_menu(App& app, std::shared_ptr<Menu> bar) = 0;
  // While held, no key combination reaches the menu: every key goes to the
  // page (which records a new shortcut); released, the menu has its keys back.
  virtual void hold_menu_keys(bool held) = 0;
  virtual void quit() = 0;
};

class App {
 public:
  App(Context context, StateRegistry states, CommandHandler handler,
      std::vector<std::unique_ptr<Plugin>> plugins, SetupHook setup, Backend& backend);

  const Context& context() const { return context_; }
  StateRegistry& states() { return states_; }
  Backend& backend() { return backend_; }

  // Runs until the event loop ends; creates the configured windows and then
  // runs the setup hook once the loop is ready.
  int run();

  Window& create_window(const WindowConfig& config);
  Window* window(const std::string& label) const;
  std::vector<std::string> window_labels() const;
  void forget_window(const std::string& label);
  const std::vector<std::unique_ptr<Plugin>>& plugins() const { return plugins_; }

  // Routes one command: capability check (the permitted list for plugin
  // commands, the calling window for the program's own), then the plugin or
  // the program's own handler.
  void dispatch(Window& caller, bool local_origin, const std::string& command, Json args, Reply reply);

  void set_menu(std::shared_ptr<Menu> bar, MenuEventHandler handler);
  void on_menu_event(const std::string& id);

 private:
  Context context_;
  StateRegistry states_;
  CommandHandler handler_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  SetupHook setup_;
  Backend& backend_;
  std::map<std::string, Window*> windows_;
  MenuEventHandler menu_handler_;
};

// Assembles an App: states, the command handler, plugins in order, the setup hook.
class Builder {
 public:
  template <typename T>
  Builder& manage(std::shared_ptr<T> state) {
    states_.manage<T>(std::move(state));
    return *this;
  }
  Builder& invoke_handler(CommandHandler handler);
  Builder& plugin(std::unique_ptr<Plugin> plugin);
  Builder& setup(SetupHook hook);
  std::unique_ptr<App> build(Context context, Backend& backend);

 private:
  StateRegistry states_;
  CommandHandler handler_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
  SetupHook setup_;
};

}  // namespace shell
