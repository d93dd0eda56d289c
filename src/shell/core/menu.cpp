/*
 * Reads accelerator texts and holds the menu tree with its changeable items. A text is split at
 * each "+": the leading names set modifier flags and the last one is turned into a canonical key
 * name. Items accept only texts that this reader accepts, both when they are built and when they
 * are changed. A setter stores the new state first and then calls the item's observer, while a
 * menu gathers its items by walking its submenus recursively.
 */
#include "menu.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace shell {

namespace {

// The casts matter: `std::tolower` is undefined for a negative `char`, which a byte of a non-ASCII
// name can be.
bool iequals(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Named keys with the spellings read for them; the first is canonical.
struct KeyName {
  std::string_view canonical;
  std::array<std::string_view, 2> aliases;
};

// An alias slot left empty is skipped by the lookup in `canonical_key`.
constexpr std::array<KeyName, 26> named_keys{{
    {"Up", {"ArrowUp", {}}},
    {"Down", {"ArrowDown", {}}},
    {"Left", {"ArrowLeft", {}}},
    {"Right", {"ArrowRight", {}}},
    {"Space", {}},
    {"Tab", {}},
    {"Enter", {"Return", {}}},
    {"Escape", {"Esc", {}}},
    {"Backspace", {}},
    {"Delete", {"Del", {}}},
    {"Insert", {}},
    {"Home", {}},
    {"End", {}},
    {"PageUp", {}},
    {"PageDown", {}},
    {"Comma", {}},
    {"Period", {}},
    {"Slash", {}},
    {"Semicolon", {}},
    {"Quote", {}},
    {"BracketLeft", {}},
    {"BracketRight", {}},
    {"Backslash", {}},
    {"Minus", {}},
    {"Equal", {}},
    {"Backquote", {}},
}};

// `part` is not empty.
std::optional<std::string> canonical_key(std::string_view part) {
  // A single character must be a letter or a digit: "s" gives "S", while "," is refused because
  // punctuation goes by name, here "Comma".
  if (part.size() == 1) {
    unsigned char c = static_cast<unsigned char>(part[0]);
    if (std::isalpha(c)) return std::string(1, static_cast<char>(std::toupper(c)));
    if (std::isdigit(c)) return std::string(part);
    return std::nullopt;
  }
  for (const auto& key : named_keys) {
    if (iequals(part, key.canonical)) return std::string(key.canonical);
    for (auto alias : key.aliases) {
      if (!alias.empty() && iequals(part, alias)) return std::string(key.canonical);
    }
  }
  // Single characters have returned above, so `part[1]` exists and `std::stoi` gets one or two
  // digits. "f5" gives "F5"; "F05" fails on its leading zero and "F25" on the range below.
  if ((part[0] == 'F' || part[0] == 'f') && part.size() <= 3 &&
      std::all_of(part.begin() + 1, part.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
      part[1] != '0') {
    int n = std::stoi(std::string(part.substr(1)));
    if (n >= 1 && n <= 24) return "F" + std::to_string(n);
  }
  return std::nullopt;
}

// Letters, digits, the space bar and the punctuation keys.
bool types_character(std::string_view key) {
  // Expects a canonical name, in which a length of one can only be a letter or a digit.
  constexpr std::array<std::string_view, 12> typing_names{
      "Space", "Comma", "Period", "Slash", "Semicolon", "Quote",
      "BracketLeft", "BracketRight", "Backslash", "Minus", "Equal", "Backquote"};
  return key.size() == 1 || std::find(typing_names.begin(), typing_names.end(), key) != typing_names.end();
}

// Sets the modifier named by `part`; false when it names none.
bool set_modifier(Accelerator& acc, std::string_view part) {
  // The assignment is also the result, so a matched name sets its flag and returns true. Naming
  // the same modifier twice does no harm.
  if (iequals(part, "CmdOrCtrl") || iequals(part, "CommandOrControl")) return acc.primary = true;
  if (iequals(part, "Ctrl") || iequals(part, "Control")) return acc.control = true;
  if (iequals(part, "Cmd") || iequals(part, "Command") || iequals(part, "Super") || iequals(part, "Meta"))
    return acc.super = true;
  if (iequals(part, "Shift")) return acc.shift = true;
  if (iequals(part, "Alt") || iequals(part, "Option")) return acc.alt = true;
  return false;
}

}  // namespace

// Takes one name per turn from the front of the text. "cmdorctrl+shift+s" sets `primary`, then
// `shift`, and the remaining "s" becomes the key "S". Since the text is cut at each "+", that
// character cannot itself be the key: "Ctrl++" is refused for the empty name before its second
// "+".
AcceleratorReading read_accelerator(std::string_view text) {
  auto refuse = [](std::string why) { return AcceleratorReading{std::nullopt, std::move(why)}; };
  if (text.empty()) return refuse("it is empty");
  Accelerator acc;
  while (true) {
    auto plus = text.find('+');
    // Without a "+" left, `plus` is `npos` and `part` is the whole rest, which must be the key.
    std::string_view part = text.substr(0, plus);
    if (plus == std::string_view::npos) {
      if (part.empty()) return refuse("no key follows the last \"+\"");
      auto key = canonical_key(part);
      if (!key) return refuse("`" + std::string(part) + "` is no key");
      // A key that types a character, alone or with Shift, belongs to the web
      // view's focused field; a window accelerator on it would fire first.
      if (!acc.primary && !acc.control && !acc.super && !acc.alt && types_character(*key)) {
        return refuse("`" + *key + "` without Ctrl, Cmd or Alt is a key that text fields take");
      }
      acc.key = std::move(*key);
      return {acc, {}};
    }
    if (part.empty()) return refuse("an empty name stands before a \"+\"");
    if (!set_modifier(acc, part)) return refuse("`" + std::string(part) + "` is no modifier");
    text.remove_prefix(plus + 1);
  }
}

std::optional<Accelerator> parse_accelerator(std::string_view text) { return read_accelerator(text).accelerator; }

// The checked state is kept for a check item only; a normal item starts unchecked whatever is
// passed.
MenuItem::MenuItem(Kind kind, std::string id, std::string text, bool enabled, bool checked,
                   std::optional<std::string> accelerator)
    : kind_(kind),
      id_(std::move(id)),
      text_(std::move(text)),
      enabled_(enabled),
      checked_(kind == Kind::Check && checked) {
  // A stored setting may hold a text that is no accelerator; the item then
  // starts without one instead of failing to be created.
  if (accelerator && parse_accelerator(*accelerator)) accelerator_ = std::move(accelerator);
}

std::shared_ptr<MenuItem> MenuItem::normal(std::string id, std::string text, bool enabled,
                                           std::optional<std::string> accelerator) {
  return std::make_shared<MenuItem>(Kind::Normal, std::move(id), std::move(text), enabled, false,
                                    std::move(accelerator));
}

std::shared_ptr<MenuItem> MenuItem::check(std::string id, std::string text, bool enabled, bool checked,
                                          std::optional<std::string> accelerator) {
  return std::make_shared<MenuItem>(Kind::Check, std::move(id), std::move(text), enabled, checked,
                                    std::move(accelerator));
}

void MenuItem::set_enabled(bool enabled) {
  // An unchanged value ends here without a notice, so an observer that sets the same value again
  // does not start a loop.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  notify(Change::Enabled);
}

void MenuItem::set_checked(bool checked) {
  if (kind_ != Kind::Check || checked_ == checked) return;
  checked_ = checked;
  notify(Change::Checked);
}

// Validation comes before any change, so on an error the item and its observer are left untouched.
// Passing nothing skips validation and removes the accelerator.
std::optional<std::string> MenuItem::set_accelerator(std::optional<std::string> text) {
  if (text) {
    if (auto reading = read_accelerator(*text); !reading.accelerator) {
      return "invalid accelerator `" + *text + "`: " + reading.error;
    }
  }
  // The texts are compared, not their meaning: going from "Ctrl+A" to "Control+A" counts as a
  // change and is notified.
  if (accelerator_ == text) return std::nullopt;
  accelerator_ = std::move(text);
  notify(Change::Accelerator);
  return std::nullopt;
}

void MenuItem::notify(Change change) const {
  // Runs the observer synchronously, within the setter. An item without one is skipped, since
  // calling an empty `std::function` throws.
  if (observer_) observer_(*this, change);
}

Menu::Menu(std::string text, std::vector<MenuEntry> entries)
    : text_(std::move(text)), entries_(std::move(entries)) {}

std::shared_ptr<Menu> Menu::create(std::string text, std::vector<MenuEntry> entries) {
  return std::make_shared<Menu>(std::move(text), std::move(entries));
}

// Flattens the tree depth first: a submenu's items take the submenu's place among its neighbours.
// The handles are shared, so changing a returned item changes the one in the menu. Submenu
// pointers must not be null, and a menu must not contain itself.
std::vector<std::shared_ptr<MenuItem>> Menu::items() const {
  std::vector<std::shared_ptr<MenuItem>> out;
  for (const auto& entry : entries_) {
    if (auto* item = std::get_if<std::shared_ptr<MenuItem>>(&entry)) {
      out.push_back(*item);
    } else if (auto* sub = std::get_if<std::shared_ptr<Menu>>(&entry)) {
      auto inner = (*sub)->items();
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

// Walks as `items` does, but returns copies, separators included.
std::vector<StandardItem> Menu::standard_items() const {
  std::vector<StandardItem> out;
  for (const auto& entry : entries_) {
    if (auto* std_item = std::get_if<StandardItem>(&entry)) {
      out.push_back(*std_item);
    } else if (auto* sub = std::get_if<std::shared_ptr<Menu>>(&entry)) {
      auto inner = (*sub)->standard_items();
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

std::shared_ptr<MenuItem> Menu::find(std::string_view id) const {
  // Builds the flat list anew on each call. When two items share an id, the first in menu order is
  // returned.
  for (auto& item : items()) {
    if (item->id() == id) return item;
  }
  return nullptr;
}

}  // namespace shell
