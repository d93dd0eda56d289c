#include <gtest/gtest.h>

#include <fstream>

#include "plugin_fakes.h"
#include "shell/core/file_grants.h"

namespace fs = std::filesystem;

namespace {

TEST(FileGrants, AGrantCoversThatFileAloneNeverItsFolder) {
  ScratchDir root;
  fs::path disk = root.path / "disk";
  fs::create_directories(disk / "Novel.qlrc.d");
  shell::FileGrants grants(root.path / "grants.json");
  grants.grant((disk / "Novel.qlrc").string());
  grants.grant((disk / "Novel.qlrc.d").string());  // a folder picked as a file still grants only itself
  struct Case {
    fs::path path;
    bool covered;
  };
  const Case cases[] = {
      {disk / "Novel.qlrc", true},
      {disk / "Novel.qlrc.d", true},
      {disk / "Novel.qlrc.d/inside.txt", false},
      {disk / "Novel.qlrc/x", false},
      {disk, false},
      {root.path, false},
      {disk / "Other.qlrc", false},
      {disk / "Novel.qlrc.bak", false},
  };
  for (const auto& c : cases) EXPECT_EQ(grants.covers(c.path), c.covered) << c.path;
}

// The reopen list is written by the page, so it is read as any outside JSON.
TEST(FileGrants, TheReopenListNamesOnlyTheTextPathsOfItsEntries) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    std::string list;
    std::vector<std::string> paths;
  };
  const Case cases[] = {
      {R"([{"path":"/a/One.qlrc","name":"One"},{"path":"/a/Two.qlrc"}])", {"/a/One.qlrc", "/a/Two.qlrc"}},
      {R"([{"name":"no path"},{"path":7},"/a/bare.qlrc",{"path":"/a/Kept.qlrc"}])", {"/a/Kept.qlrc"}},
      {R"({"path":"/a/One.qlrc"})", {}},
      {"[{\"path\":\"/a/One.qlrc\"}", {}},  // cut short
      {"[{\"path\":\"/a/One.qlrc\"}," + deep + "]", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::listed_paths(c.list), c.paths) << c.list.substr(0, 60);
}

// A project saved through the save dialog into a folder outside the home
// folder, as the interface does it: the dialog, the write, then the list of
// recent files. Each PluginApp is one run of the program.
class KeptGrants : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(volume.path / "Shared"); }

  static void list_recent(PluginApp& app, const std::vector<fs::path>& files) {
    shell::Json list = shell::Json::array();
    for (const auto& f : files) list.push_back({{"path", f.string()}, {"name", f.filename().string()}});
    // The interface makes its data folder before it writes a working file.
    ASSERT_TRUE(app.call("plugin:fs|mkdir", {{"path", app.dirs.app_local_data.string()}, {"recursive", true}}).ok);
    fs::path at = app.dirs.app_local_data / quillarc::kRecentFilesList;
    Answer written = app.call("plugin:fs|write_text_file", {{"path", at.string()}, {"contents", list.dump()}});
    ASSERT_TRUE(written.ok) << written.error;
  }
  static fs::path save_through_dialog(PluginApp& app, const fs::path& file) {
    auto save = call_later(*app.app, app.main(), "plugin:dialog|save", {{"defaultPath", file.filename().string()}});
    app.backend.save_answers.back()(file.string());
    EXPECT_EQ(save.answer->value, file.string());
    EXPECT_TRUE(app.call("plugin:fs|write_text_file", {{"path", file.string()}, {"contents", "{\"version\":1}"}}).ok);
    return file;
  }
  static bool readable(PluginApp& app, const fs::path& file) {
    return app.call("plugin:fs|read_text_file", {{"path", file.string()}}).ok;
  }

  ScratchDir home, volume;
};

TEST_F(KeptGrants, AListedFileStaysReachableAfterARestartUntilItLeavesTheList) {
  fs::path novel = volume.path / "Shared/Novel.qlrc";
  fs::path sibling = volume.path / "Shared/Notes.qlrc";
  std::ofstream(sibling) << "{}";
  {
    PluginApp first(home.path);
    save_through_dialog(first, novel);
    list_recent(first, {novel});
  }
  {
    PluginApp second(home.path);
    EXPECT_TRUE(readable(second, novel));
    EXPECT_TRUE(second.call("plugin:fs|exists", {{"path", novel.string()}}).value.get<bool>());
    EXPECT_TRUE(second.call("plugin:fs|write_text_file", {{"path", novel.string()}, {"contents", "{}"}}).ok);
    EXPECT_FALSE(readable(second, sibling)) << "the grant is for the file, not its folder";
    EXPECT_FALSE(second.call("plugin:fs|read_dir", {{"path", novel.parent_path().string()}}).ok);
    EXPECT_FALSE(second.call("plugin:fs|write_text_file",
                             {{"path", (novel.parent_path() / "New.qlrc").string()}, {"contents", "{}"}})
                     .ok);
    list_recent(second, {});
    EXPECT_FALSE(readable(second, novel)) << "leaving the list drops the grant at once";
  }
  PluginApp third(home.path);
  EXPECT_FALSE(readable(third, novel));
}

TEST_F(KeptGrants, OnlyFilesTheListNamesAreKept) {
  fs::path listed = volume.path / "Shared/Listed.qlrc";
  fs::path exported = volume.path / "Shared/Board.svg";
  fs::path dropped = volume.path / "Shared/Dropped.qlrc";
  {
    PluginApp first(home.path);
    save_through_dialog(first, listed);
    save_through_dialog(first, exported);
    save_through_dialog(first, dropped);
    list_recent(first, {listed, dropped});
    EXPECT_TRUE(readable(first, exported)) << "a picked file is reachable for the rest of the run";
  }
  {
    PluginApp second(home.path);
    EXPECT_TRUE(readable(second, listed));
    EXPECT_TRUE(readable(second, dropped));
    EXPECT_FALSE(readable(second, exported)) << "never listed, so granted for its own run only";
    list_recent(second, {listed});
  }
  {
    std::ofstream(home.path / ".local/share/app.quillarc.test" / quillarc::kRecentFilesList)
        << shell::Json::array({{{"path", listed.string()}}, {{"path", dropped.string()}}}).dump();
    PluginApp third(home.path);
    EXPECT_TRUE(readable(third, listed));
    EXPECT_FALSE(readable(third, dropped)) << "a file that left the list is not granted by coming back to it";
  }
  {
    fs::remove(home.path / ".local/share/app.quillarc.test" / quillarc::kRecentFilesList);
    PluginApp fourth(home.path);
    EXPECT_FALSE(readable(fourth, listed)) << "without a list nothing stays granted";
  }
}

// A picked file reached through a link whose target's name is not UTF-8 (a
// folder copied from a system with another encoding). The store is a text
// and cannot hold that name, so the file is granted for this run only;
// listing it neither fails the list's write nor ends the program.
TEST_F(KeptGrants, AFileWhoseRealNameIsNotUtf8IsGrantedForTheRunOnly) {
  fs::path real = volume.path / "Shared/Caf\xe9.qlrc";
  fs::path link = volume.path / "Shared/Novel.qlrc";
  fs::path plain = volume.path / "Shared/Plain.qlrc";
  std::ofstream(real) << "{}";
  fs::create_symlink(real, link);
  {
    PluginApp first(home.path);
    save_through_dialog(first, link);
    save_through_dialog(first, plain);
    list_recent(first, {link, plain});
    EXPECT_TRUE(readable(first, link));
  }
  PluginApp second(home.path);
  EXPECT_TRUE(readable(second, plain));
  EXPECT_FALSE(readable(second, link));
}

TEST_F(KeptGrants, ThePageCannotWriteTheGrantsItself) {
  PluginApp app(home.path);
  fs::path store = app.dirs.app_config / quillarc::kFileGrantsStore;
  shell::Json forged = shell::Json::array({volume.path.string()});
  EXPECT_FALSE(app.call("plugin:fs|write_text_file", {{"path", store.string()}, {"contents", forged.dump()}}).ok);
}

}  // namespace
