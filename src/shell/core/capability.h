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

  // The calling page is one the capability grants anything: a page of the
  // application in its window. Only such pages reach the program's own
  // commands too.
  bool covers(const std::string& window_label, bool local_origin) const {
    return local_origin && window_label == window;
  }

  bool permits(const std::string& window_label, bool local_origin, const std::string& plugin,
               const std::string& command) const {
    return covers(window_label, local_origin) && commands.count(plugin + "|" + command) != 0;
  }
};

}  // namespace shell
