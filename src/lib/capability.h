#pragma once

#include "shell/core/capability.h"

namespace quillarc {

// The plugin commands that the pages of the window "main" may call.
shell::Capability main_window_capability();

}  // namespace quillarc
