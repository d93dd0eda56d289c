#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "shell/core/app.h"

namespace quillarc {

using ContextFactory = std::function<shell::Context()>;

// Process start: assembles the application on the given backend (managed
// states, the app commands, the shell plugins, the menu setup hook), builds
// the context on its own thread, then runs the event loop until the process
// ends. Returns the exit code.
struct RunOptions {
  // The dialogs' answers file of end-to-end tests (automation only).
  std::optional<std::filesystem::path> dialog_answers;
};

int run(shell::Backend& backend, const ContextFactory& build_context, const RunOptions& options = {});

// Runs `build` on a dedicated thread with an 8 MiB stack and waits for it.
// An exception escaping it ends the process with exit code 101.
shell::Context build_context_on_thread(const ContextFactory& build);

constexpr const char* kContextThreadName = "generated vantry context creation";
constexpr size_t kContextThreadStack = 8 * 1024 * 1024;

}  // namespace quillarc
