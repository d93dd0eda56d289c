/*
 * Exercises the rule that decides which paths the file commands may touch. The fixture tests build
 * an FsScope over a temporary folder tree and ask it directly; the ProgramScope tests start a
 * PluginApp, which brings its own scope, and go through the plugin:fs commands as well. A check
 * answers a path when it grants access and an error text when it refuses. Links must be on disk
 * before a check, because the answer depends on where they lead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "plugin_fakes.h"
#include "shell/core/fs_scope.h"

namespace fs = std::filesystem;

namespace {

// A home folder with Documents, a link out of it, a dangling link and a
// link loop, beside a folder outside it.
class Scope : public ::testing::Test {
 protected:
  // A link may be made before its target exists, so loop-a can point at loop-b one line ahead of
  // it. Nothing here creates new.txt, which keeps the dangling link dangling.
  void SetUp() override {
    home = root.path / "home";
    outside = root.path / "elsewhere";
    fs::create_directories(home / "Documents");
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "secret";
    fs::create_symlink(outside, home / "way-out");
    fs::create_symlink(outside / "new.txt", home / "dangling");
    fs::create_symlink(home / "Documents", home / "docs");
    fs::create_symlink(home / "loop-b", home / "loop-a");
    fs::create_symlink(home / "loop-a", home / "loop-b");
  }
  // Both folders sit directly under root, so a single `..` from home is enough to reach the
  // outside one.
  ScratchDir root;
  fs::path home, outside;
};

TEST_F(Scope, ChecksThePathItResolvesAndActsOnThatPath) {
  shell::FsScope scope({home});
  struct Case {
    std::string path;
    std::optional<fs::path> resolved;  // nothing: refused
  };
  // Expected paths are spelled from home, so they match only while root.path itself has no link in
  // it. Most accepted targets do not exist: a missing tail is still resolved, and
  // `Documents/./a/../b.txt` becomes `Documents/b.txt` though there is no `a`. The dangling link
  // is refused because a write through it would create new.txt outside. `home-and-more` begins
  // with the text of home, so a plain comparison of characters would wrongly let it in.
  const Case cases[] = {
      {(home / "Documents/Novel.qlrc").string(), home / "Documents/Novel.qlrc"},
      {(home / "new/folder/file.json").string(), home / "new/folder/file.json"},
      {(home / "Documents/./a/../b.txt").string(), home / "Documents/b.txt"},
      {home.string(), home},
      {(home / "docs/Novel.qlrc").string(), home / "Documents/Novel.qlrc"},
      {(home / "../elsewhere/secret.txt").string(), std::nullopt},
      {(home / "Documents/../../elsewhere").string(), std::nullopt},
      {(home / "way-out/secret.txt").string(), std::nullopt},
      {(home / "way-out").string(), std::nullopt},
      {(home / "dangling").string(), std::nullopt},
      {(home / "loop-a/x").string(), std::nullopt},
      {"Documents/relative.txt", std::nullopt},
      {"", std::nullopt},
      {(root.path / "home-and-more/x").string(), std::nullopt},
  };
  for (const auto& c : cases) {
    auto checked = scope.check(c.path);
    // Two empty optionals compare equal, so this line covers refused cases too.
    EXPECT_EQ(checked.path, c.resolved) << c.path;
    if (!c.resolved) {
      // The message quotes the path as the caller gave it, not as resolved; for the empty path it
      // ends after the colon and space.
      EXPECT_EQ(checked.error, "forbidden path: " + c.path);
    }
  }
}

// The check before allow() shows that the later grant comes from the pick alone. The package is
// never created on disk, so a picked path need not exist yet to cover what lies beneath it.
TEST_F(Scope, APathPickedInADialogOpensItAndWhatIsBeneathIt) {
  shell::FsScope scope({home});
  fs::path package = outside / "Novel.scriv";
  EXPECT_FALSE(scope.check((package / "Novel.scrivx").string()).path);
  scope.allow(package.string());
  EXPECT_EQ(scope.check((package / "Novel.scrivx").string()).path, package / "Novel.scrivx");
  EXPECT_FALSE(scope.check((outside / "secret.txt").string()).path) << "only the picked path, not its folder";
}

// For a removal the last name is not followed, so the answer is `home/way-out` and the folder it
// leads to stays untouched. Links earlier in the path still are followed, which is why
// `way-out/secret.txt` is refused even here.
TEST_F(Scope, ARemovalActsOnALinkItself) {
  shell::FsScope scope({home});
  EXPECT_EQ(scope.check((home / "way-out").string(), shell::Access::remove).path, home / "way-out");
  EXPECT_FALSE(scope.check((home / "way-out/secret.txt").string(), shell::Access::remove).path);
}

// The settings that name the user's folders decide what the scope covers;
// the page may read them but never change them, also where they are a link.
TEST_F(Scope, AReadOnlyPathIsReadButNeverWrittenMadeOrRemoved) {
  fs::create_directories(home / "settings");
  fs::create_directories(home / "dotfiles");
  std::ofstream(home / "dotfiles/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  fs::create_symlink(home / "dotfiles/user-dirs.dirs", home / "settings/user-dirs.dirs");
  // The second argument names the read-only file through its link; the cases below expect the
  // link's target to be protected as well.
  shell::FsScope scope({home}, {home / "settings/user-dirs.dirs"});
  struct Case {
    fs::path path;
    shell::Access access;
    bool allowed;
  };
  // Removing `dotfiles` or home would take the read-only file along, so a removal is refused for
  // the folders above it too. Its neighbours in the same folders stay writable and removable.
  const Case cases[] = {
      {home / "settings/user-dirs.dirs", shell::Access::read, true},
      {home / "settings/user-dirs.dirs", shell::Access::write, false},
      {home / "dotfiles/user-dirs.dirs", shell::Access::write, false},
      {home / "dotfiles/user-dirs.dirs", shell::Access::remove, false},
      {home / "dotfiles", shell::Access::remove, false},
      {home, shell::Access::remove, false},
      {home / "settings/other.conf", shell::Access::write, true},
      {home / "dotfiles/other.conf", shell::Access::remove, true},
      // Beside a read-only file, whose name begins with the kept file's.
      {home / "settings/user-dirs.dirs-old", shell::Access::write, true},
      {home / "dotfiles/user-dirs.dirs-old", shell::Access::write, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(scope.check(c.path.string(), c.access).path.has_value(), c.allowed)
        << c.path << " access " << static_cast<int>(c.access);
  }
}

// The program's configuration (shortcuts, window state) and the desktop's
// user-dirs settings are written only by the program's own commands.
TEST(ProgramScope, ThePageCannotWriteTheFilesThatDefineItsScope) {
  ScratchDir home;
  PluginApp app(home.path);
  const fs::path config = app.dirs.app_config;
  // An ofstream makes no folders, so these have to exist before the files below are written.
  fs::create_directories(config);
  fs::create_directories(app.dirs.app_local_data);
  std::ofstream(config / "shortcuts.json") << "{}";
  std::ofstream(config / ".window-state.json") << "{}";
  std::ofstream(app.dirs.user_dirs_file) << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
  // Settings text that names the whole file system as the documents folder; the last check of the
  // test proves it never reached the file.
  const std::string widen = "XDG_DOCUMENTS_DIR=\"/\"\n";
  struct Case {
    const char* command;
    shell::Json args;
    bool ok;
  };
  // The cases run in order against one app. Reading shortcuts.json comes after the attempts to
  // overwrite it and to remove its folder, so it succeeds only if those left the file in place.
  const Case cases[] = {
      {"write_text_file", {{"path", app.dirs.user_dirs_file.string()}, {"contents", widen}}, false},
      {"write_file", {{"path", app.dirs.user_dirs_file.string()}, {"data", "AA=="}}, false},
      {"remove", {{"path", app.dirs.user_dirs_file.string()}}, false},
      {"remove", {{"path", (home.path / ".config").string()}, {"recursive", true}}, false},
      {"write_text_file", {{"path", (config / "shortcuts.json").string()}, {"contents", "{\"save\":\"x\"}"}}, false},
      {"write_text_file", {{"path", (config / ".window-state.json").string()}, {"contents", "{}"}}, false},
      {"mkdir", {{"path", (config / "extra").string()}}, false},
      {"remove", {{"path", config.string()}, {"recursive", true}}, false},
      {"read_text_file", {{"path", (config / "shortcuts.json").string()}}, true},
      {"write_text_file", {{"path", (app.dirs.app_local_data / "pv-planners-v1.json").string()}, {"contents", "{}"}},
       true},
  };
  for (const auto& c : cases) {
    Answer a = app.call(std::string("plugin:fs|") + c.command, c.args);
    EXPECT_EQ(a.ok, c.ok) << c.command << " " << c.args << ": " << a.error;
    if (!c.ok) {
      // The expected message is built from the arguments, so a refused case must carry a `path`.
      EXPECT_EQ(a.error, "forbidden path: " + c.args["path"].get<std::string>());
    }
  }
  // An error answer alone would not show that nothing happened, so the disk is looked at as well.
  EXPECT_TRUE(fs::exists(config / "shortcuts.json"));
  EXPECT_FALSE(fs::exists(config / "extra"));
  std::ifstream settings(app.dirs.user_dirs_file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(settings), {}), "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
}

// Hidden files and folders (keys, shell start-up files, the desktop's
// settings, a project's version control) are out of reach at every depth;
// the program's own folders beneath hidden ones are roots of their own.
TEST(ProgramScope, HiddenNamesAreOutAtEveryDepthUnlessARootNamesThem) {
  ScratchDir home;
  PluginApp app(home.path);
  const fs::path h = home.path;
  fs::create_directories(h / ".ssh");
  std::ofstream(h / ".ssh/id_ed25519") << "key";
  // A visible name leading into a hidden folder: reading through `keys` must fail, while removing
  // `keys` only takes the link away.
  fs::create_symlink(h / ".ssh", h / "keys");
  using shell::Access;
  struct Case {
    fs::path path;
    Access access;
    bool allowed;
  };
  // Only a leading dot hides a name, so `Novel.v2.qlrc` passes. The program's data folder is
  // itself beneath a hidden folder but is a root, and names are judged from the root down:
  // `pv-planners-v1.json` in it is allowed, `.hidden/x.json` in it is not.
  const Case cases[] = {
      {h / ".ssh/id_ed25519", Access::read, false},
      {h / ".ssh", Access::read, false},
      {h / "keys/id_ed25519", Access::read, false},
      {h / ".gnupg/private-keys-v1.d/key", Access::read, false},
      {h / ".bashrc", Access::write, false},
      {h / ".bashrc", Access::remove, false},
      {h / ".config/user-dirs.dirs", Access::read, false},
      {h / ".config/autostart/start.desktop", Access::write, false},
      {h / ".local/share/applications/start.desktop", Access::write, false},
      {h / "Documents/Novel/.git/config", Access::read, false},
      {h / "Documents/.Novel.qlrc.a1B2c3", Access::read, false},
      {h / "projects/book/.env", Access::write, false},
      {app.dirs.app_local_data / ".hidden/x.json", Access::write, false},
      {h, Access::read, true},
      {h / "Documents/Novel.qlrc", Access::write, true},
      {h / "Documents/Novel.v2.qlrc", Access::write, true},
      {h / "projects/book/chapter-1.md", Access::write, true},
      {h / "keys", Access::remove, true},
      {app.dirs.app_local_data / "pv-planners-v1.json", Access::write, true},
      {app.dirs.app_local_data, Access::read, true},
      {app.dirs.app_config / "shortcuts.json", Access::read, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(app.scope->check(c.path.string(), c.access).path.has_value(), c.allowed)
        << c.path << " access " << static_cast<int>(c.access);
  }
  // Asks once through the command as well, to show that it answers with the scope's refusal.
  EXPECT_EQ(app.call("plugin:fs|read_text_file", {{"path", (h / ".ssh/id_ed25519").string()}}).error,
            "forbidden path: " + (h / ".ssh/id_ed25519").string());

  // A hidden file the user picks in a dialog is named by its own root.
  app.scope->allow((h / ".drafts/Novel.qlrc").string());
  EXPECT_TRUE(app.scope->check((h / ".drafts/Novel.qlrc").string(), Access::write).path);
  // The pick covers one file, so its neighbour in the same hidden folder stays refused.
  EXPECT_FALSE(app.scope->check((h / ".drafts/Other.qlrc").string(), Access::write).path);
}

}  // namespace
