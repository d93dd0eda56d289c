#pragma once

#include <memory>

#include "app.h"
#include "fs_scope.h"

namespace shell {

// The "dialog" commands: native open and save dialogs, whose picked paths
// join the file-system scope for the rest of the run, and message and
// confirmation dialogs. Its script puts those two in the place of the page's
// `window.alert` and `window.confirm`; the confirmation answers through a
// promise.
std::unique_ptr<Plugin> make_dialog_plugin(std::shared_ptr<FsScope> scope);

}  // namespace shell
