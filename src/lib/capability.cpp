#include "capability.h"

namespace quillarc {

shell::Capability main_window_capability() {
  shell::Capability capability;
  capability.window = "main";
  for (const char* command : {"version", "name", "vantry_version", "identifier", "bundle_type", "register_listener",
                              "remove_listener"})
    capability.commands.insert(std::string("app|") + command);
  return capability;
}

}  // namespace quillarc
