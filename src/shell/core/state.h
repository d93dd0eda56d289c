#pragma once

#include <any>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace shell {

// Managed state: one value per type, registered before the application runs
// and looked up by type by commands, the setup hook and event handlers.
class StateRegistry {
 public:
  template <typename T>
  void manage(std::shared_ptr<T> value) {
    auto [it, inserted] = states_.emplace(std::type_index(typeid(T)), std::move(value));
    if (!inserted) {
      // Registering a type twice is a programming error, not a run-time condition.
      std::fputs("state of this type is already managed\n", stderr);
      std::abort();
    }
  }

  template <typename T>
  T& get() const {
    auto it = states_.find(std::type_index(typeid(T)));
    if (it == states_.end()) {
      std::fputs("state requested that is not managed\n", stderr);
      std::abort();
    }
    return *std::any_cast<const std::shared_ptr<T>&>(it->second);
  }

  template <typename T>
  bool has() const {
    return states_.count(std::type_index(typeid(T))) != 0;
  }

 private:
  std::unordered_map<std::type_index, std::any> states_;
};

}  // namespace shell
