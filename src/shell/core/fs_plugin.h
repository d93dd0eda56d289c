#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app.h"
#include "atomic_write.h"
#include "fs_scope.h"

namespace shell {

// Replaces a file's content whole; answers the error text on failure.
using WriteFile = std::function<std::optional<std::string>(const std::filesystem::path&, std::string_view)>;

// The "fs" commands. Every path is checked against the scope on the event
// loop after it has been resolved, and the command acts on the resolved path.
// The work runs on one file thread in the order the commands arrive, so
// writes to one path land in the order they were issued; each write is
// `write` (atomic, flushed to disk), and answered once it has returned.
// Answers come back through the platform's event loop.
std::unique_ptr<Plugin> make_fs_plugin(std::shared_ptr<FsScope> scope, WriteFile write = atomic_write);

// True when `text` is well-formed UTF-8 (what a text answer must be).
bool is_valid_utf8(std::string_view text);

}  // namespace shell
