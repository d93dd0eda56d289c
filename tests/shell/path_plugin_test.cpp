/*
 * Exercises the path commands and the way the user's folders are found. The commands are called
 * through a PluginApp and compared as JSON answers. The folder tests go in layers: user_dir_from
 * reads one entry from settings text, user_base_dirs finds the settings file and decides whether
 * the folder counts, and file_scope turns the result into the roots of an FsScope. An entry that
 * does not count falls back to the usual folder under home.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "plugin_fakes.h"
#include "lib/capability.h"
#include "shell/core/base_dirs.h"

namespace {

TEST(PathCommands, AnswerTextOperationsAndTheNamedDirectories) {
  ScratchDir home;
  PluginApp app(home.path);
  struct Case {
    const char* command;
    shell::Json args;
    shell::Json answer;
  };
  const std::string h = home.path.string();
  // `join` starts over at an absolute part, so `/data/`, `/etc`, `x` gives `/etc/x`, and it leaves
  // `..` standing; `normalize` and `resolve` fold it, so `/a/b` with `../c` becomes `/a/c`. An
  // extension comes without its dot and in its own case, and a name that merely starts with a dot
  // has none.
  const Case cases[] = {
      {"join", {{"paths", {"/data", "pv-planners-v1.json"}}}, "/data/pv-planners-v1.json"},
      {"join", {{"paths", {"/pkg.scriv", "Files", "Data"}}}, "/pkg.scriv/Files/Data"},
      {"join", {{"paths", {"/data/", "/etc", "x"}}}, "/etc/x"},
      {"join", {{"paths", {"/data", "../escape.json"}}}, "/data/../escape.json"},
      {"normalize", {{"path", "/a/./b/../c/"}}, "/a/c"},
      {"normalize", {{"path", ""}}, "."},
      {"dirname", {{"path", "/a/b/Novel.qlrc"}}, "/a/b"},
      {"dirname", {{"path", "/Novel.qlrc"}}, "/"},
      {"dirname", {{"path", "Novel.qlrc"}}, "."},
      {"basename", {{"path", "/a/Novel.scriv/"}}, "Novel.scriv"},
      {"extname", {{"path", "/a/Novel.QLRC"}}, "QLRC"},
      {"extname", {{"path", "/a/.hidden"}}, ""},
      {"extname", {{"path", "/a/README"}}, ""},
      {"is_absolute", {{"path", "/a"}}, true},
      {"is_absolute", {{"path", "a/b"}}, false},
      {"resolve", {{"paths", {"/a/b", "../c"}}}, "/a/c"},
      {"resolve_directory", {{"directory", "AppLocalData"}}, h + "/.local/share/app.quillarc.test"},
      {"resolve_directory", {{"directory", "AppConfig"}}, h + "/.config/app.quillarc.test"},
      {"resolve_directory", {{"directory", "Document"}}, h + "/Documents"},
      {"resolve_directory", {{"directory", "Home"}}, h},
  };
  for (const auto& c : cases) {
    Answer a = app.call(std::string("plugin:path|") + c.command, c.args);
    EXPECT_TRUE(a.ok) << c.command << " " << c.args << ": " << a.error;
    EXPECT_EQ(a.value, c.answer) << c.command << " " << c.args;
  }
}

TEST(UserDirs, ReadsTheFoldersOfUserDirsTheWayXdgWritesThem) {
  // One entry for each form a value can take: beneath home, absolute elsewhere, home itself, and
  // relative. Pictures has no entry at all, and like the relative one it gives no folder.
  const std::string text =
      "# This file is written by xdg-user-dirs-update\n"
      "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
      "XDG_DOWNLOAD_DIR=\"/mnt/downloads\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/\"\n"
      "XDG_MUSIC_DIR=\"relative/music\"\n";
  const std::filesystem::path home = "/home/writer";
  EXPECT_EQ(shell::user_dir_from(text, "XDG_DESKTOP_DIR", home), home / "Schreibtisch");
  EXPECT_EQ(shell::user_dir_from(text, "XDG_DOWNLOAD_DIR", home), "/mnt/downloads");
  EXPECT_EQ(shell::user_dir_from(text, "XDG_DOCUMENTS_DIR", home), home) << "a disabled folder is the home folder";
  EXPECT_EQ(shell::user_dir_from(text, "XDG_MUSIC_DIR", home), std::nullopt);
  EXPECT_EQ(shell::user_dir_from(text, "XDG_PICTURES_DIR", home), std::nullopt);

  ScratchDir home_dir;
  const std::filesystem::path writer = home_dir.path;
  // The folder has to be there, since an entry naming a missing folder is not taken.
  std::filesystem::create_directories(writer / "Schreibtisch");
  // The string is static so that the pointer handed back outlives the call; a local one would
  // leave it dangling. Each call writes to it again. Only XDG_CONFIG_HOME is set, which moves the
  // settings file from `.config` to `settings`.
  auto getenv = [&](const char* name) -> const char* {
    static std::string value;
    value = (writer / "settings").string();
    return std::string(name) == "XDG_CONFIG_HOME" ? value.c_str() : nullptr;
  };
  std::filesystem::create_directories(writer / "settings");
  std::ofstream(writer / "settings/user-dirs.dirs") << text;
  // The two program folders are passed in and come back unchanged; only the user's folders depend
  // on the settings.
  shell::BaseDirs dirs = shell::user_base_dirs(writer, "/data", "/config", getenv);
  EXPECT_EQ(dirs.desktop, writer / "Schreibtisch");
  EXPECT_EQ(dirs.document, writer / "Documents") << "the home folder itself is no user folder";
  EXPECT_EQ(dirs.download, writer / "Downloads") << "a folder outside the home folder is not taken";
  EXPECT_EQ(dirs.app_local_data, "/data");
  EXPECT_EQ(dirs.user_dirs_file, writer / "settings/user-dirs.dirs");
}

// The user's folders join the file-system scope, so a settings file naming a
// folder outside the home folder must not widen it.
TEST(UserDirs, AFolderCountsOnlyWhenItIsAnExistingDirectoryInsideTheHomeFolder) {
  ScratchDir scratch;
  const std::filesystem::path home = scratch.path / "home";
  std::filesystem::create_directories(home / "Writing");
  std::filesystem::create_directories(home / ".config");
  // A folder beside the home folder whose name starts with the home folder's.
  std::filesystem::create_directories(scratch.path / "home-other/Writing");
  std::ofstream(home / "notes.txt") << "not a folder";
  // This link lies inside home by name but leads out of it, so judging the spelling alone would
  // accept it.
  std::filesystem::create_symlink("/etc", home / "escape");
  std::filesystem::create_symlink(home / "Writing", home / "writing-link");
  struct Case {
    std::string value;
    std::filesystem::path document;
  };
  // `home-other/Writing` exists and is a directory, so only its place refuses it, both by its full
  // path and by way of `..`. `Writing/..` is home again and counts no more than `$HOME` does. An
  // accepted link keeps its own name in the answer: `writing-link`, not `Writing`.
  const Case cases[] = {
      {"/", home / "Documents"},
      {"/etc", home / "Documents"},
      {"$HOME", home / "Documents"},
      {"$HOME/", home / "Documents"},
      {home.string(), home / "Documents"},
      {home.string() + "/Writing/..", home / "Documents"},
      {"$HOME/../..", home / "Documents"},
      {"$HOME/escape", home / "Documents"},
      {"$HOME/Missing", home / "Documents"},
      {"$HOME/notes.txt", home / "Documents"},
      {(scratch.path / "home-other/Writing").string(), home / "Documents"},
      {"$HOME/../home-other/Writing", home / "Documents"},
      {"$HOME/Writing", home / "Writing"},
      {(home / "Writing").string(), home / "Writing"},
      {"$HOME/writing-link", home / "writing-link"},
  };
  // With no variables set, the settings are read from `.config` under home.
  auto no_env = [](const char*) -> const char* { return nullptr; };
  for (const auto& c : cases) {
    // The stream is a temporary that empties the file and closes at the end of the statement, so
    // the next line reads this case's value in full.
    std::ofstream(home / ".config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << c.value << "\"\n";
    shell::BaseDirs dirs = shell::user_base_dirs(home, home / ".local/share/app", home / ".config/app", no_env);
    EXPECT_EQ(dirs.document, c.document) << c.value;
    shell::FsScope scope(quillarc::file_scope(dirs));
    EXPECT_FALSE(scope.check("/etc/passwd").path) << c.value;
    // This path is right beside home, so it would be let in if a value such as `$HOME/../..` had
    // made a folder above home into a root.
    EXPECT_FALSE(scope.check((scratch.path / "x").string(), shell::Access::write).path) << c.value;
  }
}

}  // namespace
