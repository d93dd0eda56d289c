#include "run.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app_commands.h"
#include "menu_bar.h"
#include "menu_state.h"

namespace quillarc {
namespace {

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
    std::fputs("the generated Vantry `Context` panicked during creation\n", stderr);
    std::fflush(stderr);
    std::_Exit(101);
  }
  return nullptr;
}

}  // namespace

shell::Context build_context_on_thread(const ContextFactory& build) {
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
  return std::move(*job.context);
}

int run(shell::Backend& backend, const ContextFactory& build_context) {
  shell::Builder builder;
  builder.manage(std::make_shared<PlannerMenuState>())
      .manage(std::make_shared<CardViewMenu>())
      .manage(std::make_shared<ShortcutsState>())
      .invoke_handler(dispatch_app_command);
  builder.setup(build_app_menu);
  shell::Context context = build_context_on_thread(build_context);
  std::unique_ptr<shell::App> app = builder.build(std::move(context), backend);
  return app->run();
}

}  // namespace quillarc
