#pragma once

#include <memory>

#include "app.h"
#include "fs_scope.h"

namespace shell {

// The "opener" commands: an address within the URL scope opened in the
// default application, and an item within the file-system scope shown in the
// file manager. Its script hands link clicks meant for another window
// (target "_blank", or Control or Shift held) to `open_url` instead of the
// web view.
std::unique_ptr<Plugin> make_opener_plugin(std::shared_ptr<FsScope> scope);

}  // namespace shell
