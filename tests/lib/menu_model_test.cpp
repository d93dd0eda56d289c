// The whole menu model as one text: every menu, item, separator and standard
// item in order, each item's state, kind and default accelerator, the event
// it sends with the planner page shown and not, and the shortcut fields with
// their menu ids. Compared with the model kept in golden/menu_model.txt, so a
// change to the command table that moves, renames or re-binds anything shows
// up as a line of difference.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lib/menu_bar.h"
#include "lib/menu_events.h"
#include "golden.h"

namespace {

using Std = shell::StandardItem::Kind;

std::string standard_name(Std kind) {
  switch (kind) {
    case Std::Separator: return "separator";
    case Std::About: return "about";
    case Std::Services: return "services";
    case Std::Hide: return "hide";
    case Std::HideOthers: return "hide-others";
    case Std::ShowAll: return "show-all";
    case Std::Quit: return "quit";
    case Std::Undo: return "undo";
    case Std::Redo: return "redo";
    case Std::Cut: return "cut";
    case Std::Copy: return "copy";
    case Std::Paste: return "paste";
    case Std::SelectAll: return "select-all";
    case Std::Fullscreen: return "fullscreen";
    case Std::Minimize: return "minimize";
    case Std::Zoom: return "zoom";
  }
  return "?";
}

std::string event_text(const std::optional<quillarc::MenuEvent>& event) {
  if (!event) return "-";
  return event->name + (event->detail ? "(" + *event->detail + ")" : "");
}

void describe(const shell::Menu& menu, int depth, std::ostream& out) {
  std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  for (const auto& entry : menu.entries()) {
    if (auto* sub = std::get_if<std::shared_ptr<shell::Menu>>(&entry)) {
      out << indent << "menu " << (*sub)->text() << "\n";
      describe(**sub, depth + 1, out);
    } else if (auto* item = std::get_if<std::shared_ptr<shell::MenuItem>>(&entry)) {
      const auto& i = **item;
      out << indent << (i.kind() == shell::MenuItem::Kind::Check ? (i.checked() ? "check[x] " : "check[ ] ") : "item ")
          << i.id() << " \"" << i.text() << "\" " << (i.enabled() ? "always" : "planner") << " accel="
          << i.accelerator().value_or("-") << " active=" << event_text(quillarc::menu_event_for(i.id(), true))
          << " inactive=" << event_text(quillarc::menu_event_for(i.id(), false)) << "\n";
    } else {
      const auto& s = std::get<shell::StandardItem>(entry);
      out << indent << standard_name(s.kind) << (s.text ? " \"" + *s.text + "\"" : "") << "\n";
    }
  }
}

std::string model_text() {
  auto menu = quillarc::make_app_menu(quillarc::ShortcutsConfig::defaults(), "Quillarc");
  std::ostringstream out;
  describe(*menu.bar, 0, out);
  out << "planner items:";
  for (const auto& item : menu.planner_items) out << " " << item->id();
  out << "\ncard view items:";
  for (const auto& item : menu.card_view_items) out << " " << item->id();
  out << "\nconfigurable items:";
  for (const auto& [id, item] : menu.configurable) out << " " << id;
  out << "\nshortcut fields:\n";
  for (const auto& field : quillarc::shortcut_fields) {
    out << "  " << field.key << " " << field.menu_id << " "
        << (field.default_accelerator ? std::string(*field.default_accelerator) : "-") << "\n";
  }
  return out.str();
}

TEST(MenuModel, IsTheOneKeptInTheGoldenFile) {
  expect_golden(std::filesystem::path(__FILE__).parent_path() / "golden/menu_model.txt", model_text());
}

}  // namespace
