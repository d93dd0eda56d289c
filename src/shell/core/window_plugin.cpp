/*
 * Carries out the page's window commands through two plugins: one acts on windows that exist, the
 * other creates windows and prints them. Commands on an existing window go through target, which
 * finds it by label and answers any failure itself, so an empty result means there is nothing left
 * to send. Options for a new window are checked in full before the window is created, so a bad
 * field leaves no half-made window. A command neither plugin knows returns false without a reply.
 */
#include "window_plugin.h"

#include <map>

#include "args.h"

namespace shell {
namespace {

// Used both to match the command and to name it in option errors, so the two stay the same.
const char* kCreate = "create_webview_window";

// The theme argument: "light", "dark" or null (the desktop's own).
bool read_theme(const Json& value, std::optional<Theme>& theme) {
  // On false, the caller's theme is left as it was.
  if (value.is_null()) {
    theme.reset();
  } else if (value == "light") {
    theme = Theme::light;
  } else if (value == "dark") {
    theme = Theme::dark;
  } else {
    return false;
  }
  return true;
}

Json size_json(const std::optional<PhysicalSize>& size) {
  // An unknown size reaches the page as null, not as zeros.
  if (!size) return nullptr;
  return Json{{"width", size->width}, {"height", size->height}};
}

// The window named by the `label` argument and its platform control, or the
// error already answered.
struct Target {
  // Both pointers refer to the same window object, since facility is only a cast of it. Neither
  // owns it, so a Target is for use within one command.
  Window* window = nullptr;
  WindowControl* control = nullptr;
};

std::optional<Target> target(Invocation& inv) {
  auto label = arg<std::string>(inv, "label");
  if (!label) return std::nullopt;
  Window* w = inv.app.window(*label);
  if (!w) {
    inv.reply(Result::error("window \"" + *label + "\" not found"));
    return std::nullopt;
  }
  // Null when this window's class does not implement WindowControl.
  WindowControl* control = facility<WindowControl>(*w);
  if (!control) {
    inv.reply(Result::error("window \"" + *label + "\" cannot be controlled on this platform"));
    return std::nullopt;
  }
  return Target{w, control};
}

class WindowPlugin : public Plugin {
 public:
  std::string name() const override { return "window"; }

  bool handle(Invocation& inv) override {
    using Action = void (*)(Invocation&, Target&);
    // Built on the first call and shared afterwards. The lambdas capture nothing, which is what
    // lets them convert to plain function pointers; whatever an action needs must come through its
    // two arguments.
    static const std::map<std::string, Action> actions{
        {"show",
         [](Invocation& i, Target& t) {
           t.control->show();
           i.reply(Result::ok());
         }},
        {"set_focus",
         [](Invocation& i, Target& t) {
           t.control->set_focus();
           i.reply(Result::ok());
         }},
        {"start_dragging",
         [](Invocation& i, Target& t) {
           t.control->start_dragging();
           i.reply(Result::ok());
         }},
        // The reply goes first: a closed window cannot be answered.
        {"close",
         [](Invocation& i, Target& t) {
           i.reply(Result::ok());
           t.control->request_close();
         }},
        {"destroy",
         [](Invocation& i, Target& t) {
           i.reply(Result::ok());
           t.control->destroy();
         }},
        {"set_theme",
         [](Invocation& i, Target& t) {
           std::optional<Theme> theme;
           // A missing theme is read as null and so selects the desktop's own theme instead of
           // being an error.
           if (!read_theme(i.args.value("theme", Json()), theme)) {
             return i.reply(Result::error(invalid_args(i.command, "theme", "expected \"light\", \"dark\" or null")));
           }
           t.control->set_theme(theme);
           i.reply(Result::ok());
         }},
        {"scale_factor",
         [](Invocation& i, Target& t) {
           auto scale = t.window->scale_factor();
           i.reply(Result::ok(scale ? Json(*scale) : Json()));
         }},
        {"inner_size", [](Invocation& i, Target& t) { i.reply(Result::ok(size_json(t.control->inner_size()))); }},
        {"outer_size", [](Invocation& i, Target& t) { i.reply(Result::ok(size_json(t.window->outer_size()))); }},
    };
    // Answered before the table because it concerns no single window and takes no label.
    if (inv.command == "get_all_windows") {
      inv.reply(Result::ok(inv.app.window_labels()));
      return true;
    }
    auto it = actions.find(inv.command);
    // Checked before the target is looked up, so an unknown command returns false without an error
    // about its label.
    if (it == actions.end()) return false;
    // When there is no target, the error has already been sent, and the command still counts as
    // handled.
    if (auto t = target(inv)) it->second(inv, *t);
    return true;
  }
};

class WebviewPlugin : public Plugin {
 public:
  std::string name() const override { return "webview"; }

  bool handle(Invocation& inv) override {
    if (inv.command == kCreate) {
      create(inv);
    } else if (inv.command == "print") {
      if (auto t = target(inv)) {
        t->control->print();
        inv.reply(Result::ok());
      }
    } else {
      return false;
    }
    return true;
  }

 private:
  static void create(Invocation& inv) {
    auto options = arg<Json>(inv, "options");
    if (!options) return;
    auto parsed = parse_webview_options(*options);
    if (!parsed.options) return inv.reply(Result::error(parsed.error));
    const WebviewOptions& o = *parsed.options;
    // Labels must stay unique because every later command finds its window by label. The check has
    // to come before create_window.
    if (inv.app.window(o.window.label)) {
      return inv.reply(Result::error("a window with label \"" + o.window.label + "\" already exists"));
    }
    Window& w = inv.app.create_window(o.window);
    // These three options have no place in the window configuration, so they are applied after
    // creation. On a platform without WindowControl the window is still created and the command
    // still succeeds.
    if (auto* control = facility<WindowControl>(w)) {
      control->set_resizable(o.resizable);
      control->set_transparent(o.transparent);
      control->set_theme(o.theme);
    }
    inv.reply(Result::ok());
  }
};

// A path inside the application: no scheme, no host.
bool is_app_path(const std::string& url) {
  // A leading "//" names a host under the current scheme, and browsers treat a backslash in web
  // addresses like a slash, so both are refused.
  if (url.rfind("//", 0) == 0 || url.find('\\') != std::string::npos) return false;
  auto colon = url.find(':');
  auto slash = url.find('/');
  return colon == std::string::npos || (slash != std::string::npos && slash < colon);
}

}  // namespace

ParsedWebviewOptions parse_webview_options(const Json& options) {
  // Errors name the full path of the field, such as "options.width"; an empty field name stands
  // for the object itself.
  auto fail = [](const std::string& field, const std::string& why) {
    return ParsedWebviewOptions{std::nullopt, invalid_args(kCreate, field.empty() ? "options" : "options." + field, why)};
  };
  if (!options.is_object()) return fail("", "expected an object");
  WebviewOptions o;
  o.window.create_at_start = false;
  auto text = [&](const char* field, std::string& out, bool required) {
    // Presence is tested before the value is read, because indexing a constant JSON object with a
    // missing key is not allowed. Null counts as absent and leaves the default in place, which is
    // an error only for a required field.
    if (!options.contains(field) || options[field].is_null()) return !required;
    if (!options[field].is_string()) return false;
    out = options[field].get<std::string>();
    return !(required && out.empty());
  };
  auto number = [&](const char* field, int& out) {
    if (!options.contains(field) || options[field].is_null()) return true;
    // The range is tested on the double, before the cast, because converting a value that does not
    // fit an int is undefined. Both 0 and 100000 are accepted.
    if (!options[field].is_number() || options[field].get<double>() < 0 || options[field].get<double>() > 100000) {
      return false;
    }
    // Drops the fraction: 800.9 becomes 800.
    out = static_cast<int>(options[field].get<double>());
    return true;
  };
  auto flag = [&](const char* field, bool& out) {
    if (!options.contains(field) || options[field].is_null()) return true;
    // The numbers 0 and 1 are not taken as booleans.
    if (!options[field].is_boolean()) return false;
    out = options[field].get<bool>();
    return true;
  };
  // Fields are read in a fixed order, and the first bad one is the one reported.
  if (!text("label", o.window.label, true)) return fail("label", "expected a non-empty text");
  if (!text("url", o.window.url, true)) return fail("url", "expected a non-empty text");
  if (!is_app_path(o.window.url)) return fail("url", "expected a path inside the application");
  if (!text("title", o.window.title, false)) return fail("title", "expected a text");
  // Each pair holds a pointer into the options being built, so number writes straight into the
  // result.
  for (auto [field, out] : {std::pair{"width", &o.window.width}, std::pair{"height", &o.window.height},
                            std::pair{"minWidth", &o.window.min_width}, std::pair{"minHeight", &o.window.min_height}}) {
    if (!number(field, *out)) return fail(field, "expected a number of pixels");
  }
  if (!flag("resizable", o.resizable)) return fail("resizable", "expected a boolean");
  if (!flag("transparent", o.transparent)) return fail("transparent", "expected a boolean");
  // An absent theme and a null one end the same way, with no theme set.
  if (options.contains("theme") && !read_theme(options["theme"], o.theme)) {
    return fail("theme", "expected \"light\", \"dark\" or null");
  }
  return ParsedWebviewOptions{std::move(o), {}};
}

std::unique_ptr<Plugin> make_window_plugin() { return std::make_unique<WindowPlugin>(); }
std::unique_ptr<Plugin> make_webview_plugin() { return std::make_unique<WebviewPlugin>(); }

}  // namespace shell
