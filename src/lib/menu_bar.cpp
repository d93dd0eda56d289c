/*
 * Turns the command table into live menu objects and installs them. MenuMaker walks the table
 * recursively and, as it creates items, also files them in the lists of AppMenu, so the bar and
 * the lists share the same objects. build_app_menu loads the user's shortcuts first, because the
 * items take their accelerators from them, then hands the lists to the managed states and sets the
 * bar.
 */
#include "lib/menu_bar.h"

#include "lib/app_dirs.h"
#include "lib/commands.h"
#include "lib/menu_events.h"

namespace quillarc {

namespace {

using shell::Menu;
using shell::MenuEntry;
using shell::MenuItem;

// Creates the menus of the command table and records the items in the lists
// they belong to. A configurable item takes the loaded record's accelerator.
class MenuMaker {
 public:
  // Keeps references to the settings and the output and a view of the name, so all three must
  // outlive the maker.
  MenuMaker(const ShortcutsConfig& config, std::string_view product_name, AppMenu& out)
      : config_(config), product_name_(product_name), out_(out) {}

  // Submenus are made before the items of the menu that holds them, the
  // later ones first, so the lists hold the items in that order of making.
  std::shared_ptr<Menu> make(const MenuLayout& layout) {
    // One slot for each row, so the second loop finds a submenu by its row index; slots of other
    // rows stay null.
    std::vector<std::shared_ptr<Menu>> submenus(layout.rows.size());
    // Tests before it decrements: three rows are visited as 2, 1, 0, and an empty menu ends at
    // once without the unsigned index wrapping into use.
    for (std::size_t i = layout.rows.size(); i-- > 0;) {
      if (const auto* sub = std::get_if<MenuLayout>(&layout.rows[i])) submenus[i] = make(*sub);
    }
    std::vector<MenuEntry> entries;
    for (std::size_t i = 0; i < layout.rows.size(); ++i) {
      const MenuRow& row = layout.rows[i];
      if (const auto* command = std::get_if<Command>(&row)) {
        entries.emplace_back(std::in_place_type<std::shared_ptr<MenuItem>>, item(*command));
      } else if (const auto* standard = std::get_if<shell::StandardItem>(&row)) {
        std::optional<std::string> text;
        if (standard->text) text = with_product(*standard->text, product_name_);
        entries.emplace_back(shell::standard(standard->kind, std::move(text)));
      } else {
        entries.emplace_back(std::in_place_type<std::shared_ptr<Menu>>, submenus[i]);
      }
    }
    return Menu::create(with_product(layout.title, product_name_), std::move(entries));
  }

 private:
  std::shared_ptr<MenuItem> item(const Command& command) {
    std::string id(command.id);
    std::string text = with_product(command.label, product_name_);
    std::optional<std::string> accelerator;
    // A configurable item whose setting is empty gets no accelerator; the table's default is not
    // used as a fallback here.
    if (command.shortcut) accelerator = config_.*command.shortcut;
    else if (command.accelerator) accelerator = std::string(*command.accelerator);
    auto item = command.check ? MenuItem::check(id, text, !command.planner, command.checked, accelerator)
                              : MenuItem::normal(id, text, !command.planner, accelerator);
    if (command.planner) out_.planner_items.push_back(item);
    if (command.check) out_.card_view_items.push_back(item);
    if (command.shortcut) out_.configurable.emplace(id, item);
    return item;
  }

  const ShortcutsConfig& config_;
  std::string_view product_name_;
  AppMenu& out_;
};

}  // namespace

AppMenu make_app_menu(const ShortcutsConfig& config, const std::string& product_name) {
  AppMenu out;
  MenuMaker maker(config, product_name, out);
  std::vector<MenuEntry> menus;
  for (const auto& layout : menu_layout()) {
    menus.emplace_back(std::in_place_type<std::shared_ptr<Menu>>, maker.make(layout));
  }
  // The root menu has no title of its own; its entries are the top-level menus.
  out.bar = Menu::create("", std::move(menus));
  return out;
}

std::optional<std::string> build_app_menu(shell::App& app) {
  const auto& config = app.context().config;
  auto& shortcuts = app.states().get<ShortcutsState>();
  LoadedShortcuts loaded = load_shortcuts(app_config_dir(config.identifier));
  shortcuts.path.set(loaded.path);
  shortcuts.config.set(loaded.config);

  AppMenu menu = make_app_menu(loaded.config, config.product_name);
  // The three lists are moved out, but `menu.bar` is left whole for the last step.
  app.states().get<PlannerMenuState>().items.set(std::move(menu.planner_items));
  app.states().get<CardViewMenu>().items.set(std::move(menu.card_view_items));
  shortcuts.menu_items.set(std::move(menu.configurable));

  // Comes last, so the states are filled before the handler can receive a click.
  app.set_menu(menu.bar, handle_menu_event);
  return std::nullopt;
}

}  // namespace quillarc
