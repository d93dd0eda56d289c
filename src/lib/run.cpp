/*
 * Puts the application together and runs it. The base directories are worked out once and feed the
 * file scope, the file grants and several plugins, and one scope object is shared by the opener,
 * dialog and file-system plugins. The context is created last before the build, on a thread that
 * hands its result back through a struct on the caller's stack. Control then stays in the event
 * loop until it yields the exit code.
 */
#include "run.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app_commands.h"
#include "app_dirs.h"
#include "capability.h"
#include "context.h"
#include "menu_bar.h"
#include "menu_state.h"
#include "shell/core/base_dirs.h"
#include "shell/core/deep_link_plugin.h"
#include "shell/core/dialog_plugin.h"
#include "shell/core/event_plugin.h"
#include "shell/core/fs_plugin.h"
#include "shell/core/opener_plugin.h"
#include "shell/core/path_plugin.h"
#include "shell/core/window_plugin.h"
#include "shell/core/window_state.h"

namespace quillarc {
namespace {

// Carries the factory into the thread and the finished context back out, as pthread_create passes
// a single pointer.
struct ContextJob {
  const ContextFactory* build;
  std::optional<shell::Context> context;
};

void* build_context_thread(void* p) {
  auto* job = static_cast<ContextJob*>(p);
  // Linux limits thread names to 15 bytes; the name is kept as far as it fits.
  std::string name = std::string(kContextThreadName).substr(0, 15);
  pthread_setname_np(pthread_self(), name.c_str());
  try {
    job->context = (*job->build)();
  } catch (...) {
    // An exception leaving a thread's start function would call std::terminate instead of ending
    // with code 101. _Exit skips destructors and exit handlers, so stderr is flushed by hand
    // first.
    std::fputs("the generated Vantry `Context` panicked during creation\n", stderr);
    std::fflush(stderr);
    std::_Exit(101);
  }
  return nullptr;
}

// The directories the path and file-system plugins name. Without a home
// folder nothing is in scope.
shell::BaseDirs base_dirs() {
  auto getenv = [](const char* name) { return std::getenv(name); };
  auto home = shell::home_dir(getenv);
  if (!home) return {};
  return shell::user_base_dirs(*home, app_local_data_dir(kIdentifier).value_or(*home),
                               app_config_dir(kIdentifier).value_or(*home), getenv);
}

}  // namespace

shell::Context build_context_on_thread(const ContextFactory& build) {
  // The thread writes into this local, which works because the join below comes before the return.
  ContextJob job{&build, std::nullopt};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kContextThreadStack);
  pthread_t thread;
  int rc = pthread_create(&thread, &attr, build_context_thread, &job);
  pthread_attr_destroy(&attr);
  if (rc != 0) {
    std::fputs("unable to create thread with 8MiB stack\n", stderr);
    std::abort();
  }
  pthread_join(thread, nullptr);
  // The optional is filled here: a thread whose factory threw has already ended the process.
  return std::move(*job.context);
}

int run(shell::Backend& backend, const ContextFactory& build_context, const RunOptions& options) {
  shell::Builder builder;
  builder.manage(std::make_shared<PlannerMenuState>())
      .manage(std::make_shared<CardViewMenu>())
      .manage(std::make_shared<ShortcutsState>())
      .invoke_handler(dispatch_app_command);
  shell::BaseDirs dirs = base_dirs();
  auto scope = std::make_shared<shell::FsScope>(file_scope(dirs));
  shell::WriteFile write = keep_file_grants(dirs, *scope);
  builder.plugin(shell::make_opener_plugin(scope))
      .plugin(shell::make_deep_link_plugin())
      .plugin(shell::make_window_state_plugin(dirs.app_config))
      .plugin(shell::make_dialog_plugin(scope, options.dialog_answers, {dirs.document, dirs.home}))
      .plugin(shell::make_fs_plugin(scope, std::move(write)))
      // The shell's own areas that the interface calls.
      .plugin(std::make_unique<shell::EventPlugin>())
      .plugin(shell::make_window_plugin())
      .plugin(shell::make_webview_plugin())
      .plugin(shell::make_path_plugin(dirs));
  // Just stored for now; App::run calls the hook after it has created the start windows.
  builder.setup(build_app_menu);
  shell::Context context = build_context_on_thread(build_context);
  std::unique_ptr<shell::App> app = builder.build(std::move(context), backend);
  return app->run();
}

}  // namespace quillarc
