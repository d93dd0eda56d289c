#include "lib/menu_bar.h"

#include "lib/app_dirs.h"
#include "lib/menu_events.h"

namespace quillarc {

namespace {

using shell::Menu;
using shell::MenuEntry;
using shell::MenuItem;
using shell::separator;
using shell::standard;
using Std = shell::StandardItem::Kind;

// Creates the items and records them in the lists they belong to. An item
// whose id is configurable takes the loaded record's accelerator.
class ItemMaker {
 public:
  ItemMaker(const ShortcutsConfig& config, AppMenu& out) : config_(config), out_(out) {}

  // Created disabled; enabled while the planner page is shown.
  MenuEntry planner(const char* id, std::string text, std::optional<std::string> fixed = std::nullopt) {
    return make(id, std::move(text), false, std::move(fixed));
  }
  MenuEntry always(const char* id, std::string text, std::optional<std::string> fixed = std::nullopt) {
    return make(id, std::move(text), true, std::move(fixed));
  }
  MenuEntry card_view(const char* id, std::string text, bool checked) {
    auto item = MenuItem::check(id, std::move(text), true, checked);
    out_.card_view_items.push_back(item);
    return item;
  }

 private:
  MenuEntry make(const char* id, std::string text, bool enabled, std::optional<std::string> fixed) {
    const ShortcutField* field = configurable_field(id);
    auto item = MenuItem::normal(id, std::move(text), enabled, field ? config_.*field->member : std::move(fixed));
    if (!enabled) out_.planner_items.push_back(item);
    if (field) out_.configurable.emplace(id, item);
    return item;
  }

  static const ShortcutField* configurable_field(std::string_view id) {
    for (const auto& field : shortcut_fields) {
      if (field.menu_id == id) return &field;
    }
    return nullptr;
  }

  const ShortcutsConfig& config_;
  AppMenu& out_;
};

}  // namespace

AppMenu make_app_menu(const ShortcutsConfig& config, const std::string& product_name) {
  AppMenu out;
  ItemMaker m(config, out);

  auto app_menu = Menu::create(product_name, {
      standard(Std::About, "About " + product_name),
      separator(),
      m.always("account-settings", "Account Settings"),
      m.always("sign-out", "Sign Out"),
      separator(),
      standard(Std::Services),
      separator(),
      standard(Std::Hide),
      standard(Std::HideOthers),
      standard(Std::ShowAll),
      separator(),
      standard(Std::Quit, "Quit " + product_name),
  });

  auto examples = Menu::create("Story Examples", {
      m.planner("demo-glass-key", "The Glass Key"),
      m.planner("demo-1984", "1984"),
      m.planner("demo-hamlet", "Hamlet"),
      m.planner("demo-oz", "The Wizard of Oz"),
  });

  auto templates = Menu::create("Templates", {
      m.planner("tmpl-structures", "Story Structures"),
      m.planner("tmpl-scene", "Stack Templates"),
      m.planner("tmpl-tropes", "Story Tropes"),
      separator(),
      m.planner("tmpl-save", "Save Current Project as Template"),
  });

  auto file = Menu::create("File", {
      m.always("file-new", "New Project", "CmdOrCtrl+N"),
      m.planner("file-close", "Close Project"),
      separator(),
      m.always("file-open", "Open…", "CmdOrCtrl+O"),
      m.planner("file-import", "Import MultiMarkdown / OPML…"),
      separator(),
      m.planner("file-save", "Save", "CmdOrCtrl+S"),
      m.planner("file-save-as", "Save As…", "CmdOrCtrl+Shift+S"),
      m.planner("file-save-collab", "Save for Collaboration…"),
      m.planner("file-merge", "Merge Story…"),
      separator(),
      m.planner("file-export", "Export…"),
      m.planner("file-story-bible", "Story Bible…"),
      separator(),
      m.planner("file-tour", "Take a Tour"),
      separator(),
      templates,
      examples,
      separator(),
      m.planner("file-snapshots", "Snapshots"),
      m.planner("file-history", "History"),
      separator(),
      m.planner("file-clear-track", "Clear Track"),
      m.planner("file-clear-all", "Clear All"),
  });

  auto edit = Menu::create("Edit", {
      standard(Std::Undo),
      standard(Std::Redo),
      separator(),
      standard(Std::Cut),
      standard(Std::Copy),
      standard(Std::Paste),
      separator(),
      standard(Std::SelectAll),
      separator(),
      m.always("edit-shortcuts", "Customize Keyboard Shortcuts…"),
  });

  auto add = Menu::create("Add", {
      m.planner("add-beat-before", "Beat Card Before"),
      m.planner("add-beat-after", "Beat Card After"),
      m.planner("add-beat-to-stack", "Add to Stack"),
      separator(),
      m.planner("add-track", "Track"),
      m.always("add-board", "Board"),
      separator(),
      m.planner("add-character", "Character"),
      m.planner("add-location", "Location"),
      m.planner("add-pp", "Plant & Payoff"),
      m.planner("add-sq", "Story Question"),
      m.planner("add-kn", "Story Knowledge"),
  });

  auto card_view = Menu::create("Card View", {
      m.planner("view-compact", "Cycle Card Height"),
      separator(),
      m.planner("view-height-up", "Taller"),
      m.planner("view-height-down", "Shorter"),
      m.planner("view-spread-fan", "Fan Out"),
      m.planner("view-spread-stack", "Stack"),
      separator(),
      m.card_view("card-full-fanned", "Full · Fanned", false),
      m.card_view("card-full-stacked", "Full · Stacked", true),
      m.card_view("card-mini-fanned", "Mini · Fanned", false),
      m.card_view("card-mini-stacked", "Mini · Stacked", false),
      m.card_view("card-compact-fanned", "Compact · Fanned", false),
      m.card_view("card-compact-stacked", "Compact · Stacked", false),
  });

  auto view = Menu::create("View", {
      m.always("view-filter", "Filter Beats…"),
      separator(),
      m.planner("view-locations", "Locations"),
      m.planner("view-sq", "Story Questions"),
      m.planner("view-kn", "Story Knowledge"),
      m.planner("view-pp", "Plant & Payoff"),
      m.planner("view-timeline", "Timeline"),
      m.planner("view-wc", "Word Count"),
      m.planner("view-notes", "Notes"),
      m.planner("view-pomodoro", "Pomodoro Timer"),
      separator(),
      m.planner("view-starter-beats", "Starter Beats"),
      separator(),
      card_view,
      separator(),
      m.planner("view-waveform", "Waveform"),
      m.planner("view-dashboard", "Dashboard"),
      separator(),
      m.always("nav-favourites", "Favourites"),
      separator(),
      m.always("toggle-dark-mode", "Toggle Dark Mode"),
      separator(),
      standard(Std::Fullscreen),
  });

  auto characters = Menu::create("Characters", {
      m.planner("char-profiles", "Profiles"),
      m.planner("char-profiles-full", "Profiles (Expanded)"),
      separator(),
      m.planner("char-cmm-matrix", "Conflicts & Connections"),
      m.planner("char-cmm-perceptions", "Perceptions"),
      m.planner("char-cmm-tree", "Character Map"),
  });

  auto navigate = Menu::create("Navigate", {
      m.always("nav-planner", "Scene Planner"),
      m.always("nav-atlas", "Story Atlas"),
      m.always("nav-clinic", "The Clinic"),
      m.always("nav-index", "Index"),
  });

  auto titles = Menu::create("Clean Up Titles", {
      m.planner("titles-strip", "Strip Chapter Numbering"),
      m.planner("titles-sentence", "Sentence case"),
      m.planner("titles-title", "Title Case"),
      m.planner("titles-upper", "UPPER CASE"),
  });

  auto tools = Menu::create("Tools", {
      m.always("nav-constellations", "Constellations"),
      m.always("nav-names", "Character Names"),
      separator(),
      titles,
  });

  auto reports = Menu::create("Reports", {
      m.planner("report-health", "Story Health"),
      separator(),
      m.planner("report-experience", "Reader Experience"),
      m.planner("report-chars", "Character Presence"),
      m.planner("report-threads", "Plot Threads"),
      separator(),
      m.planner("report-reader-debt", "Reader Debt"),
      m.planner("report-relationships", "Undramatised Relationships"),
      m.planner("report-gravity", "Character Gravity"),
      m.planner("report-structure", "Structure vs Template"),
      m.planner("report-craft", "Craft Deployment"),
      m.planner("report-sensory", "Sensory Signature"),
      separator(),
      m.planner("report-chapters", "Chapters & Words"),
      m.planner("report-locations", "Location Usage"),
      m.planner("report-chronology", "Story Chronology"),
      m.planner("report-progress", "Draft Progress"),
      separator(),
      m.planner("report-record", "Writing Record"),
      m.planner("report-dossier", "Development Dossier"),
      m.planner("report-diff", "Draft Comparison"),
  });

  auto window = Menu::create("Window", {standard(Std::Minimize), standard(Std::Zoom)});

  auto language = Menu::create("Set Language", {
      m.always("lang-en-gb", "English (UK)"),
      m.always("lang-en-us", "English (US)"),
  });

  auto help = Menu::create("Help", {
      m.always("nav-help", product_name + " Help"),
      m.planner("help-probe", "Probe Search"),
      separator(),
      language,
  });

  out.bar = Menu::create("", {app_menu, file, edit, add, view, characters, navigate, tools, reports, window, help});
  return out;
}

std::optional<std::string> build_app_menu(shell::App& app) {
  const auto& config = app.context().config;
  auto& shortcuts = app.states().get<ShortcutsState>();
  LoadedShortcuts loaded = load_shortcuts(app_config_dir(config.identifier));
  shortcuts.path.set(loaded.path);
  shortcuts.config.set(loaded.config);

  AppMenu menu = make_app_menu(loaded.config, config.product_name);
  app.states().get<PlannerMenuState>().items.set(std::move(menu.planner_items));
  app.states().get<CardViewMenu>().items.set(std::move(menu.card_view_items));
  shortcuts.menu_items.set(std::move(menu.configurable));

  app.set_menu(menu.bar, handle_menu_event);
  return std::nullopt;
}

}  // namespace quillarc
