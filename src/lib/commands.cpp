/*
 * Holds the menu bar as a table of data and the indexes over it. The builders each return a
 * changed copy, so that a table entry can chain them; make_layout assembles the menus from such
 * entries. The table is built once, on first use, and the flat list and the id lookup point into
 * it rather than copying commands. Each accessor calls the one it depends on, so they need no
 * set-up and may be called in any order.
 */
#include "lib/commands.h"

#include <map>

namespace quillarc {

// Sets event and detail together, so a later call replaces both, and leaving out the value clears
// an earlier detail. The views are stored without copying the text, which must outlive the
// command; the table passes string literals.
Command Command::sends(std::string_view name, std::optional<std::string_view> value) const {
  Command c = *this;
  c.event = name;
  c.detail = value;
  return c;
}

// Leaves `shortcut` null, which is how the menu maker knows to use this text and not look for a
// user setting.
Command Command::fixed(std::string_view text) const {
  Command c = *this;
  c.accelerator = text;
  return c;
}

// Binds the command to a settings field through a member pointer, so ids and field names may
// differ, as with "add-character" and add_char. Once a field is bound, the menu maker reads the
// accelerator from the loaded settings and not from default_text. Passing nullopt means the item
// is configurable but has no default.
Command Command::configurable(std::optional<std::string> ShortcutsConfig::*field,
                              std::optional<std::string_view> default_text) const {
  Command c = *this;
  c.shortcut = field;
  c.accelerator = default_text;
  return c;
}

// The menu maker puts every check item in the card-view list, so using this for an unrelated item
// would add it to that list too. In the table, card-full-stacked is the one entry that starts
// checked.
Command Command::check_item(bool initially_checked) const {
  Command c = *this;
  c.check = true;
  c.checked = initially_checked;
  return c;
}

// Belongs on items made with always(): one made with planner() starts disabled and could not be
// clicked to bring the user to the planner page.
Command Command::planner_first() const {
  Command c = *this;
  c.opens_planner_first = true;
  return c;
}

// Replaces the first mark and no more: "About {product}" with "Quillarc" gives "About Quillarc",
// while a second mark would stay as it is. Text without a mark comes back unchanged.
std::string with_product(std::string_view text, std::string_view product_name) {
  std::string out(text);
  constexpr std::string_view mark = "{product}";
  if (auto at = out.find(mark); at != std::string::npos) out.replace(at, mark.size(), product_name);
  return out;
}

namespace {

using C = ShortcutsConfig;
using shell::separator;
using shell::standard;
using Std = shell::StandardItem::Kind;

// An item whose event is named after its id unless told otherwise.
Command item(std::string_view id, std::string label, bool planner) {
  Command command;
  command.id = id;
  command.label = std::move(label);
  command.planner = planner;
  // Event and id view the same text. An entry without sends() or navigates() thus keeps its id as
  // event: "file-save" goes out as "vantry-file-save".
  command.event = id;
  return command;
}
Command planner(std::string_view id, std::string label) { return item(id, std::move(label), true); }
Command always(std::string_view id, std::string label) { return item(id, std::move(label), false); }
// Cuts the seven characters of "report-" off the id to make the detail, so "report-reader-debt"
// sends "open-reports" with "reader-debt". The prefix itself is not checked, and an id shorter
// than seven characters makes substr throw std::out_of_range.
Command report(std::string_view id, std::string label) {
  return planner(id, std::move(label)).sends("open-reports", id.substr(std::string_view("report-").size()));
}

// Submenus are built as locals ahead of the menu that holds them and then moved in, so those
// locals must not be used afterwards. Ids have to be unique across the whole bar, because
// find_command and the menu's own items are keyed by them.
std::vector<MenuLayout> make_layout() {
  // The product mark stays in the table and is filled in when the menu is made, so the table does
  // not depend on the configured name.
  MenuLayout app{"{product}",
                 {
                     standard(Std::About, "About {product}"),
                     separator(),
                     always("account-settings", "Account Settings").navigates("/account"),
                     always("sign-out", "Sign Out"),
                     separator(),
                     standard(Std::Services),
                     separator(),
                     standard(Std::Hide),
                     standard(Std::HideOthers),
                     standard(Std::ShowAll),
                     separator(),
                     standard(Std::Quit, "Quit {product}"),
                 }};

  MenuLayout templates{"Templates",
                       {
                           planner("tmpl-structures", "Story Structures"),
                           planner("tmpl-scene", "Stack Templates"),
                           planner("tmpl-tropes", "Story Tropes"),
                           separator(),
                           planner("tmpl-save", "Save Current Project as Template"),
                       }};

  MenuLayout examples{"Story Examples",
                      {
                          planner("demo-glass-key", "The Glass Key"),
                          planner("demo-1984", "1984"),
                          planner("demo-hamlet", "Hamlet"),
                          planner("demo-oz", "The Wizard of Oz"),
                      }};

  // New and Open stay enabled on other pages and lead to the planner first; the other commands
  // placed directly in this menu wait for the planner page. Some events differ from the id, for
  // example "file-story-bible" sends "file-bible", so renaming an id without a sends() also
  // renames its event.
  MenuLayout file{"File",
                  {
                      always("file-new", "New Project").fixed("CmdOrCtrl+N").planner_first(),
                      planner("file-close", "Close Project"),
                      separator(),
                      always("file-open", "Open…").fixed("CmdOrCtrl+O").planner_first(),
                      planner("file-import", "Import MultiMarkdown / OPML…"),
                      separator(),
                      planner("file-save", "Save").fixed("CmdOrCtrl+S"),
                      planner("file-save-as", "Save As…").fixed("CmdOrCtrl+Shift+S"),
                      planner("file-save-collab", "Save for Collaboration…"),
                      planner("file-merge", "Merge Story…"),
                      separator(),
                      planner("file-export", "Export…").configurable(&C::file_export, "CmdOrCtrl+E"),
                      planner("file-story-bible", "Story Bible…").sends("file-bible"),
                      separator(),
                      planner("file-tour", "Take a Tour").sends("tour"),
                      separator(),
                      std::move(templates),
                      std::move(examples),
                      separator(),
                      planner("file-snapshots", "Snapshots").sends("snapshots"),
                      planner("file-history", "History").sends("history"),
                      separator(),
                      planner("file-clear-track", "Clear Track").sends("clear-track"),
                      planner("file-clear-all", "Clear All").sends("clear-all"),
                  }};

  // The standard rows are not Commands: they carry no event from this table and do not appear in
  // all_commands(). Customizing shortcuts is the one command here.
  MenuLayout edit{"Edit",
                  {
                      standard(Std::Undo),
                      standard(Std::Redo),
                      separator(),
                      standard(Std::Cut),
                      standard(Std::Copy),
                      standard(Std::Paste),
                      separator(),
                      standard(Std::SelectAll),
                      separator(),
                      always("edit-shortcuts", "Customize Keyboard Shortcuts…"),
                  }};

  // Accelerators here combine CmdOrCtrl+Alt with a key. A new default should not repeat one used
  // elsewhere in the table; nothing in this code checks for clashes.
  MenuLayout add{
      "Add",
      {
          planner("add-beat-before", "Beat Card Before").configurable(&C::add_beat_before, "CmdOrCtrl+Alt+Left"),
          planner("add-beat-after", "Beat Card After").configurable(&C::add_beat_after, "CmdOrCtrl+Alt+Right"),
          planner("add-beat-to-stack", "Add to Stack").configurable(&C::add_beat_to_stack, "CmdOrCtrl+Alt+S"),
          separator(),
          planner("add-track", "Track").configurable(&C::add_track, "CmdOrCtrl+Alt+T"),
          // A new board is a new project: the same event as "New Project".
          always("add-board", "Board").configurable(&C::add_board, "CmdOrCtrl+Alt+B").sends("file-new").planner_first(),
          separator(),
          planner("add-character", "Character").configurable(&C::add_char, "CmdOrCtrl+Alt+C"),
          planner("add-location", "Location").configurable(&C::add_location, "CmdOrCtrl+Alt+L"),
          planner("add-pp", "Plant & Payoff").configurable(&C::add_pp, "CmdOrCtrl+Alt+P"),
          planner("add-sq", "Story Question").configurable(&C::add_sq, "CmdOrCtrl+Alt+Q"),
          planner("add-kn", "Story Knowledge").configurable(&C::add_kn, "CmdOrCtrl+Alt+K"),
      }};

  // The card-view events name size before spread.
  MenuLayout card_view{
      "Card View",
      {
          planner("view-compact", "Cycle Card Height")
              .configurable(&C::view_compact, "CmdOrCtrl+Shift+F")
              .sends("view-cycle-height"),
          separator(),
          planner("view-height-up", "Taller").configurable(&C::view_height_up, "CmdOrCtrl+Alt+Shift+Up"),
          planner("view-height-down", "Shorter").configurable(&C::view_height_down, "CmdOrCtrl+Alt+Shift+Down"),
          planner("view-spread-fan", "Fan Out").configurable(&C::view_spread_fan, "CmdOrCtrl+Alt+Shift+Right"),
          planner("view-spread-stack", "Stack").configurable(&C::view_spread_stack, "CmdOrCtrl+Alt+Shift+Left"),
          separator(),
          always("card-full-fanned", "Full · Fanned").check_item(false).sends("view-full-fanned"),
          always("card-full-stacked", "Full · Stacked").check_item(true).sends("view-full-stacked"),
          always("card-mini-fanned", "Mini · Fanned").check_item(false).sends("view-mini-fanned"),
          always("card-mini-stacked", "Mini · Stacked").check_item(false).sends("view-mini-stacked"),
          always("card-compact-fanned", "Compact · Fanned").check_item(false).sends("view-compact-fanned"),
          always("card-compact-stacked", "Compact · Stacked").check_item(false).sends("view-compact-stacked"),
      }};

  // Entries given nullopt, such as "view-sq" and "toggle-dark-mode", have no default key but still
  // join the configurable items, so the user can assign one. The Card View submenu is moved in at
  // its place between the separators.
  MenuLayout view{
      "View",
      {
          always("view-filter", "Filter Beats…").sends("filter-matrix"),
          separator(),
          planner("view-locations", "Locations").configurable(&C::view_locations, "CmdOrCtrl+Shift+L"),
          planner("view-sq", "Story Questions").configurable(&C::view_sq, std::nullopt),
          planner("view-kn", "Story Knowledge").configurable(&C::view_kn, "CmdOrCtrl+Shift+K"),
          planner("view-pp", "Plant & Payoff").configurable(&C::view_pp, "CmdOrCtrl+Shift+P"),
          planner("view-timeline", "Timeline").configurable(&C::view_timeline, "CmdOrCtrl+Shift+T"),
          planner("view-wc", "Word Count").configurable(&C::view_wc, "CmdOrCtrl+Shift+W"),
          planner("view-notes", "Notes").configurable(&C::view_notes, "CmdOrCtrl+Shift+N"),
          planner("view-pomodoro", "Pomodoro Timer").configurable(&C::view_pomodoro, "CmdOrCtrl+Shift+R"),
          separator(),
          planner("view-starter-beats", "Starter Beats").configurable(&C::view_starter, "CmdOrCtrl+Shift+B"),
          separator(),
          std::move(card_view),
          separator(),
          planner("view-waveform", "Waveform").configurable(&C::view_waveform, "CmdOrCtrl+Shift+E"),
          planner("view-dashboard", "Dashboard")
              .configurable(&C::view_dashboard, "CmdOrCtrl+D")
              .navigates("/planner/dashboard"),
          separator(),
          always("nav-favourites", "Favourites").navigates("/favourites"),
          separator(),
          always("toggle-dark-mode", "Toggle Dark Mode").configurable(&C::toggle_dark, std::nullopt),
          separator(),
          standard(Std::Fullscreen),
      }};

  // The "char-cmm-" entries send events without the "char-" part, whereas both profile entries
  // send their ids unchanged.
  MenuLayout characters{
      "Characters",
      {
          planner("char-profiles", "Profiles").configurable(&C::char_profiles, "CmdOrCtrl+Alt+Shift+C"),
          planner("char-profiles-full", "Profiles (Expanded)"),
          separator(),
          planner("char-cmm-matrix", "Conflicts & Connections")
              .configurable(&C::char_cmm_matrix, "CmdOrCtrl+Alt+Shift+M")
              .sends("cmm-matrix"),
          planner("char-cmm-perceptions", "Perceptions").sends("cmm-perceptions"),
          planner("char-cmm-tree", "Character Map")
              .configurable(&C::char_cmm_tree, "CmdOrCtrl+Alt+Shift+T")
              .sends("cmm-tree"),
      }};

  // These share the event "navigate" and differ in the route sent as detail. The route need not
  // resemble the id: "nav-index" goes to "/archive". They stay enabled on every page, since they
  // are made with always().
  MenuLayout navigate{
      "Navigate",
      {
          always("nav-planner", "Scene Planner").configurable(&C::nav_planner, "CmdOrCtrl+1").navigates("/planner"),
          always("nav-atlas", "Story Atlas").configurable(&C::nav_atlas, "CmdOrCtrl+2").navigates("/quillarc"),
          always("nav-clinic", "The Clinic").configurable(&C::nav_clinic, "CmdOrCtrl+3").navigates("/clinic"),
          always("nav-index", "Index").configurable(&C::nav_index, "CmdOrCtrl+4").navigates("/archive"),
      }};

  // No sends() here, so each entry's event is its id, for example "titles-upper".
  MenuLayout titles{"Clean Up Titles",
                    {
                        planner("titles-strip", "Strip Chapter Numbering"),
                        planner("titles-sentence", "Sentence case"),
                        planner("titles-title", "Title Case"),
                        planner("titles-upper", "UPPER CASE"),
                    }};

  MenuLayout tools{"Tools",
                   {
                       always("nav-constellations", "Constellations").navigates("/constellation"),
                       always("nav-names", "Character Names").navigates("/names"),
                       separator(),
                       std::move(titles),
                   }};

  // Entries go through report(), so one event serves the whole menu and the rest of the id tells
  // the web view which report is meant. Changing an id therefore changes the detail that is sent.
  MenuLayout reports{"Reports",
                     {
                         report("report-health", "Story Health"),
                         separator(),
                         report("report-experience", "Reader Experience"),
                         report("report-chars", "Character Presence"),
                         report("report-threads", "Plot Threads"),
                         separator(),
                         report("report-reader-debt", "Reader Debt"),
                         report("report-relationships", "Undramatised Relationships"),
                         report("report-gravity", "Character Gravity"),
                         report("report-structure", "Structure vs Template"),
                         report("report-craft", "Craft Deployment"),
                         report("report-sensory", "Sensory Signature"),
                         separator(),
                         report("report-chapters", "Chapters & Words"),
                         report("report-locations", "Location Usage"),
                         report("report-chronology", "Story Chronology"),
                         report("report-progress", "Draft Progress"),
                         separator(),
                         report("report-record", "Writing Record"),
                         report("report-dossier", "Development Dossier"),
                         report("report-diff", "Draft Comparison"),
                     }};

  // Holds standard items alone, so it adds nothing to the command list or the id lookup.
  MenuLayout window{"Window", {standard(Std::Minimize), standard(Std::Zoom)}};

  // The detail is spelled out because the ids are lower case: "lang-en-gb" sends "en-GB".
  MenuLayout language{"Set Language",
                      {
                          always("lang-en-gb", "English (UK)").sends("set-language", "en-GB"),
                          always("lang-en-us", "English (US)").sends("set-language", "en-US"),
                      }};

  // The mark works in item labels as well as in menu titles; the label becomes "Quillarc Help" for
  // that product name.
  MenuLayout help{"Help",
                  {
                      always("nav-help", "{product} Help").navigates("/help"),
                      planner("help-probe", "Probe Search")
                          .configurable(&C::help_probe, std::nullopt)
                          .sends("probe-search"),
                      separator(),
                      std::move(language),
                  }};

  // The order of this list is the order of the bar. It holds pointers because the elements of an
  // initializer list are const: listing the menus by value would copy each one in and again out,
  // while this moves them.
  std::vector<MenuLayout> bar;
  for (MenuLayout* menu : {&app, &file, &edit, &add, &view, &characters, &navigate, &tools, &reports, &window, &help}) {
    bar.push_back(std::move(*menu));
  }
  return bar;
}

// Walks depth first, so a submenu's commands land where the submenu sits: those of Card View come
// after "view-starter-beats" and before "view-waveform". The pointers lead into `menu.rows` and
// hold only while those vectors stay unchanged.
void collect(const MenuLayout& menu, std::vector<const Command*>& out) {
  for (const auto& row : menu.rows) {
    if (const auto* command = std::get_if<Command>(&row)) out.push_back(command);
    if (const auto* sub = std::get_if<MenuLayout>(&row)) collect(*sub, out);
  }
}

}  // namespace

const std::vector<MenuLayout>& menu_layout() {
  // Built on the first call and const from then on, living until the program ends. The command
  // pointers handed out below rely on this, so the table must not become changeable or be rebuilt.
  static const std::vector<MenuLayout> layout = make_layout();
  return layout;
}

const std::vector<const Command*>& all_commands() {
  // Owns the list but not the commands, which stay in the static table; callers must not delete
  // them.
  static const std::vector<const Command*> commands = [] {
    std::vector<const Command*> out;
    for (const auto& menu : menu_layout()) collect(menu, out);
    return out;
  }();
  return commands;
}

// Looks up by id, not by event: "add-board" finds the Board command, although its event is
// "file-new". An unknown id gives nullptr, which callers must check.
const Command* find_command(std::string_view id) {
  static const std::map<std::string_view, const Command*> by_id = [] {
    std::map<std::string_view, const Command*> out;
    // emplace keeps the first entry for a key, so a duplicate id would leave the later command out
    // of the lookup without any error, though still in all_commands().
    for (const Command* command : all_commands()) out.emplace(command->id, command);
    return out;
  }();
  auto it = by_id.find(id);
  return it == by_id.end() ? nullptr : it->second;
}

}  // namespace quillarc
