#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app.h"
#include "fs_scope.h"

namespace shell {

// The "dialog" commands: native open and save dialogs, whose picked paths
// join the file-system scope for the rest of the run, and message and
// confirmation dialogs. Its script puts those two in the place of the page's
// `window.alert` and `window.confirm`; the confirmation answers through a
// promise.
//
// An open or save dialog whose default path names no folder starts in the
// folder of the last path picked in this run, or else in the first of
// `start_folders` that exists (the user's Documents folder, then the home
// folder), never in the program's working directory; a save dialog suggests
// the default path's file name there.
//
// For end-to-end tests the program can be given a file of answers (only
// under automation): each open or save dialog then takes the file's first
// line as the chosen path, an empty line as a cancel, and the rest of the
// file is kept for the next one. With the file missing or used up the real
// dialog shows.
// What a pick is refused with, followed by the path with U+FFFD in place of
// its stray bytes, when its name is not UTF-8 (made on a system with another
// encoding). The page holds paths as text and could name such a file only
// by another name: opened, that names no file; saved, another file.
inline constexpr const char* kPickedNameNotUtf8 = "the chosen name is not UTF-8 text: ";

std::unique_ptr<Plugin> make_dialog_plugin(std::shared_ptr<FsScope> scope,
                                           std::optional<std::filesystem::path> test_answers = std::nullopt,
                                           std::vector<std::filesystem::path> start_folders = {});

}  // namespace shell
