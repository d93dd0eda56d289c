#pragma once

#include <vector>

#include "shell/core/base_dirs.h"
#include "shell/core/capability.h"
#include "shell/core/fs_scope.h"

namespace quillarc {

// The plugin commands that the pages of the window "main" may call.
shell::Capability main_window_capability();

// What the file-system commands may touch: the local data directory, the
// user's folders and the home folder. The program's configuration and the
// desktop's user-dirs settings (which name the user's folders) may be read
// but are written only by their own commands. Nothing without a home folder.
std::vector<shell::ScopeEntry> file_scope(const shell::BaseDirs& dirs);

}  // namespace quillarc
