#include "lib/app_commands.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <iterator>
#include <chrono>
#include <cmath>
#include <string_view>
#include <system_error>
#include <thread>

#include "lib/app_dirs.h"
#include "lib/menu_state.h"
#include "lib/shortcuts.h"
#include "shell/core/args.h"
#include "shell/core/platform.h"

extern char** environ;

namespace quillarc {

namespace {

using shell::Invocation;
using shell::Json;
using shell::Result;

// A whole number that fits 32 bits; nlohmann alone would wrap negatives and
// truncate fractions.
struct U32 {
  std::uint32_t value = 0;
};

void from_json(const Json& json, U32& out) {
  bool whole = json.is_number_unsigned() || (json.is_number_integer() && json.get<std::int64_t>() >= 0);
  if (!whole || json.get<std::uint64_t>() > UINT32_MAX) {
    throw std::invalid_argument("invalid value: " + shell::json_text(json) + ", expected u32");
  }
  out.value = json.get<std::uint32_t>();
}

void get_shortcuts(Invocation& inv) {
  auto& state = inv.app.states().get<ShortcutsState>();
  inv.reply(Result::ok(Json(state.config.get())));
}

void save_shortcuts(Invocation& inv) {
  auto config = shell::arg<ShortcutsConfig>(inv, "config");
  if (!config) return;
  auto& state = inv.app.states().get<ShortcutsState>();
  // The menu shows the new accelerators even if writing the file fails.
  state.menu_items.with([&](const MenuItemMap& items) { apply_shortcuts(items, *config); });
  std::filesystem::path path = state.path.get();
  if (auto error = write_shortcuts(path, *config)) {
    inv.reply(Result::error(*error));
    return;
  }
  state.config.set(*config);
  inv.reply(Result::ok());
}

void reset_shortcuts(Invocation& inv) {
  ShortcutsConfig defaults = ShortcutsConfig::defaults();
  auto& state = inv.app.states().get<ShortcutsState>();
  state.menu_items.with([&](const MenuItemMap& items) { apply_shortcuts(items, defaults); });
  std::filesystem::path path = state.path.get();
  std::error_code ec;
  std::filesystem::remove(path, ec);  // no file, or a failed deletion: nothing to report
  state.config.set(defaults);
  inv.reply(Result::ok(Json(defaults)));
}

// While the shortcuts editor records a combination, the menu lets every key through to the page.
void hold_menu_shortcuts(Invocation& inv) {
  auto held = shell::arg<bool>(inv, "held");
  if (!held) return;
  inv.app.backend().hold_menu_keys(*held);
  inv.reply(Result::ok());
}

void set_card_view(Invocation& inv) {
  auto active = shell::arg<std::string>(inv, "active");
  if (!active) return;
  inv.app.states().get<CardViewMenu>().items.with([&](const MenuItemList& items) {
    for (const auto& item : items) item->set_checked(item->id() == *active);
  });
  inv.reply(Result::ok());
}

void set_planner_menu_active(Invocation& inv) {
  auto active = shell::arg<bool>(inv, "active");
  if (!active) return;
  auto& state = inv.app.states().get<PlannerMenuState>();
  // Stored before the list is locked, so the next menu click sees it at once.
  state.active.store(*active, std::memory_order_relaxed);
  state.items.with([&](const MenuItemList& items) {
    for (const auto& item : items) item->set_enabled(*active);
  });
  inv.reply(Result::ok());
}

// How long an opener that has not ended is taken to be showing the file. The
// desktop's opener usually hands the file to the default application and ends
// at once; on some desktops it runs that application itself until it closes.
constexpr auto kOpenerGrace = std::chrono::seconds(5);

struct OpenerEnd {
  std::mutex mutex;
  std::condition_variable ended;
  std::optional<int> status;
};

// Starts the desktop's opener on the file. `done` is called once, on another
// thread: with the error text when the opener ended unsuccessfully within the
// grace (nothing could show the file), otherwise with nothing. The child is
// reaped whenever it ends, so that no zombie is left. Answers the error text
// when the opener cannot be started, and then `done` is never called.
std::optional<std::string> start_opener(const std::filesystem::path& file,
                                        std::function<void(std::optional<std::string>)> done) {
  std::string program = "xdg-open";
  std::string argument = file.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) return std::system_category().message(error);
  auto end = std::make_shared<OpenerEnd>();
  std::thread([pid, end] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    {
      std::lock_guard lock(end->mutex);
      end->status = status;
    }
    end->ended.notify_all();
  }).detach();
  std::thread([end, done = std::move(done)] {
    std::unique_lock lock(end->mutex);
    std::optional<std::string> failure;
    if (end->ended.wait_for(lock, kOpenerGrace, [&] { return end->status.has_value(); })) {
      int status = *end->status;
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
        failure = "no application could open the file (the opener ended with status " +
                  std::to_string(WEXITSTATUS(status)) + ")";
      } else if (WIFSIGNALED(status)) {
        failure = "no application could open the file (the opener was stopped by signal " +
                  std::to_string(WTERMSIG(status)) + ")";
      }
    }
    lock.unlock();
    done(std::move(failure));
  }).detach();
  return std::nullopt;
}

void open_file_with_default_app(Invocation& inv) {
  auto path = shell::arg<std::string>(inv, "path");
  if (!path) return;
  OpenablePath openable = openable_path(*path, app_local_data_dir(inv.app.context().config.identifier));
  if (!openable.path) {
    inv.reply(Result::error(openable.error));
    return;
  }
  auto* loop = shell::facility<shell::EventLoop>(inv.app);
  if (!loop) {
    inv.reply(Result::error("the platform has no event loop to answer from"));
    return;
  }
  // Answered once the opener has shown the file or failed to, on the event loop.
  auto answer = [reply = inv.reply, loop](std::optional<std::string> failure) {
    loop->post([reply, failure = std::move(failure)] { reply(failure ? Result::error(*failure) : Result::ok()); });
  };
  if (auto error = start_opener(*openable.path, std::move(answer))) inv.reply(Result::error(*error));
}

void enforce_min_width_command(Invocation& inv) {
  auto width = shell::arg<U32>(inv, "width");
  if (!width) return;
  enforce_min_width(inv.window, width->value);
  inv.reply(Result::ok());
}

bool is_inside(const std::filesystem::path& file, const std::filesystem::path& dir) {
  auto [dir_end, file_at] = std::mismatch(dir.begin(), dir.end(), file.begin(), file.end());
  return dir_end == dir.end() && file_at != file.end();
}

// The kinds of document the program writes for the user to open. Handed a
// launcher or a program, the desktop's opener may start it, so nothing else
// is handed over.
constexpr std::string_view kDocumentExtensions[] = {".docx", ".epub", ".pdf", ".html", ".md",
                                                    ".txt",  ".opml", ".svg", ".png",  ".csv"};

bool is_document(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(std::begin(kDocumentExtensions), std::end(kDocumentExtensions), extension) !=
         std::end(kDocumentExtensions);
}

std::string document_extensions() {
  std::string list;
  for (auto extension : kDocumentExtensions) list += (list.empty() ? "" : ", ") + std::string(extension);
  return list;
}

}  // namespace

void enforce_min_width(shell::Window& window, std::uint32_t width) {
  constexpr int min_height = 600;
  const int target = static_cast<int>(std::min<std::uint32_t>(width, INT_MAX));
  (void)window.set_min_size({target, min_height});
  auto outer = window.outer_size();
  auto scale = window.scale_factor();
  if (!outer || !scale || !(*scale > 0)) return;
  if (static_cast<long long>(std::trunc(outer->width / *scale)) >= target) return;
  int height = std::max(static_cast<int>(std::trunc(outer->height / *scale)), min_height);
  (void)window.set_size({target, height});
}

OpenablePath openable_path(const std::string& path, const std::optional<std::filesystem::path>& data_dir) {
  auto refuse = [&](const std::string& why) {
    return OpenablePath{std::nullopt, "refused to open `" + path + "`: " + why};
  };
  std::filesystem::path requested(path);
  if (!requested.is_absolute()) return refuse("not an absolute path");
  if (!data_dir) return refuse("the application's data directory is unknown");
  std::error_code ec;
  // Symbolic links are resolved first, so a link inside the directory that
  // points elsewhere is refused too.
  std::filesystem::path resolved = std::filesystem::canonical(requested, ec);
  if (ec) return refuse(ec.message());
  std::filesystem::path dir = std::filesystem::canonical(*data_dir, ec);
  if (ec || !is_inside(resolved, dir)) return refuse("not a file in the application's data directory");
  auto status = std::filesystem::status(resolved, ec);
  if (ec || status.type() != std::filesystem::file_type::regular) return refuse("not a regular file");
  if (!is_document(resolved)) {
    return refuse("not a document of the kinds the program writes (" + document_extensions() + ")");
  }
  using perms = std::filesystem::perms;
  if ((status.permissions() & (perms::owner_exec | perms::group_exec | perms::others_exec)) != perms::none) {
    return refuse("an executable file");
  }
  return OpenablePath{resolved, {}};
}

bool dispatch_app_command(shell::Invocation& inv) {
  static const std::map<std::string, void (*)(Invocation&), std::less<>> commands{
      {"get_shortcuts", get_shortcuts},
      {"save_shortcuts", save_shortcuts},
      {"reset_shortcuts", reset_shortcuts},
      {"hold_menu_shortcuts", hold_menu_shortcuts},
      {"enforce_min_width", enforce_min_width_command},
      {"set_card_view", set_card_view},
      {"set_planner_menu_active", set_planner_menu_active},
      {"open_file_with_default_app", open_file_with_default_app},
  };
  auto it = commands.find(inv.command);
  if (it == commands.end()) return false;
  it->second(inv);
  return true;
}

}  // namespace quillarc
