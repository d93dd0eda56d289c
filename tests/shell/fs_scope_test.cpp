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
  ScratchDir root;
  fs::path home, outside;
};

TEST_F(Scope, ChecksThePathItResolvesAndActsOnThatPath) {
  shell::FsScope scope({home});
  struct Case {
    std::string path;
    std::optional<fs::path> resolved;  // nothing: refused
  };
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
    EXPECT_EQ(checked.path, c.resolved) << c.path;
    if (!c.resolved) {
      EXPECT_EQ(checked.error, "forbidden path: " + c.path);
    }
  }
}

TEST_F(Scope, APathPickedInADialogOpensItAndWhatIsBeneathIt) {
  shell::FsScope scope({home});
  fs::path package = outside / "Novel.scriv";
  EXPECT_FALSE(scope.check((package / "Novel.scrivx").string()).path);
  scope.allow(package.string());
  EXPECT_EQ(scope.check((package / "Novel.scrivx").string()).path, package / "Novel.scrivx");
  EXPECT_FALSE(scope.check((outside / "secret.txt").string()).path) << "only the picked path, not its folder";
}

TEST_F(Scope, ARemovalActsOnALinkItself) {
  shell::FsScope scope({home});
  EXPECT_EQ(scope.check((home / "way-out").string(), false).path, home / "way-out");
  EXPECT_FALSE(scope.check((home / "way-out/secret.txt").string(), false).path);
}

}  // namespace
