/*
 * Runs the application and routes calls between its parts. Builder gathers the states, handler,
 * plugins and setup hook and moves them into an App, whose run() enters the backend's loop and
 * waits to be called back before it creates windows. Commands from pages arrive in dispatch, which
 * checks the capability, picks a plugin or the program's own handler and answers through the
 * call's reply. Menu clicks arrive in on_menu_event and go to the handler that set_menu stored.
 */
#include "app.h"

#include <cstdio>
#include <cstdlib>

#include "app_plugin.h"
#include "args.h"

namespace shell {

namespace {

// Runs a command's handler; a fault it did not catch (a value it cannot
// write out, memory) answers the call with an error instead of ending the
// program. A handler that has already handed its reply on keeps it.
template <typename Handle>
void run_guarded(Invocation& inv, Handle handle) {
  try {
    handle();
  } catch (const std::exception& e) {
    if (inv.reply) inv.reply(Result::error(command_failed(e)));
  }
}

}  // namespace

std::string invalid_args(const std::string& command, const std::string& arg, const std::string& why) {
  return "invalid args `" + arg + "` for command `" + command + "`: " + why;
}

std::string command_failed(const std::exception& fault) { return std::string("the command failed: ") + fault.what(); }

App::App(Context context, StateRegistry states, CommandHandler handler,
         std::vector<std::unique_ptr<Plugin>> plugins, SetupHook setup, Backend& backend)
    : context_(std::move(context)),
      states_(std::move(states)),
      handler_(std::move(handler)),
      plugins_(std::move(plugins)),
      setup_(std::move(setup)),
      backend_(backend) {}

int App::run() {
  return backend_.run(*this, [this] {
    // Windows come before the setup hook, so the hook can already find them by label.
    for (const auto& config : context_.config.windows) {
      if (config.create_at_start) create_window(config);
    }
    if (setup_) {
      if (auto error = setup_(*this)) {
        std::fprintf(stderr, "failed to setup app: %s\n", error->c_str());
        std::exit(1);
      }
    }
  });
}

Window& App::create_window(const WindowConfig& config) {
  Window& w = backend_.create_window(*this, config);
  // Entered before the plugins are told, so window() finds the new window from within their hooks.
  // The map holds plain pointers and owns nothing; forget_window has to remove the entry when a
  // window goes away.
  windows_[config.label] = &w;
  for (auto& p : plugins_) p->on_window_created(*this, w);
  return w;
}

Window* App::window(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second;
}

std::vector<std::string> App::window_labels() const {
  std::vector<std::string> labels;
  for (const auto& [label, w] : windows_) labels.push_back(label);
  return labels;
}

void App::forget_window(const std::string& label) { windows_.erase(label); }

void App::dispatch(Window& caller, bool local_origin, const std::string& command, Json args, Reply reply) {
  static const std::string prefix = "plugin:";
  if (command.rfind(prefix, 0) == 0) {
    // For "plugin:fs|read" the search starts at 7 and finds the bar at 9, which gives the plugin
    // name "fs" and the command "read".
    auto bar = command.find('|', prefix.size());
    if (bar == std::string::npos) {
      reply(Result::error("command " + command + " not found"));
      return;
    }
    std::string plugin_name = command.substr(prefix.size(), bar - prefix.size());
    std::string name = command.substr(bar + 1);
    // Checked before the plugin is looked up, so a page without permission gets the same refusal
    // whether or not the plugin exists.
    if (!context_.capability.permits(caller.label(), local_origin, plugin_name, name)) {
      reply(Result::error(plugin_name + "." + name + " not allowed on window \"" + caller.label() + "\""));
      return;
    }
    for (auto& p : plugins_) {
      if (p->name() != plugin_name) continue;
      // The arguments and the reply move into the invocation, so from here on the call can be
      // answered through inv.reply alone.
      Invocation inv{*this, caller, local_origin, name, std::move(args), std::move(reply)};
      run_guarded(inv, [&] {
        // By the plugin contract false means that nothing was answered, so the reply is still
        // there to use.
        if (!p->handle(inv)) inv.reply(Result::error("command " + command + " not found"));
      });
      return;
    }
    reply(Result::error("plugin " + plugin_name + " not found"));
    return;
  }
  // The program's own commands are checked by window and origin alone; the command name plays no
  // part.
  if (!context_.capability.covers(caller.label(), local_origin)) {
    reply(Result::error(command + " not allowed on window \"" + caller.label() + "\""));
    return;
  }
  Invocation inv{*this, caller, local_origin, command, std::move(args), std::move(reply)};
  run_guarded(inv, [&] {
    // Without a handler every such command counts as not found, so the page still gets an answer.
    if (!handler_ || !handler_(inv)) inv.reply(Result::error("command " + command + " not found"));
  });
}

void App::set_menu(std::shared_ptr<Menu> bar, MenuEventHandler handler) {
  // Stored before the backend gets the bar, so a click finds its handler as soon as the menu is
  // there.
  menu_handler_ = std::move(handler);
  backend_.set_menu(*this, std::move(bar));
}

void App::on_menu_event(const std::string& id) {
  if (menu_handler_) menu_handler_(*this, id);
}

Builder& Builder::invoke_handler(CommandHandler handler) {
  handler_ = std::move(handler);
  return *this;
}

Builder& Builder::plugin(std::unique_ptr<Plugin> plugin) {
  plugins_.push_back(std::move(plugin));
  return *this;
}

Builder& Builder::setup(SetupHook hook) {
  setup_ = std::move(hook);
  return *this;
}

std::unique_ptr<App> Builder::build(Context context, Backend& backend) {
  // The shell's own command areas come first, then the added plugins in order.
  plugins_.insert(plugins_.begin(), make_app_plugin());
  // Moves the builder's contents out, so a builder makes one App. The App keeps a reference to the
  // backend, which must outlive it.
  return std::make_unique<App>(std::move(context), std::move(states_), std::move(handler_),
                               std::move(plugins_), std::move(setup_), backend);
}

}  // namespace shell
