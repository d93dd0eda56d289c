#pragma once

#include <memory>

#include "app.h"

namespace shell {

// The shell's own "app" commands: name, version and identifier of the
// program, and the version of this shell.
std::unique_ptr<Plugin> make_app_plugin();

constexpr const char* kShellVersion = "1.0.0";

}  // namespace shell
