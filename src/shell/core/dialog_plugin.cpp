/*
 * Shows the open, save, message and confirm dialogs for the pages and sends the outcome back as
 * the reply to the call. handle picks the method, the method reads its arguments, and the
 * platform's Dialogs gets a callback that replies with the user's answer. For open and save that
 * callback also admits the picked paths to the shared file-system scope and remembers their folder
 * for the next dialog. An injected script routes the page's alert and confirm through the same
 * commands. A file of prepared answers can stand in for the open and save dialogs.
 */
#include "dialog_plugin.h"

#include <fstream>
#include <sstream>

#include "args.h"
#include "platform.h"
#include "utf8.h"

namespace shell {
namespace {

// Runs before the page's own scripts. Where the shell refuses the call (a
// window without the capability) the web view's own dialog is shown instead.
constexpr const char* kDialogScript = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.quillarc;
  if (!handler) return;
  const nativeAlert = window.alert.bind(window);
  const nativeConfirm = window.confirm.bind(window);
  const text = (message) => (message === undefined ? "" : String(message));
  window.alert = (message) => {
    handler.postMessage({ cmd: "plugin:dialog|message", args: { message: text(message) } })
      .catch(() => nativeAlert(text(message)));
  };
  window.confirm = (message) =>
    handler.postMessage({ cmd: "plugin:dialog|confirm", args: { message: text(message) } })
      .then((answer) => answer === true, () => nativeConfirm(text(message)));
})();)JS";

struct ArgError {
  std::string arg;
  std::string why;
};

// Filters are appended as they are read, so after an error the list may be partly filled;
// read_common then refuses the call and the options are dropped. Absent or null filters are no
// error.
std::optional<ArgError> read_filters(const Json& args, std::vector<FileFilter>& filters) {
  if (!args.contains("filters") || args["filters"].is_null()) return std::nullopt;
  const Json& list = args["filters"];
  ArgError bad{"filters", "expected a list of {name, extensions}"};
  if (!list.is_array()) return bad;
  for (const Json& f : list) {
    if (!f.is_object() || !f.value("name", Json()).is_string() || !f.value("extensions", Json()).is_array()) return bad;
    FileFilter filter{f["name"].get<std::string>(), {}};
    for (const Json& e : f["extensions"]) {
      if (!e.is_string()) return bad;
      std::string ext = e.get<std::string>();
      // ".txt" and "txt" both become "txt"; only one dot is removed.
      if (!ext.empty() && ext.front() == '.') ext.erase(ext.begin());
      filter.extensions.push_back(ext);
    }
    filters.push_back(std::move(filter));
  }
  return std::nullopt;
}

using Answer = std::optional<std::string>;

// The next line of the answers file: a path, or nullopt for an empty line
// (a cancel); no answer at all when the file is missing or used up.
std::optional<Answer> take_test_answer(const std::filesystem::path& file) {
  // With the lines "/a", an empty one and "/b", three calls give "/a", a cancel and "/b"; the
  // fourth finds the file empty and gives no answer, so the real dialog opens.
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string first;
  if (!std::getline(in, first)) return std::nullopt;
  std::stringstream rest;
  rest << in.rdbuf();
  in.close();
  // The remaining lines must be read before this truncates the file; writing them back without the
  // first is what uses that answer up.
  std::ofstream(file, std::ios::trunc) << rest.str();
  if (first.empty()) return Answer{};
  return Answer{first};
}

class DialogPlugin : public Plugin {
 public:
  // last_folder_ starts as an empty path, not a null pointer, so in_start_folder can read it
  // before anything was picked.
  DialogPlugin(std::shared_ptr<FsScope> scope, std::optional<std::filesystem::path> test_answers,
               std::vector<std::filesystem::path> start_folders)
      : scope_(std::move(scope)),
        test_answers_(std::move(test_answers)),
        start_folders_(std::move(start_folders)),
        last_folder_(std::make_shared<std::filesystem::path>()) {}
  std::string name() const override { return "dialog"; }
  std::vector<std::string> init_scripts() const override { return {kDialogScript}; }

  bool handle(Invocation& inv) override {
    // Unknown commands are turned down before the platform is asked, so they give false and not
    // the missing-dialogs error.
    if (inv.command != "open" && inv.command != "save" && inv.command != "message" && inv.command != "confirm") {
      return false;
    }
    Dialogs* dialogs = facility<Dialogs>(inv.app);
    if (!dialogs) {
      inv.reply(Result::error("dialogs are not available on this platform"));
      return true;
    }
    if (inv.command == "open") open(inv, *dialogs);
    else if (inv.command == "save") save(inv, *dialogs);
    else if (inv.command == "message") message(inv, *dialogs);
    else confirm(inv, *dialogs);
    return true;
  }

 private:
  void open(Invocation& inv, Dialogs& dialogs) {
    OpenDialogOptions o;
    // A false or empty result means the helper has already sent the error, so the method just
    // returns; replying here would answer the call twice.
    if (!read_common(inv, o.title, o.default_path, o.filters)) return;
    auto multiple = arg_or<bool>(inv, "multiple", false);
    if (!multiple) return;
    auto directory = arg_or<bool>(inv, "directory", false);
    if (!directory) return;
    o.multiple = *multiple;
    o.directory = *directory;
    o.default_path = in_start_folder(o.default_path);
    // The callback may run after this method has returned, so it holds its own copies of the reply
    // and the shared pointers and does not touch inv or this.
    auto answer = [scope = scope_, reply = inv.reply, many = o.multiple, files = !o.directory,
                   last = last_folder_](std::optional<std::vector<std::string>> paths) {
      if (!paths || paths->empty()) return reply(Result::ok());
      // All names are checked before the first is allowed, so one bad name leaves the scope
      // unchanged.
      for (const auto& p : *paths) {
        if (!is_valid_utf8(p)) return reply(Result::error(kPickedNameNotUtf8 + utf8_replaced(p)));
      }
      for (const auto& p : *paths) scope->allow(p, files);
      *last = std::filesystem::path(paths->front()).parent_path();
      // With multiple set the page gets a list even for one pick, otherwise a plain string.
      reply(Result::ok(many ? Json(*paths) : Json(paths->front())));
    };
    // A prepared answer runs through the same callback, so it meets the same name check and scope
    // change as a real pick.
    if (auto given = test_answer()) {
      return answer(*given ? std::optional<std::vector<std::string>>{{**given}} : std::nullopt);
    }
    dialogs.open(inv.window, o, answer);
  }

  void save(Invocation& inv, Dialogs& dialogs) {
    SaveDialogOptions o;
    if (!read_common(inv, o.title, o.default_path, o.filters)) return;
    o.default_path = in_start_folder(o.default_path);
    auto answer = [scope = scope_, reply = inv.reply, last = last_folder_](std::optional<std::string> path) {
      if (!path) return reply(Result::ok());
      if (!is_valid_utf8(*path)) return reply(Result::error(kPickedNameNotUtf8 + utf8_replaced(*path)));
      // The path joins the scope before the reply goes out, so the page does not learn of it too
      // early to use it.
      scope->allow(*path, true);
      *last = std::filesystem::path(*path).parent_path();
      reply(Result::ok(*path));
    };
    if (auto given = test_answer()) return answer(*given);
    dialogs.save(inv.window, o, answer);
  }

  // A default path that names no folder is placed in the folder to start in.
  std::string in_start_folder(const std::string& default_path) const {
    // An absolute path is kept. Otherwise the last picked folder is tried first, then the start
    // folders in order, and only the file name is kept: "sub/a.txt" with "/home/u/Documents" gives
    // "/home/u/Documents/a.txt". If none of the folders exists, the path comes back unchanged.
    std::filesystem::path given(default_path);
    if (given.is_absolute()) return default_path;
    std::error_code ec;
    std::vector<std::filesystem::path> folders{*last_folder_};
    folders.insert(folders.end(), start_folders_.begin(), start_folders_.end());
    for (const auto& folder : folders) {
      if (folder.is_absolute() && std::filesystem::is_directory(folder, ec)) {
        return (given.empty() ? folder : folder / given.filename()).string();
      }
    }
    return default_path;
  }

  std::optional<Answer> test_answer() const {
    if (!test_answers_) return std::nullopt;
    return take_test_answer(*test_answers_);
  }

  static void message(Invocation& inv, Dialogs& dialogs) {
    MessageOptions o;
    auto text = arg<std::string>(inv, "message");
    if (!text) return;
    auto title = arg_or<std::string>(inv, "title", "");
    if (!title) return;
    // An absent kind means info, but an unknown word is refused and not shown as info.
    auto kind = arg_or<std::string>(inv, "kind", "info");
    if (!kind) return;
    if (*kind == "warning") o.kind = MessageKind::warning;
    else if (*kind == "error") o.kind = MessageKind::error;
    else if (*kind != "info") return inv.reply(Result::error(invalid_args(inv.command, "kind", "expected \"info\", \"warning\" or \"error\"")));
    o.message = *text;
    o.title = *title;
    dialogs.message(inv.window, o, [reply = inv.reply] { reply(Result::ok()); });
  }

  static void confirm(Invocation& inv, Dialogs& dialogs) {
    ConfirmOptions o;
    auto text = arg<std::string>(inv, "message");
    if (!text) return;
    auto title = arg_or<std::string>(inv, "title", "");
    if (!title) return;
    // An absent label keeps the default that ConfirmOptions already holds.
    auto ok = arg_or<std::string>(inv, "okLabel", o.ok_label);
    if (!ok) return;
    auto cancel = arg_or<std::string>(inv, "cancelLabel", o.cancel_label);
    if (!cancel) return;
    o.message = *text;
    o.title = *title;
    o.ok_label = *ok;
    o.cancel_label = *cancel;
    // The injected script compares this answer with true, so it must stay a boolean.
    dialogs.confirm(inv.window, o, [reply = inv.reply](bool yes) { reply(Result::ok(yes)); });
  }

  static bool read_common(Invocation& inv, std::string& title, std::string& default_path,
                          std::vector<FileFilter>& filters) {
    auto t = arg_or<std::string>(inv, "title", "");
    if (!t) return false;
    auto d = arg_or<std::string>(inv, "defaultPath", "");
    if (!d) return false;
    if (auto error = read_filters(inv.args, filters)) {
      inv.reply(Result::error(invalid_args(inv.command, error->arg, error->why)));
      return false;
    }
    title = *t;
    default_path = *d;
    return true;
  }

  std::shared_ptr<FsScope> scope_;
  std::optional<std::filesystem::path> test_answers_;
  std::vector<std::filesystem::path> start_folders_;
  // Shared with the dialogs' answers, which arrive after the call has returned.
  std::shared_ptr<std::filesystem::path> last_folder_;
};

}  // namespace

std::unique_ptr<Plugin> make_dialog_plugin(std::shared_ptr<FsScope> scope,
                                           std::optional<std::filesystem::path> test_answers,
                                           std::vector<std::filesystem::path> start_folders) {
  return std::make_unique<DialogPlugin>(std::move(scope), std::move(test_answers), std::move(start_folders));
}

}  // namespace shell
