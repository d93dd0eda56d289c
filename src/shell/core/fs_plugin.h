#pragma once

#include <memory>

#include "app.h"
#include "fs_scope.h"

namespace shell {

// The "fs" commands. Every path is checked against the scope after it has
// been resolved, and the command acts on the resolved path. Commands run on
// the event loop in the order they arrive, so writes to one path land in the
// order they were issued; each write is atomic.
std::unique_ptr<Plugin> make_fs_plugin(std::shared_ptr<FsScope> scope);

// True when `text` is well-formed UTF-8 (what a text answer must be).
bool is_valid_utf8(std::string_view text);

}  // namespace shell
