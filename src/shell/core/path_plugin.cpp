/*
 * Turns path strings from the page into path strings for the reply. A command is looked up first
 * in a table of operations that take one path, then in a chain of named commands; an unknown name
 * returns false without a reply. Once a name matches, handle returns true even when arg yields
 * nothing, and it sends no reply of its own in that case.
 */
#include "path_plugin.h"

#include <filesystem>
#include <map>
#include <vector>

#include "args.h"

namespace fs = std::filesystem;

namespace shell {
namespace {

// A path without its trailing separators, but "/" stays "/".
std::string trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string normalize(const std::string& path) {
  if (path.empty()) return ".";
  // Works on the text alone, so symbolic links are not followed: "a/b/.." becomes "a/", then "a"
  // once trimmed.
  std::string n = trimmed(fs::path(path).lexically_normal().string());
  return n.empty() ? "." : n;
}

std::string dirname(const std::string& path) {
  std::string p = trimmed(path);
  auto slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  // The second trim handles doubled separators: "a//b" is cut to "a/" and then to "a". A slash at
  // index 0 is the root itself, so "/usr" gives "/".
  return slash == 0 ? "/" : trimmed(p.substr(0, slash));
}

std::string basename(const std::string& path) {
  std::string p = trimmed(path);
  if (p == "/") return "";
  // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
  return p.substr(p.rfind('/') + 1);
}

// Without the dot; a name that only starts with a dot has none.
std::string extname(const std::string& path) {
  std::string name = basename(path);
  auto dot = name.rfind('.');
  // Only the last dot counts: "a.tar.gz" gives "gz", ".profile" and "name." give "".
  return dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1);
}

// Each part is appended; an absolute part starts the path afresh.
std::string join(const std::vector<std::string>& parts) {
  fs::path joined;
  // An empty part after a name leaves a trailing separator: "a" and "" give "a/". No parts give
  // "".
  for (const auto& part : parts) joined /= part;
  return joined.string();
}

class PathPlugin : public Plugin {
 public:
  explicit PathPlugin(BaseDirs dirs) : dirs_(std::move(dirs)) {}
  std::string name() const override { return "path"; }

  bool handle(Invocation& inv) override {
    using TextOp = std::string (*)(const std::string&);
    static const std::map<std::string, TextOp> text_ops{
        {"normalize", normalize}, {"dirname", dirname}, {"basename", basename}, {"extname", extname}};
    if (auto op = text_ops.find(inv.command); op != text_ops.end()) {
      if (auto path = arg<std::string>(inv, "path")) inv.reply(Result::ok(op->second(*path)));
    } else if (inv.command == "is_absolute") {
      if (auto path = arg<std::string>(inv, "path")) inv.reply(Result::ok(!path->empty() && path->front() == '/'));
    } else if (inv.command == "join") {
      if (auto paths = arg<std::vector<std::string>>(inv, "paths")) inv.reply(Result::ok(join(*paths)));
    } else if (inv.command == "resolve") {
      if (auto paths = arg<std::vector<std::string>>(inv, "paths")) {
        std::error_code ec;
        // A relative result is placed under the current directory: in "/home", the parts "a" and
        // "../b" give "/home/a/../b", which normalize turns into "/home/b".
        fs::path absolute = fs::absolute(join(*paths), ec);
        if (ec) inv.reply(Result::error(ec.message()));
        else inv.reply(Result::ok(normalize(absolute.string())));
      }
    } else if (inv.command == "resolve_directory") {
      auto directory = arg<std::string>(inv, "directory");
      if (!directory) return true;
      if (auto dir = dirs_.named(*directory)) inv.reply(Result::ok(dir->string()));
      else inv.reply(Result::error(invalid_args(inv.command, "directory", "unknown directory \"" + *directory + "\"")));
    } else {
      return false;
    }
    return true;
  }

 private:
  BaseDirs dirs_;
};

}  // namespace

std::unique_ptr<Plugin> make_path_plugin(BaseDirs dirs) { return std::make_unique<PathPlugin>(std::move(dirs)); }

}  // namespace shell
