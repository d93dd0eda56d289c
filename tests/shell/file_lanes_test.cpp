#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <mutex>
#include <sstream>

#include "plugin_fakes.h"
#include "shell/core/atomic_write.h"
#include "shell/core/file_worker.h"
#include "shell/core/fs_plugin.h"

namespace fs = std::filesystem;
using shell::FileLane;

namespace {

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the jobs did, in the order they did it, from any lane's thread.
struct Log {
  std::mutex mutex;
  std::vector<std::string> lines;
  void add(const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  }
  std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return lines;
  }
};

// A job that waits for the test to let it through.
struct Gate {
  std::promise<void> opened;
  std::shared_future<void> open = opened.get_future().share();
};

const char* lane_name(FileLane lane) {
  return lane == FileLane::general ? "general" : lane == FileLane::journal ? "journal" : "large";
}

// Work on a path handed over for another lane while earlier work on it is
// held up still runs after that work, never beside it: the same file, a
// file and then its folder, a folder and then a file in it. The later job's
// own lane is free meanwhile: work handed to it afterwards on another path
// has run before the held job is let through.
TEST(FileLanes, WorkOnOnePathKeepsItsOrderWhateverItsLane) {
  struct Case {
    FileLane first_lane;
    const char* first_path;
    FileLane second_lane;
    const char* second_path;
  };
  const Case cases[] = {
      {FileLane::large, "Novel.qlrc", FileLane::general, "Novel.qlrc"},
      {FileLane::large, "Novel.qlrc", FileLane::journal, "Novel.qlrc"},
      {FileLane::general, "Novel.qlrc", FileLane::large, "Novel.qlrc"},
      {FileLane::journal, "data/pv-journal-1.json", FileLane::general, "data"},
      {FileLane::large, "data", FileLane::journal, "data/pv-journal-1.json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(lane_name(c.first_lane)) + " " + c.first_path + " then " + lane_name(c.second_lane) +
                 " " + c.second_path);
    ScratchDir dir;
    Log log;
    Gate gate;
    {
      shell::FileWorker worker;
      worker.run(c.first_lane, dir.path / c.first_path, [&] {
        gate.open.wait();
        log.add("first");
      });
      worker.run(c.second_lane, dir.path / c.second_path, [&] { log.add("second"); });
      std::promise<void> elsewhere;
      worker.run(c.second_lane, dir.path / "elsewhere.json", [&] {
        log.add("elsewhere");
        elsewhere.set_value();
      });
      elsewhere.get_future().wait();
      gate.opened.set_value();
    }
    EXPECT_EQ(log.all(), (std::vector<std::string>{"elsewhere", "first", "second"}));
  }
}

// A folder removed while files inside it are being written in two other
// lanes goes only once both are written.
TEST(FileLanes, WorkOverlappingTwoLanesWaitsForBoth) {
  ScratchDir home;
  fs::path folder = home.path / "data";
  Log log;
  Gate large_gate;
  Gate journal_gate;
  {
    shell::FileWorker worker;
    auto held_write = [&](Gate& gate, const char* name) {
      return [&, name] {
        gate.open.wait();
        fs::create_directories(folder);
        shell::atomic_write(folder / name, "text");
        log.add(name);
      };
    };
    worker.run(FileLane::large, folder / "pv-planners-v1.json", held_write(large_gate, "pv-planners-v1.json"));
    worker.run(FileLane::journal, folder / "pv-journal-1.json", held_write(journal_gate, "pv-journal-1.json"));
    worker.run(FileLane::general, folder, [&] {
      fs::remove_all(folder);
      log.add("removed");
    });
    journal_gate.opened.set_value();
    large_gate.opened.set_value();
  }
  auto lines = log.all();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.back(), "removed");
  EXPECT_FALSE(fs::exists(folder));
}

// A writer whose large writes wait for the test; small ones go to disk at once.
struct HeldLargeWrites {
  std::promise<void> begun;
  Gate gate;
  shell::WriteFile write() {
    return [this](const fs::path& path, std::string_view bytes) {
      if (bytes.size() >= shell::kLargeWriteBytes) {
        begun.set_value();
        gate.open.wait();
      }
      return shell::atomic_write(path, bytes);
    };
  }
};

// While a project file of many bytes is on its way to a slow disk, a journal
// append, a small working file, a stat and a read of other files are all
// answered; a read of the project file itself waits and then sees it whole.
TEST(FileLanes, CommandsOnOtherFilesAreAnsweredWhileALargeWriteIsHeld) {
  ScratchDir home;
  HeldLargeWrites held;
  PluginApp app(home.path, held.write());
  fs::path data = app.dirs.app_local_data;
  fs::create_directories(data);
  fs::create_directories(app.dirs.document);
  shell::atomic_write(data / "pv-recent-files-v1.json", "[]");
  std::string project = (app.dirs.document / "Novel.qlrc").string();
  const std::string book(shell::kLargeWriteBytes + 1, 'w');

  auto save = call_later(*app.app, app.main(), "plugin:fs|write_text_file", {{"path", project}, {"contents", book}});
  held.begun.get_future().wait();
  auto reread = call_later(*app.app, app.main(), "plugin:fs|read_text_file", {{"path", project}});
  fs::path segment = data / "pv-planners-journal-v1-e1-7.json";
  auto append = call_later(*app.app, app.main(), "plugin:fs|write_text_file",
                           {{"path", segment.string()}, {"contents", "[{\"since\":0}]"}, {"journal", true}});
  auto small = call_later(*app.app, app.main(), "plugin:fs|write_text_file",
                          {{"path", (data / "pv-track-order-v1-b1.json").string()}, {"contents", "[]"}});
  auto stat = call_later(*app.app, app.main(), "plugin:fs|stat", {{"path", (data / "pv-recent-files-v1.json").string()}});
  auto recent = call_later(*app.app, app.main(), "plugin:fs|read_text_file",
                           {{"path", (data / "pv-recent-files-v1.json").string()}});
  app.backend.run_posted_until(
      [&] { return append.answer->done && small.answer->done && stat.answer->done && recent.answer->done; });
  EXPECT_TRUE(append.answer->ok) << append.answer->error;
  EXPECT_EQ(read(segment), "[{\"since\":0}]");
  EXPECT_TRUE(small.answer->ok) << small.answer->error;
  EXPECT_EQ(stat.answer->value["size"], 2);
  EXPECT_EQ(recent.answer->value, "[]");
  EXPECT_FALSE(save.answer->done);
  EXPECT_FALSE(reread.answer->done) << "a read of the file being written waits for the write";

  held.gate.opened.set_value();
  app.backend.run_posted_until([&] { return reread.answer->done; });
  EXPECT_TRUE(save.answer->ok) << save.answer->error;
  EXPECT_TRUE(reread.answer->value == book);

  Answer wrong = app.call("plugin:fs|write_text_file", {{"path", segment.string()}, {"contents", "[]"}, {"journal", "yes"}});
  EXPECT_EQ(wrong.error.rfind("invalid args `journal` for command `write_text_file`", 0), 0u) << wrong.error;
}

}  // namespace
