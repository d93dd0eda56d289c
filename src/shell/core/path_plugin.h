#pragma once

#include <memory>

#include "app.h"
#include "base_dirs.h"

namespace shell {

// The "path" commands: the named base directories and text operations on
// "/"-separated paths. Nothing here touches the file system.
std::unique_ptr<Plugin> make_path_plugin(BaseDirs dirs);

}  // namespace shell
