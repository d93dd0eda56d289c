#include "menu_gtk.h"

#include <webkit/webkit.h>

#include <array>
#include <cctype>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "gobject_ptr.h"
#include "shell/core/event_plugin.h"

namespace shell::gtk {

namespace {

// Keyval names of the portable key names that are not a letter, digit or F-key.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> gdk_key_names{{
    {"Up", "Up"},
    {"Down", "Down"},
    {"Left", "Left"},
    {"Right", "Right"},
    {"Space", "space"},
    {"Tab", "Tab"},
    {"Enter", "Return"},
    {"Escape", "Escape"},
    {"Backspace", "BackSpace"},
    {"Delete", "Delete"},
    {"Insert", "Insert"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "Page_Up"},
    {"PageDown", "Page_Down"},
    {"Comma", "comma"},
    {"Period", "period"},
    {"Slash", "slash"},
    {"Semicolon", "semicolon"},
    {"Quote", "apostrophe"},
    {"BracketLeft", "bracketleft"},
    {"BracketRight", "bracketright"},
    {"Backslash", "backslash"},
    {"Minus", "minus"},
    {"Equal", "equal"},
    {"Backquote", "grave"},
}};

std::optional<std::string> gdk_key_name(const std::string& key) {
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0]))) {
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
  }
  if (key.size() >= 2 && key[0] == 'F' && std::isdigit(static_cast<unsigned char>(key[1]))) return key;
  for (auto [portable, gdk] : gdk_key_names) {
    if (portable == key) return std::string(gdk);
  }
  return std::nullopt;
}

std::string action_name(const std::string& id) { return "app." + id; }

// GMenu labels treat "_" as a mnemonic mark; menu texts are shown as written.
std::string label_text(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '_') out += '_';
    out += c;
  }
  return out;
}

// The accelerators taken away while the menu's keys are held, by action.
using HeldAccels = std::map<std::string, std::vector<std::string>>;
constexpr const char* held_accels_key = "shell-held-accels";

HeldAccels* held_accels(GtkApplication* app) {
  return static_cast<HeldAccels*>(g_object_get_data(G_OBJECT(app), held_accels_key));
}

void register_accels(GtkApplication* app, const std::string& detailed_action, const std::vector<std::string>& list) {
  std::vector<const char*> accels;
  for (const auto& accel : list) accels.push_back(accel.c_str());
  accels.push_back(nullptr);
  gtk_application_set_accels_for_action(app, detailed_action.c_str(), accels.data());
}

// GTK matches a shifted key by the character it types ("exclam" for
// Shift+1), while the menu names the key itself; with Shift on a key that is
// not a letter, the character the current keyboard types there is bound too.
std::optional<std::string> shifted_variant(const std::string& accel) {
  guint keyval = 0;
  GdkModifierType modifiers{};
  GdkDisplay* display = gdk_display_get_default();
  if (!display || !gtk_accelerator_parse(accel.c_str(), &keyval, &modifiers)) return std::nullopt;
  if (!(modifiers & GDK_SHIFT_MASK) || gdk_keyval_to_upper(keyval) != gdk_keyval_to_lower(keyval)) return std::nullopt;
  GdkKeymapKey* keys = nullptr;
  int n_keys = 0;
  std::optional<std::string> variant;
  if (gdk_display_map_keyval(display, keyval, &keys, &n_keys)) {
    for (int i = 0; i < n_keys && !variant; ++i) {
      if (keys[i].level != 0) continue;
      GdkKeymapKey* levels = nullptr;
      guint* keyvals = nullptr;
      int n_levels = 0;
      if (!gdk_display_map_keycode(display, keys[i].keycode, &levels, &keyvals, &n_levels)) continue;
      for (int j = 0; j < n_levels; ++j) {
        if (levels[j].group == keys[i].group && levels[j].level == 1 && keyvals[j] != keyval) {
          char* name = gtk_accelerator_name(keyvals[j], modifiers);
          variant = name;
          g_free(name);
          break;
        }
      }
      g_free(levels);
      g_free(keyvals);
    }
    g_free(keys);
  }
  return variant;
}

void set_accels(GtkApplication* app, const std::string& detailed_action, const std::optional<std::string>& text) {
  std::vector<std::string> list;
  if (text) {
    if (auto parsed = parse_accelerator(*text)) {
      if (auto accel = gtk_accelerator(*parsed)) {
        list.push_back(*accel);
        if (auto shifted = shifted_variant(*accel)) list.push_back(*shifted);
      }
    }
  }
  if (HeldAccels* held = held_accels(app)) {
    (*held)[detailed_action] = std::move(list);
    return;
  }
  register_accels(app, detailed_action, list);
}

struct ItemAction {
  shell::App* core;
  std::weak_ptr<MenuItem> item;
};

void on_item_activate(GSimpleAction*, GVariant*, gpointer data) {
  auto* binding = static_cast<ItemAction*>(data);
  auto item = binding->item.lock();
  if (!item) return;
  // A check item toggles on click, as native check items do; the page then
  // settles the marks with set_card_view.
  if (item->kind() == MenuItem::Kind::Check) item->set_checked(!item->checked());
  binding->core->on_menu_event(item->id());
}

void add_item_action(GtkApplication* app, shell::App& core, const std::shared_ptr<MenuItem>& item) {
  const std::string& id = item->id();
  if (!g_action_name_is_valid(id.c_str())) {
    g_warning("menu item id \"%s\" is no valid action name", id.c_str());
    return;
  }
  GObjectPtr<GSimpleAction> action(
      item->kind() == MenuItem::Kind::Check
          ? g_simple_action_new_stateful(id.c_str(), nullptr, g_variant_new_boolean(item->checked()))
          : g_simple_action_new(id.c_str(), nullptr));
  g_simple_action_set_enabled(action.get(), item->enabled());
  g_signal_connect_data(
      action.get(), "activate", G_CALLBACK(on_item_activate), new ItemAction{&core, item},
      [](gpointer data, GClosure*) { delete static_cast<ItemAction*>(data); }, GConnectFlags(0));
  g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(action.get()));
  set_accels(app, action_name(id), item->accelerator());

  // The application outlives the observer: it detaches it when it drops the bar.
  item->set_observer([action, app](const MenuItem& changed, MenuItem::Change change) {
    switch (change) {
      case MenuItem::Change::Enabled:
        g_simple_action_set_enabled(action.get(), changed.enabled());
        break;
      case MenuItem::Change::Checked:
        g_simple_action_set_state(action.get(), g_variant_new_boolean(changed.checked()));
        break;
      case MenuItem::Change::Accelerator:
        set_accels(app, action_name(changed.id()), changed.accelerator());
        break;
    }
  });
}

// Standard items: their action, label and accelerator here. Items whose
// accelerator the web view handles itself (the editing keys) only show it;
// registering it would take the key from the page.
struct StandardAction {
  StandardItem::Kind kind;
  const char* action;  // without "app."; nullptr: not available on this platform
  const char* label;
  const char* accel;
  bool accel_shown_only;
};

constexpr std::array<StandardAction, 15> standard_actions{{
    {StandardItem::Kind::About, "std.about", "About", nullptr, false},
    {StandardItem::Kind::Services, nullptr, nullptr, nullptr, false},
    {StandardItem::Kind::Hide, nullptr, nullptr, nullptr, false},
    {StandardItem::Kind::HideOthers, nullptr, nullptr, nullptr, false},
    {StandardItem::Kind::ShowAll, nullptr, nullptr, nullptr, false},
    {StandardItem::Kind::Quit, "std.quit", "Quit", "<Control>q", false},
    {StandardItem::Kind::Undo, "std.undo", "Undo", "<Control>z", true},
    {StandardItem::Kind::Redo, "std.redo", "Redo", "<Control><Shift>z", true},
    {StandardItem::Kind::Cut, "std.cut", "Cut", "<Control>x", true},
    {StandardItem::Kind::Copy, "std.copy", "Copy", "<Control>c", true},
    {StandardItem::Kind::Paste, "std.paste", "Paste", "<Control>v", true},
    {StandardItem::Kind::SelectAll, "std.select-all", "Select All", "<Control>a", true},
    {StandardItem::Kind::Fullscreen, "std.fullscreen", "Full Screen", "F11", false},
    {StandardItem::Kind::Minimize, "std.minimize", "Minimize", nullptr, false},
    {StandardItem::Kind::Zoom, "std.zoom", "Zoom", nullptr, false},
}};

const StandardAction* standard_action(StandardItem::Kind kind) {
  for (const auto& a : standard_actions) {
    if (a.kind == kind) return &a;
  }
  return nullptr;
}

GtkWindow* active_window(GtkApplication* app) { return gtk_application_get_active_window(app); }

// Sends an editing command to the focused web view or text widget.
void edit(GtkApplication* app, const char* webkit_command, const char* widget_action) {
  GtkWindow* window = active_window(app);
  if (!window) return;
  GtkWidget* focus = gtk_window_get_focus(window);
  if (!focus) return;
  if (GtkWidget* view = gtk_widget_get_ancestor(focus, WEBKIT_TYPE_WEB_VIEW)) {
    webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(view), webkit_command);
  } else {
    gtk_widget_activate_action(focus, widget_action, nullptr);
  }
}

struct StandardContext {
  shell::App* core;
  GtkApplication* app;
  StandardItem::Kind kind;
};

void on_standard_activate(GSimpleAction*, GVariant*, gpointer data) {
  auto* ctx = static_cast<StandardContext*>(data);
  GtkWindow* window = active_window(ctx->app);
  switch (ctx->kind) {
    case StandardItem::Kind::About: {
      const auto& config = ctx->core->context().config;
      gtk_show_about_dialog(window, "program-name", config.product_name.c_str(), "version", config.version.c_str(),
                            nullptr);
      break;
    }
    case StandardItem::Kind::Quit:
      quit_application(*ctx->core, ctx->app);
      break;
    case StandardItem::Kind::Undo:
      edit(ctx->app, WEBKIT_EDITING_COMMAND_UNDO, "text.undo");
      break;
    case StandardItem::Kind::Redo:
      edit(ctx->app, WEBKIT_EDITING_COMMAND_REDO, "text.redo");
      break;
    case StandardItem::Kind::Cut:
      edit(ctx->app, WEBKIT_EDITING_COMMAND_CUT, "clipboard.cut");
      break;
    case StandardItem::Kind::Copy:
      edit(ctx->app, WEBKIT_EDITING_COMMAND_COPY, "clipboard.copy");
      break;
    case StandardItem::Kind::Paste:
      edit(ctx->app, WEBKIT_EDITING_COMMAND_PASTE, "clipboard.paste");
      break;
    case StandardItem::Kind::SelectAll:
      edit(ctx->app, WEBKIT_EDITING_COMMAND_SELECT_ALL, "selection.select-all");
      break;
    case StandardItem::Kind::Fullscreen:
      if (!window) break;
      if (gtk_window_is_fullscreen(window)) gtk_window_unfullscreen(window);
      else gtk_window_fullscreen(window);
      break;
    case StandardItem::Kind::Minimize:
      if (window) gtk_window_minimize(window);
      break;
    case StandardItem::Kind::Zoom:
      if (!window) break;
      if (gtk_window_is_maximized(window)) gtk_window_unmaximize(window);
      else gtk_window_maximize(window);
      break;
    default:
      break;
  }
}

void add_standard_actions(GtkApplication* app, shell::App& core) {
  for (const auto& a : standard_actions) {
    if (!a.action) continue;
    GObjectPtr<GSimpleAction> action(g_simple_action_new(a.action, nullptr));
    g_signal_connect_data(
        action.get(), "activate", G_CALLBACK(on_standard_activate), new StandardContext{&core, app, a.kind},
        [](gpointer data, GClosure*) { delete static_cast<StandardContext*>(data); }, GConnectFlags(0));
    g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(action.get()));
    if (a.accel && !a.accel_shown_only) {
      const char* accels[] = {a.accel, nullptr};
      gtk_application_set_accels_for_action(app, action_name(a.action).c_str(), accels);
    }
  }
}

// GMenu has no separators: each run of entries between two separators
// becomes a section, and empty runs are dropped.
GObjectPtr<GMenu> build_menu(GtkApplication* app, shell::App& core, const Menu& menu) {
  GObjectPtr<GMenu> out(g_menu_new());
  GObjectPtr<GMenu> section(g_menu_new());
  auto close_section = [&] {
    if (g_menu_model_get_n_items(G_MENU_MODEL(section.get())) > 0) {
      g_menu_append_section(out.get(), nullptr, G_MENU_MODEL(section.get()));
    }
    section = GObjectPtr<GMenu>(g_menu_new());
  };
  for (const auto& entry : menu.entries()) {
    if (const auto* item = std::get_if<std::shared_ptr<MenuItem>>(&entry)) {
      add_item_action(app, core, *item);
      g_menu_append(section.get(), label_text((*item)->text()).c_str(), action_name((*item)->id()).c_str());
    } else if (const auto* sub = std::get_if<std::shared_ptr<Menu>>(&entry)) {
      GObjectPtr<GMenu> submenu = build_menu(app, core, **sub);
      g_menu_append_submenu(section.get(), label_text((*sub)->text()).c_str(), G_MENU_MODEL(submenu.get()));
    } else {
      const auto& standard = std::get<StandardItem>(entry);
      if (standard.kind == StandardItem::Kind::Separator) {
        close_section();
        continue;
      }
      const StandardAction* a = standard_action(standard.kind);
      if (!a || !a->action) continue;
      std::string label = label_text(standard.text.value_or(a->label));
      GObjectPtr<GMenuItem> menu_item(g_menu_item_new(label.c_str(), action_name(a->action).c_str()));
      if (a->accel) g_menu_item_set_attribute(menu_item.get(), "accel", "s", a->accel);
      g_menu_append_item(section.get(), menu_item.get());
    }
  }
  close_section();
  return out;
}

}  // namespace

// The main window's page is asked first, as its close button does: a page
// that guards unsaved work closes the window itself once the user lets it,
// and the program then ends, even with other windows still open. Without
// such a page the program ends at once.
void quit_application(shell::App& core, GtkApplication* app, std::optional<guint> answer_within_seconds) {
  shell::Window* main = core.window("main");
  if (!main || !shell::divert_close_request(core, *main)) {
    core.backend().quit();
    return;
  }
  if (answer_within_seconds) {
    static bool bounded = false;
    if (!bounded) {
      bounded = true;
      g_timeout_add_seconds(
          *answer_within_seconds,
          [](gpointer data) -> gboolean {
            static_cast<shell::App*>(data)->backend().quit();
            return G_SOURCE_REMOVE;
          },
          &core);
    }
  }
  static bool waiting = false;
  if (waiting) return;
  waiting = true;
  g_signal_connect(app, "window-removed", G_CALLBACK(+[](GtkApplication*, GtkWindow*, gpointer data) {
                     // The shell forgets a window as it is destroyed; look once that is done.
                     g_idle_add_once(
                         [](gpointer data) {
                           auto* core = static_cast<shell::App*>(data);
                           if (!core->window("main")) core->backend().quit();
                         },
                         data);
                   }),
                   &core);
}

void hold_accelerators(GtkApplication* app, bool held) {
  if (held == (held_accels(app) != nullptr)) return;
  if (!held) {
    // Taken off the application first, so the accelerators go back for real.
    std::unique_ptr<HeldAccels> kept(static_cast<HeldAccels*>(g_object_steal_data(G_OBJECT(app), held_accels_key)));
    for (const auto& [action, list] : *kept) register_accels(app, action, list);
    return;
  }
  auto kept = std::make_unique<HeldAccels>();
  char** actions = gtk_application_list_action_descriptions(app);
  for (char** action = actions; *action; ++action) {
    char** accels = gtk_application_get_accels_for_action(app, *action);
    std::vector<std::string> list;
    for (char** accel = accels; *accel; ++accel) list.emplace_back(*accel);
    g_strfreev(accels);
    if (list.empty()) continue;
    register_accels(app, *action, {});
    kept->emplace(*action, std::move(list));
  }
  g_strfreev(actions);
  g_object_set_data_full(G_OBJECT(app), held_accels_key, kept.release(),
                         [](gpointer data) { delete static_cast<HeldAccels*>(data); });
}

std::optional<std::string> gtk_accelerator(const Accelerator& accelerator) {
  auto key = gdk_key_name(accelerator.key);
  if (!key) return std::nullopt;
  std::string out;
  // "CmdOrCtrl" is Control here; "Cmd" names the Super key.
  if (accelerator.primary || accelerator.control) out += "<Control>";
  if (accelerator.super) out += "<Super>";
  if (accelerator.shift) out += "<Shift>";
  if (accelerator.alt) out += "<Alt>";
  return out + *key;
}

void install_menu_bar(GtkApplication* app, shell::App& core, std::shared_ptr<Menu> bar) {
  g_object_set_data(G_OBJECT(app), "shell-menu-bar", nullptr);  // a bar shown before lets go of its items
  add_standard_actions(app, core);
  GObjectPtr<GMenu> model(g_menu_new());
  for (const auto& entry : bar->entries()) {
    if (const auto* menu = std::get_if<std::shared_ptr<Menu>>(&entry)) {
      GObjectPtr<GMenu> submenu = build_menu(app, core, **menu);
      g_menu_append_submenu(model.get(), label_text((*menu)->text()).c_str(), G_MENU_MODEL(submenu.get()));
    }
  }
  gtk_application_set_menubar(app, G_MENU_MODEL(model.get()));
  // The actions only hold weak references to their items; the bar keeps
  // every item alive for as long as the application shows it. Items may
  // outlive the application in the program's lists, so they stop being
  // observed when it goes.
  g_object_set_data_full(G_OBJECT(app), "shell-menu-bar", new std::shared_ptr<Menu>(std::move(bar)),
                         [](gpointer data) {
                           auto* kept = static_cast<std::shared_ptr<Menu>*>(data);
                           for (const auto& item : (*kept)->items()) item->set_observer(nullptr);
                           delete kept;
                         });
  // A window picks up the application's menu bar when it is realized, or
  // when the setting that says whether the desktop shows menu bars changes.
  // The main window already exists here, so it is told to look again.
  for (GList* w = gtk_application_get_windows(app); w; w = w->next) {
    if (!GTK_IS_APPLICATION_WINDOW(w->data)) continue;
    gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(w->data), TRUE);
    if (gtk_widget_get_realized(GTK_WIDGET(w->data))) {
      g_object_notify(G_OBJECT(gtk_widget_get_settings(GTK_WIDGET(w->data))), "gtk-shell-shows-menubar");
    }
  }
}

}  // namespace shell::gtk
