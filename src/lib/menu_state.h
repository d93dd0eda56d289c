#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "lib/shortcuts.h"
#include "shell/core/menu.h"

namespace quillarc {

// One field of a managed state behind its own mutex. Callers take it, use it
// and release it; no code path holds two at once.
template <typename T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}

  // Runs `f` on the value with the lock held and answers what it answers.
  template <typename F>
  decltype(auto) with(F&& f) {
    std::lock_guard lock(mutex_);
    return std::forward<F>(f)(value_);
  }
  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

using MenuItemList = std::vector<std::shared_ptr<shell::MenuItem>>;
using MenuItemMap = std::map<std::string, std::shared_ptr<shell::MenuItem>, std::less<>>;

// The menu items that only make sense while the planner page is shown.
struct PlannerMenuState {
  Guarded<MenuItemList> items;  // the 73 planner items, filled by the setup hook
  // True while the planner page is shown. Relaxed: no other data depends on it.
  std::atomic<bool> active{false};
};

struct CardViewMenu {
  Guarded<MenuItemList> items;  // the six card-view check items, in menu order
};

struct ShortcutsState {
  Guarded<MenuItemMap> menu_items;  // the 36 configurable items by id
  Guarded<ShortcutsConfig> config{ShortcutsConfig::defaults()};  // the record in force
  Guarded<std::filesystem::path> path;  // the full path of `shortcuts.json`
};

}  // namespace quillarc
