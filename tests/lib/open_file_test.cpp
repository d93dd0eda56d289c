/*
 * Tests which files the app agrees to open and how it starts the desktop's opener. The first half
 * calls openable_path on files laid out in a temporary directory and checks the resolved path or
 * the reason for refusal. The second half sends the open_file_with_default_app command through a
 * running test app, with a script named xdg-open placed first on PATH; that script leaves its
 * arguments in a file the test then reads. PATH is shared by the whole process, so the fixture
 * puts it back after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "fakes.h"
#include "lib/app_commands.h"

namespace {

namespace fs = std::filesystem;

struct OpenCase {
  const char* name;
  std::string path;  // "{data}" and "{home}" are replaced
  const char* error_part;
};

// Replaces the first occurrence of each mark, since the temporary directory is known only once the
// test runs. "{data}-other/x.html" becomes a path beside the data directory that merely shares its
// leading characters.
std::string expand(std::string path, const fs::path& data, const fs::path& home) {
  for (auto [mark, value] : {std::pair{std::string("{data}"), data.string()}, {std::string("{home}"), home.string()}}) {
    if (auto at = path.find(mark); at != std::string::npos) path.replace(at, mark.size(), value);
  }
  return path;
}

class OpenablePath : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenablePath, RefusesAnythingButADocumentInTheDataDirectory) {
  TempDir home;
  fs::path data = home.path / "data";
  fs::create_directories(data / "sub");
  std::ofstream(data / "print-export.html") << "<p>x</p>";
  std::ofstream(home.path / "secret.txt") << "x";
  // The link lies inside the data directory but its target does not, so a check on the unresolved
  // path would let it through.
  fs::create_symlink(home.path / "secret.txt", data / "link.txt");
  for (const char* name :
       {"evil.desktop", "run.sh", "tool", "page.html.desktop", "owner.html", "group.pdf", "other.txt"}) {
    // All these files hold the same launcher text, so what sets the cases apart is the name and
    // the mode.
    std::ofstream(data / name) << "[Desktop Entry]\nExec=sh -c 'touch pwned'\n";
  }
  // Each of these three has an accepted extension and gains a single execute bit, for the owner,
  // the group or others, so testing only one of the bits would miss two cases.
  fs::permissions(data / "owner.html", fs::perms::owner_exec, fs::perm_options::add);
  fs::permissions(data / "group.pdf", fs::perms::group_exec, fs::perm_options::add);
  fs::permissions(data / "other.txt", fs::perms::others_exec, fs::perm_options::add);
  // Here the name ends in .html while the target is a .desktop file in the same directory: the
  // extension has to be judged after the link is resolved.
  fs::create_symlink(data / "evil.desktop", data / "launcher.html");

  auto result = quillarc::openable_path(expand(GetParam().path, data, home.path), data);
  EXPECT_FALSE(result.path);
  EXPECT_NE(result.error.find("refused to open"), std::string::npos) << result.error;
  EXPECT_NE(result.error.find(GetParam().error_part), std::string::npos) << result.error;
}

// Existence is checked before location: the sibling directory was not created, so that case
// answers "No such file" and not the data directory reason. In the dot_dot case, "sub/../.."
// climbs from the data directory to its parent, where secret.txt really exists. The names become
// part of the test names, so they use only letters and underscores.
INSTANTIATE_TEST_SUITE_P(
    Paths, OpenablePath,
    testing::Values(OpenCase{"relative", "print-export.html", "not an absolute path"},
                    OpenCase{"option_like", "--help", "not an absolute path"},
                    OpenCase{"missing", "{data}/missing.html", "No such file"},
                    OpenCase{"directory", "{data}/sub", "not a regular file"},
                    OpenCase{"data_directory_itself", "{data}", "data directory"},
                    OpenCase{"outside", "{home}/secret.txt", "data directory"},
                    OpenCase{"dot_dot_escape", "{data}/sub/../../secret.txt", "data directory"},
                    OpenCase{"link_to_outside", "{data}/link.txt", "data directory"},
                    OpenCase{"sibling_with_common_prefix", "{data}-other/x.html", "No such file"},
                    OpenCase{"desktop_launcher", "{data}/evil.desktop", "not a document"},
                    OpenCase{"shell_script", "{data}/run.sh", "not a document"},
                    OpenCase{"no_extension", "{data}/tool", "not a document"},
                    OpenCase{"launcher_behind_a_document_name", "{data}/page.html.desktop", "not a document"},
                    OpenCase{"link_named_as_a_document", "{data}/launcher.html", "not a document"},
                    OpenCase{"owner_may_execute", "{data}/owner.html", "an executable file"},
                    OpenCase{"group_may_execute", "{data}/group.pdf", "an executable file"},
                    OpenCase{"others_may_execute", "{data}/other.txt", "an executable file"}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST(OpenablePath, AcceptsADocumentInsideAndResolvesIt) {
  TempDir home;
  fs::path data = home.path / "data";
  fs::create_directories(data / "sub");
  std::ofstream(data / "print-export.html") << "<p>x</p>";
  auto result = quillarc::openable_path((data / "sub" / ".." / "print-export.html").string(), data);
  ASSERT_TRUE(result.path) << result.error;
  // The result is the canonical path, without the ".." and with links in the temporary directory
  // resolved.
  EXPECT_EQ(*result.path, fs::canonical(data / "print-export.html"));
  // Without a data directory nothing can be inside it, so even a good document is refused.
  EXPECT_FALSE(quillarc::openable_path((data / "print-export.html").string(), std::nullopt).path);

  // Extensions of the kinds accepted, in a subdirectory this time; PRINT.HTML shows that case does
  // not matter.
  for (const char* name : {"Novel.docx", "Novel.epub", "Bible.pdf", "outline.md", "arc.txt", "arc.opml", "wave.svg",
                           "wave.png", "scenes.csv", "PRINT.HTML"}) {
    std::ofstream(data / "sub" / name) << "x";
    auto document = quillarc::openable_path((data / "sub" / name).string(), data);
    EXPECT_TRUE(document.path) << name << ": " << document.error;
  }
}

// Puts a stand-in opener first on PATH that records its arguments, one a line.
class OpenFileCommand : public testing::Test {
 protected:
  void SetUp() override {
    old_path_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    fs::create_directories(bin());
    std::ofstream script(bin() / "xdg-open");
    // The script writes to a .tmp file and renames it at the end, so a test that sees "opened"
    // finds it complete.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (home.path / "opened").string()
           << ".tmp\"\nmv \"" << (home.path / "opened").string() << ".tmp\" \"" << (home.path / "opened").string()
           << "\"\n";
    // Closing flushes the text and matters for the start as well: Linux refuses to execute a file
    // that is still open for writing.
    script.close();
    fs::permissions(bin() / "xdg-open", fs::perms::owner_all);
    // The old PATH stays behind the new entry because the script itself needs mv.
    setenv("PATH", (bin().string() + ":" + old_path_).c_str(), 1);
    t.start();
  }
  void TearDown() override { setenv("PATH", old_path_.c_str(), 1); }

  fs::path bin() { return home.path / "bin"; }
  std::optional<std::string> wait_for_opened() {
    // Polls up to 500 times at 10 ms, about five seconds, and gives nullopt if the opener left no
    // record.
    for (int i = 0; i < 500; ++i) {
      if (fs::exists(home.path / "opened")) {
        std::ifstream in(home.path / "opened");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }

  // Children of this process that have ended but were not reaped.
  static int zombie_children() {
    int zombies = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      if (!std::getline(stat, line)) continue;
      // A line reads like "42 (some name) Z 7 ...". The name may hold spaces and brackets, so the
      // last ")" marks its end; two characters further on come the state and the parent's id.
      // Entries of /proc without a readable stat file were skipped above.
      auto close = line.rfind(')');
      if (close == std::string::npos) continue;
      std::istringstream rest(line.substr(close + 2));
      char state;
      int ppid;
      rest >> state >> ppid;
      if (ppid == getpid() && state == 'Z') ++zombies;
    }
    return zombies;
  }

  TempDir home;
  // Built from home.path, so home must be declared first; it is then also destroyed after the app.
  TestApp t{home.path};
  std::string old_path_;
};

TEST_F(OpenFileCommand, StartsTheOpenerWithThePathAsItsOnlyArgumentAndReapsIt) {
  fs::path data = home.path / "data" / "app.quillarc.test";
  fs::create_directories(data);
  // A shell would split this name at the spaces and the semicolon and run the part in brackets. It
  // must arrive as one argument, which the script records as one line.
  fs::path file = data / "print export; $(touch pwned).html";
  std::ofstream(file) << "<p>x</p>";

  Answer a = call_and_wait(t, *t.main(), "open_file_with_default_app", {{"path", file.string()}});
  ASSERT_TRUE(a.ok) << a.error;
  EXPECT_TRUE(a.value.is_null());
  EXPECT_EQ(wait_for_opened(), file.string() + "\n");
  EXPECT_FALSE(fs::exists(home.path / "pwned"));

  // Starts at 1 so that the loop looks at least once. The child may be reaped a little after the
  // answer, hence the repeated checks.
  int zombies = 1;
  for (int i = 0; i < 500 && zombies > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    zombies = zombie_children();
  }
  EXPECT_EQ(zombies, 0);
}

TEST_F(OpenFileCommand, RefusedPathStartsNothing) {
  std::ofstream(home.path / "elsewhere.html") << "x";
  Answer a = call(*t.app, *t.main(), "open_file_with_default_app", {{"path", (home.path / "elsewhere.html").string()}});
  EXPECT_FALSE(a.ok);
  EXPECT_NE(a.error.find("data directory"), std::string::npos) << a.error;
  // An absence cannot be waited for, so this leaves time for an opener started by mistake to write
  // its record.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(home.path / "opened"));
}

TEST_F(OpenFileCommand, MissingOpenerAnswersTheSystemsText) {
  fs::path data = home.path / "data" / "app.quillarc.test";
  fs::create_directories(data);
  std::ofstream(data / "print-export.html") << "x";
  // This directory does not exist, so the search for xdg-open fails although the document itself
  // is acceptable. TearDown restores PATH.
  setenv("PATH", (home.path / "empty").c_str(), 1);
  Answer a = call(*t.app, *t.main(), "open_file_with_default_app", {{"path", (data / "print-export.html").string()}});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, "No such file or directory");
}

TEST_F(OpenFileCommand, AnOpenerThatEndsInFailureAnswersThatNothingCouldOpenTheFile) {
  fs::path data = home.path / "data" / "app.quillarc.test";
  fs::create_directories(data);
  std::ofstream(data / "print-export.html") << "x";
  // As the desktop's opener ends when the default browser refuses to start.
  std::ofstream(bin() / "xdg-open", std::ios::trunc) << "#!/bin/sh\necho 'refusing to run' >&2\nexit 4\n";
  // Rewriting the script kept its execute permission from SetUp. The status is known only once the
  // opener has ended, so the answer has to be waited for; it carries the exit status 4 and not the
  // text the script printed.
  Answer a = call_and_wait(t, *t.main(), "open_file_with_default_app", {{"path", (data / "print-export.html").string()}});
  EXPECT_FALSE(a.ok);
  EXPECT_EQ(a.error, "no application could open the file (the opener ended with status 4)");
}

}  // namespace
