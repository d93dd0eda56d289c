#pragma once

#include <set>
#include <string>

namespace shell {

// Which plugin commands the pages of one window may call. Commands are
// written "plugin|command". Only pages of the application's own scheme are
// covered; no remote origin is granted anything.
struct Capability {
  std::string window;
  std::set<std::string> commands;

  bool permits(const std::string& window_label, bool local_origin, const std::string& plugin,
               const std::string& command) const {
    return local_origin && window_label == window && commands.count(plugin + "|" + command) != 0;
  }
};

}  // namespace shell
