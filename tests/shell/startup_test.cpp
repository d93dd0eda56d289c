/*
 * Checks the order in which the program starts. The test hands quillarc::run a context factory,
 * which notes the name and stack size of the thread it runs on, and a backend that notes the
 * registered plugins and states when the event loop starts. A separate death test covers a factory
 * that throws.
 */
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <filesystem>

#include "fakes.h"
#include "lib/menu_state.h"
#include "lib/run.h"

namespace {

struct ContextThreadFacts {
  std::string name;
  size_t stack = 0;
};

shell::Context small_context() {
  shell::Context context;
  context.config.product_name = "Quillarc";
  context.config.identifier = "app.quillarc.test";
  context.config.windows.push_back({.label = "main", .url = "index.html", .title = "Quillarc"});
  return context;
}

// Records what the program registered when the event loop starts.
class StartupBackend : public FakeBackend {
 public:
  // Takes its notes before passing `on_ready` on, so they show what was registered before the loop
  // proper began.
  int run(shell::App& app, std::function<void()> on_ready) override {
    for (const auto& p : app.plugins()) plugins.push_back(p->name());
    has_states = app.states().has<quillarc::PlannerMenuState>() && app.states().has<quillarc::CardViewMenu>() &&
                 app.states().has<quillarc::ShortcutsState>();
    planner_active_at_start = app.states().get<quillarc::PlannerMenuState>().active.load();
    return FakeBackend::run(app, std::move(on_ready));
  }
  std::vector<std::string> plugins;
  // This and the next default are the opposite of what the test expects, so it fails if run() is
  // not reached.
  bool has_states = false;
  bool planner_active_at_start = true;
};

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder, which
    // serves as both XDG config and data home.
    home_ = std::filesystem::temp_directory_path() / ("quillarc-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home_);
    ::setenv("XDG_CONFIG_HOME", home_.c_str(), 1);
    ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove_all(home_); }
  std::filesystem::path home_;
};

TEST_F(Startup, BuildsTheContextOnItsOwnThreadThenOpensMainBeforeTheMenu) {
  StartupBackend backend;
  ContextThreadFacts facts;
  int code = quillarc::run(backend, [&] {
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    facts.name = name;
    pthread_attr_t attr;
    // Fills `attr` with the attributes of the running thread, which is why it has to be destroyed
    // afterwards.
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &facts.stack);
    pthread_attr_destroy(&attr);
    EXPECT_TRUE(backend.log.empty()) << "the event loop ran before the context was built";
    return small_context();
  });
  EXPECT_EQ(code, 0);
  // Linux keeps at most 15 characters of a thread name plus the terminating null, so a longer
  // constant is compared by its start.
  EXPECT_EQ(facts.name, std::string(quillarc::kContextThreadName).substr(0, 15));
  // A lower bound, since the system may grant more stack than was asked for.
  EXPECT_GE(facts.stack, quillarc::kContextThreadStack);

  EXPECT_TRUE(backend.has_states);
  EXPECT_FALSE(backend.planner_active_at_start);
  ASSERT_FALSE(backend.plugins.empty());
  EXPECT_EQ(backend.plugins.front(), "app");
  // The window exists before the setup hook installs the menu bar.
  EXPECT_EQ(backend.log, (std::vector<std::string>{"run", "window main", "menu"}));
}

TEST(StartupDeathTest, AFailedContextBuildEndsTheProcessWithCode101) {
  // Runs the child by executing the test binary afresh instead of carrying on from a bare fork,
  // which suits code that starts threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(quillarc::build_context_on_thread([]() -> shell::Context { throw std::runtime_error("broken"); }),
              ::testing::ExitedWithCode(101), "the generated Vantry `Context` panicked during creation\n");
}

}  // namespace
