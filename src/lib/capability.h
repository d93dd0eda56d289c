#pragma once

#include "shell/core/base_dirs.h"
#include "shell/core/capability.h"
#include "shell/core/fs_plugin.h"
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

// Files the user picked in a dialog stay reachable across runs while the
// interface's list of recent project files names them: their grants are kept
// in the configuration directory, trimmed to that list when the program
// starts and each time the interface rewrites the list. Gives `scope` the
// grants and answers the file commands' write, which follows the list.
// Without a home folder nothing is kept.
shell::WriteFile keep_file_grants(const shell::BaseDirs& dirs, shell::FsScope& scope,
                                  shell::WriteFile write = shell::atomic_write);

// The interface's list of recent project files, a working file in the local
// data directory.
constexpr const char* kRecentFilesList = "pv-recent-files-v1.json";
// The kept grants, in the configuration directory.
constexpr const char* kFileGrantsStore = "file-grants.json";

}  // namespace quillarc
