#include <gtest/gtest.h>

#include <fstream>

#include "plugin_fakes.h"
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

  ScratchDir config;
  auto getenv = [&](const char* name) -> const char* {
    static std::string value;
    value = config.path.string();
    return std::string(name) == "XDG_CONFIG_HOME" ? value.c_str() : nullptr;
  };
  std::ofstream(config.path / "user-dirs.dirs") << text;
  shell::BaseDirs dirs = shell::user_base_dirs(home, "/data", "/config", getenv);
  EXPECT_EQ(dirs.desktop, home / "Schreibtisch");
  EXPECT_EQ(dirs.document, home);
  EXPECT_EQ(dirs.download, "/mnt/downloads");
  EXPECT_EQ(dirs.app_local_data, "/data");
}

}  // namespace
