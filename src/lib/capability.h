#pragma once

#include "shell/core/base_dirs.h"
#include "shell/core/capability.h"
#include "shell/core/fs_scope.h"

namespace quillarc {

// The plugin commands that the pages of the window "main" may call.
shell::Capability main_window_capability();

// What the file-system commands may touch: the local data directory, the
// user's folders, the home folder and the program's configuration directory.
// The configuration and the desktop's user-dirs settings (which name the
// user's folders) are written only by their own commands, never by the page.
// Nothing without a home folder.
shell::FsScope file_scope(const shell::BaseDirs& dirs);

}  // namespace quillarc
