#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace shell {

// An accelerator in the shell's portable syntax: modifiers and one key joined
// by "+", for example "CmdOrCtrl+Shift+S". Modifier and key names are matched
// without regard to case.
struct Accelerator {
  bool primary = false;  // "CmdOrCtrl": Command on macOS, Control elsewhere
  bool control = false;  // "Ctrl", "Control"
  bool super = false;    // "Cmd", "Command", "Super", "Meta"
  bool shift = false;    // "Shift"
  bool alt = false;      // "Alt", "Option"
  // Canonical key name: "A".."Z", "0".."9", "F1".."F24", "Up", "Down", "Left",
  // "Right", "Space", "Tab", "Enter", "Escape", "Backspace", "Delete",
  // "Insert", "Home", "End", "PageUp", "PageDown", "Comma", "Period", "Slash",
  // "Semicolon", "Quote", "BracketLeft", "BracketRight", "Backslash", "Minus",
  // "Equal", "Backquote". "ArrowUp" and the like read as "Up".
  std::string key;

  bool operator==(const Accelerator&) const = default;
};

// The accelerator a text names, or why it names none.
struct AcceleratorReading {
  std::optional<Accelerator> accelerator;
  std::string error;
};
AcceleratorReading read_accelerator(std::string_view text);

// Nothing when the text is not a valid accelerator.
std::optional<Accelerator> parse_accelerator(std::string_view text);

// A menu item with an id: a shared handle. The same object sits in the menu
// bar and in the program's lists, so a change made through a list reaches
// the native menu through the observer the backend attaches. Used on the
// event-loop thread only.
class MenuItem {
 public:
  enum class Kind { Normal, Check };
  enum class Change { Enabled, Checked, Accelerator };
  using Observer = std::function<void(const MenuItem&, Change)>;

  // An accelerator text that is not valid gives the item none.
  static std::shared_ptr<MenuItem> normal(std::string id, std::string text, bool enabled,
                                          std::optional<std::string> accelerator = std::nullopt);
  static std::shared_ptr<MenuItem> check(std::string id, std::string text, bool enabled, bool checked,
                                         std::optional<std::string> accelerator = std::nullopt);

  const std::string& id() const { return id_; }
  const std::string& text() const { return text_; }
  Kind kind() const { return kind_; }
  bool enabled() const { return enabled_; }
  bool checked() const { return checked_; }
  // The accelerator text as set; always a valid one, or none.
  const std::optional<std::string>& accelerator() const { return accelerator_; }

  void set_enabled(bool enabled);
  // Has no effect on a normal item.
  void set_checked(bool checked);
  // Sets the accelerator, or removes it with nothing. A text that is not a
  // valid accelerator is refused with an error and the item keeps its own.
  std::optional<std::string> set_accelerator(std::optional<std::string> text);

  // One observer per item; the backend that shows the item attaches it.
  void set_observer(Observer observer) { observer_ = std::move(observer); }

  MenuItem(Kind kind, std::string id, std::string text, bool enabled, bool checked,
           std::optional<std::string> accelerator);

 private:
  void notify(Change change) const;

  Kind kind_;
  std::string id_;
  std::string text_;
  bool enabled_;
  bool checked_;
  std::optional<std::string> accelerator_;
  Observer observer_;
};

// The platform's own items. They have no ids and act natively; their labels
// and accelerators are the platform's unless a text is given.
struct StandardItem {
  enum class Kind {
    Separator,
    About,
    Services,
    Hide,
    HideOthers,
    ShowAll,
    Quit,
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    SelectAll,
    Fullscreen,
    Minimize,
    Zoom,
  };
  Kind kind;
  std::optional<std::string> text;

  bool operator==(const StandardItem&) const = default;
};

inline StandardItem separator() { return {StandardItem::Kind::Separator, std::nullopt}; }
inline StandardItem standard(StandardItem::Kind kind, std::optional<std::string> text = std::nullopt) {
  return {kind, std::move(text)};
}

class Menu;
using MenuEntry = std::variant<std::shared_ptr<MenuItem>, std::shared_ptr<Menu>, StandardItem>;

// A submenu, or the menu bar (whose entries are the top-level menus and
// whose text is empty).
class Menu {
 public:
  Menu(std::string text, std::vector<MenuEntry> entries);
  static std::shared_ptr<Menu> create(std::string text, std::vector<MenuEntry> entries);

  const std::string& text() const { return text_; }
  const std::vector<MenuEntry>& entries() const { return entries_; }

  // Every item with an id, in menu order, submenus included.
  std::vector<std::shared_ptr<MenuItem>> items() const;
  // Every standard item, in menu order, submenus included.
  std::vector<StandardItem> standard_items() const;
  std::shared_ptr<MenuItem> find(std::string_view id) const;

 private:
  std::string text_;
  std::vector<MenuEntry> entries_;
};

}  // namespace shell
