#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>
#include <vector>

#include "plugin_fakes.h"
#include "shell/core/atomic_write.h"
#include "shell/core/base64.h"
#include "shell/core/file_worker.h"

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class FsCommands : public ::testing::Test {
 protected:
  ScratchDir home;
  PluginApp app{home.path};
  fs::path data() const { return app.dirs.app_local_data; }
};

TEST_F(FsCommands, AWorkingFileIsWrittenAndReadBackOnAFirstRun) {
  fs::path file = data() / "pv-planners-v1.json";
  Answer missing = app.call("plugin:fs|write_text_file", {{"path", file.string()}, {"contents", "{}"}});
  EXPECT_EQ(missing.error, "No such file or directory") << "the directory does not exist yet";

  ASSERT_TRUE(app.call("plugin:fs|mkdir", {{"path", data().string()}, {"recursive", true}}).ok);
  ASSERT_TRUE(app.call("plugin:fs|write_text_file", {{"path", file.string()}, {"contents", "{\"é\":1}"}}).ok);
  EXPECT_EQ(app.call("plugin:fs|read_text_file", {{"path", file.string()}}).value, "{\"é\":1}");
  EXPECT_EQ(app.call("plugin:fs|exists", {{"path", file.string()}}).value, true);
  shell::Json stat = app.call("plugin:fs|stat", {{"path", file.string()}}).value;
  EXPECT_EQ(stat["isFile"], true);
  EXPECT_EQ(stat["size"], 8);
  EXPECT_EQ(app.call("plugin:fs|read_dir", {{"path", data().string()}}).value,
            shell::Json::parse(R"([{"name":"pv-planners-v1.json","isDirectory":false,"isFile":true,"isSymlink":false}])"));
  ASSERT_TRUE(app.call("plugin:fs|remove", {{"path", file.string()}}).ok);
  EXPECT_EQ(app.call("plugin:fs|exists", {{"path", file.string()}}).value, false);
  EXPECT_EQ(app.call("plugin:fs|remove", {{"path", file.string()}}).error, "No such file or directory");
}

TEST_F(FsCommands, BytesCrossAsBase64AndTextMustBeUtf8) {
  fs::create_directories(app.dirs.document);
  fs::path file = app.dirs.document / "cover.bin";
  ASSERT_TRUE(app.call("plugin:fs|write_file", {{"path", file.string()}, {"data", "AP+A"}}).ok);
  EXPECT_EQ(read(file), std::string("\x00\xff\x80", 3));
  EXPECT_EQ(app.call("plugin:fs|read_file", {{"path", file.string()}}).value, "AP+A");
  EXPECT_EQ(app.call("plugin:fs|read_text_file", {{"path", file.string()}}).error, "stream did not contain valid UTF-8");
  EXPECT_EQ(app.call("plugin:fs|write_file", {{"path", file.string()}, {"data", "not base64!"}}).error,
            "invalid args `data` for command `write_file`: not Base64");
  EXPECT_EQ(read(file), std::string("\x00\xff\x80", 3)) << "a refused write changes nothing";
}

// A large file is read a part at a time: each answer holds only the bytes
// asked for, and the parts put together are the file.
TEST_F(FsCommands, APartOfAFileIsReadByItsOffsetAndLength) {
  fs::create_directories(app.dirs.document);
  fs::path file = app.dirs.document / "Novel.qlrc";
  std::string bytes = "0123456789";
  std::ofstream(file, std::ios::binary) << bytes;
  struct Case {
    shell::Json range;
    std::string part;
  };
  const Case cases[] = {
      {{{"offset", 0}, {"length", 4}}, "0123"},
      {{{"offset", 4}, {"length", 4}}, "4567"},
      {{{"offset", 8}, {"length", 4}}, "89"},
      {{{"offset", 10}, {"length", 4}}, ""},
      {{{"offset", 99}, {"length", 4}}, ""},
      {{{"offset", 3}}, "3456789"},
      {{{"length", 2}}, "01"},
      {{{"offset", 2}, {"length", 0}}, ""},
  };
  for (const auto& c : cases) {
    shell::Json args = c.range;
    args["path"] = file.string();
    Answer a = app.call("plugin:fs|read_file", args);
    ASSERT_TRUE(a.ok) << c.range.dump() << ": " << a.error;
    EXPECT_EQ(shell::base64_decode(a.value.get<std::string>()), c.part) << c.range.dump();
  }
  EXPECT_EQ(app.call("plugin:fs|read_file", {{"path", file.string()}, {"offset", "4"}}).error.substr(0, 41),
            "invalid args `offset` for command `read_f");
}

TEST_F(FsCommands, ArgumentErrorsNameTheArgumentAndTheCommand) {
  std::string doc = (app.dirs.document / "a.txt").string();
  struct Case {
    const char* command;
    shell::Json args;
    std::string error;
  };
  const Case cases[] = {
      {"plugin:fs|read_text_file", shell::Json::object(),
       "invalid args `path` for command `read_text_file`: missing field `path`"},
      {"plugin:fs|write_text_file", {{"path", doc}},
       "invalid args `contents` for command `write_text_file`: missing field `contents`"},
      {"plugin:fs|mkdir", {{"path", doc}, {"recursive", "yes"}}, "invalid args `recursive` for command `mkdir`"},
      {"plugin:path|join", {{"paths", "a/b"}}, "invalid args `paths` for command `join`"},
      {"plugin:path|resolve_directory", {{"directory", "Music"}},
       "invalid args `directory` for command `resolve_directory`: unknown directory \"Music\""},
      {"plugin:dialog|message", {{"message", "Hi"}, {"kind", "shout"}},
       "invalid args `kind` for command `message`: expected \"info\", \"warning\" or \"error\""},
      {"plugin:window|show", shell::Json::object(), "invalid args `label` for command `show`: missing field `label`"},
      {"plugin:window|show", {{"label", "inspector"}}, "window \"inspector\" not found"},
      {"plugin:fs|read_text_file", {{"path", "/etc/passwd"}}, "forbidden path: /etc/passwd"},
  };
  for (const auto& c : cases) {
    Answer a = app.call(c.command, c.args);
    EXPECT_FALSE(a.ok) << c.command;
    EXPECT_EQ(a.error.substr(0, c.error.size()), c.error) << c.command << ": " << a.error;
  }
}

TEST_F(FsCommands, WritesToOnePathLandInTheOrderIssued) {
  fs::create_directories(app.dirs.document);
  std::string file = (app.dirs.document / "Novel.qlrc").string();
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", std::to_string(i)}}).ok);
  }
  EXPECT_EQ(read(file), "19");
  // No temporary files are left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(app.dirs.document), fs::directory_iterator()), 1);
}

// A write whose disk is held up: it says when it has begun and waits for the
// test to let it through, then writes as the program does.
struct HeldWrite {
  std::promise<void> begun;
  std::promise<void> let_through;
  std::shared_future<void> through = let_through.get_future().share();
  std::vector<std::string> log;  // written on the file thread, read after the answer

  shell::WriteFile write() {
    return [this](const fs::path& path, std::string_view bytes) {
      begun.set_value();
      through.wait();
      auto error = shell::atomic_write(path, bytes);
      log.push_back("on disk " + path.filename().string());
      return error;
    };
  }
};

TEST(FsWrites, AWriteAnswersOnlyOnceItsFileIsWholeOnDisk) {
  ScratchDir home;
  HeldWrite held;
  PluginApp app(home.path, held.write());
  fs::create_directories(app.dirs.document);
  fs::path file = app.dirs.document / "Novel.qlrc";
  const std::string draft(4 * 1024 * 1024, 'w');

  struct AtAnswer {
    bool done = false;
    bool ok = false;
    std::string on_disk;
    std::vector<std::string> log;
  } at_answer;
  app.app->dispatch(app.main(), true, "plugin:fs|write_text_file", {{"path", file.string()}, {"contents", draft}},
                    [&](shell::Result r) {
                      at_answer = {true, r.is_ok(), read(file), held.log};
                    });
  held.begun.get_future().wait();
  EXPECT_FALSE(at_answer.done) << "the event loop is not kept waiting for the disk";
  EXPECT_TRUE(app.backend.nothing_posted()) << "no answer while the write is held up";

  held.let_through.set_value();
  app.backend.run_posted_until([&] { return at_answer.done; });
  EXPECT_TRUE(at_answer.ok);
  EXPECT_EQ(at_answer.log, std::vector<std::string>{"on disk Novel.qlrc"});
  EXPECT_EQ(at_answer.on_disk.size(), draft.size());
  EXPECT_TRUE(at_answer.on_disk == draft) << "the answer comes with the whole file in place";
}

// File commands issued after a write wait for it: a read, a stat or a
// removal never sees the file as it was before.
TEST(FsWrites, CommandsIssuedAfterAWriteSeeIt) {
  ScratchDir home;
  HeldWrite held;
  PluginApp app(home.path, held.write());
  fs::create_directories(app.dirs.document);
  std::string file = (app.dirs.document / "Novel.qlrc").string();
  auto write = call_later(*app.app, app.main(), "plugin:fs|write_text_file", {{"path", file}, {"contents", "draft"}});
  auto text = call_later(*app.app, app.main(), "plugin:fs|read_text_file", {{"path", file}});
  auto stat = call_later(*app.app, app.main(), "plugin:fs|stat", {{"path", file}});
  auto removed = call_later(*app.app, app.main(), "plugin:fs|remove", {{"path", file}});
  auto gone = call_later(*app.app, app.main(), "plugin:fs|exists", {{"path", file}});
  held.let_through.set_value();
  app.backend.run_posted_until([&] { return gone.answer->done; });

  EXPECT_TRUE(write.answer->ok);
  EXPECT_EQ(text.answer->value, "draft");
  EXPECT_EQ(stat.answer->value["size"], 5);
  EXPECT_TRUE(removed.answer->ok) << removed.answer->error;
  EXPECT_EQ(gone.answer->value, false);
}

// Work handed to the file thread from two threads runs in the order it was
// handed over, whether the second write comes while the first is on its way
// to the disk or while both still wait their turn.
TEST(FileWorker, TwoWritesToOneFileFromTwoThreadsEndInTheLaterOne) {
  for (bool second_while_first_writes : {true, false}) {
    SCOPED_TRACE(second_while_first_writes ? "while the first writes" : "while both wait");
    ScratchDir dir;
    fs::path file = dir.path / "Novel.qlrc";
    shell::FileWorker worker;
    std::promise<void> running;
    std::promise<void> go;
    std::shared_future<void> gone = go.get_future().share();
    std::promise<void> second_done;
    auto hold = [&] {
      running.set_value();
      gone.wait();
    };

    if (!second_while_first_writes) worker.run(shell::FileLane::general, file, hold);
    std::thread first([&] {
      worker.run(shell::FileLane::general, file, [&, second_while_first_writes] {
        if (second_while_first_writes) hold();
        shell::atomic_write(file, "the first draft");
      });
    });
    first.join();
    running.get_future().wait();
    std::thread second([&] {
      worker.run(shell::FileLane::general, file, [&] {
        shell::atomic_write(file, "the second draft");
        second_done.set_value();
      });
    });
    second.join();
    go.set_value();
    second_done.get_future().wait();
    EXPECT_EQ(read(file), "the second draft");
  }
}

TEST(FileWorker, WorkHandedOverBeforeItGoesIsDone) {
  ScratchDir dir;
  fs::path file = dir.path / "Novel.qlrc";
  {
    shell::FileWorker worker;
    std::promise<void> go;
    std::shared_future<void> gone = go.get_future().share();
    worker.run(shell::FileLane::large, file, [gone] { gone.wait(); });
    worker.run(shell::FileLane::journal, dir.path / "segment-1.json", [gone] { gone.wait(); });
    worker.run(shell::FileLane::general, file, [&] { shell::atomic_write(file, "the last draft"); });
    go.set_value();
  }
  EXPECT_EQ(read(file), "the last draft");
}

// A write that fails half-way (here the file-size limit stands in for a
// full disk) leaves the old content whole and no temporary file behind.
TEST(AtomicWrite, AnInterruptedWriteLeavesTheOldContent) {
  ScratchDir dir;
  fs::path file = dir.path / "Novel.qlrc";
  ASSERT_FALSE(shell::atomic_write(file, "the old draft"));
  fs::permissions(file, fs::perms(0640));

  auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  auto error = shell::atomic_write(file, std::string(64 * 1024, 'x'));
  setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previous_handler);

  ASSERT_TRUE(error);
  EXPECT_EQ(*error, "File too large");
  EXPECT_EQ(read(file), "the old draft");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);

  ASSERT_FALSE(shell::atomic_write(file, "the new draft"));
  EXPECT_EQ(read(file), "the new draft");
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640)) << "a replaced file keeps its permissions";
}

// Writes killed part-way leave their temporaries beside the target; the next
// write to it removes them, and nothing else.
TEST(AtomicWrite, AWriteRemovesTheTemporariesKilledWritesOfTheSameFileLeft) {
  ScratchDir dir;
  fs::path file = dir.path / "Novel.qlrc";
  ASSERT_FALSE(shell::atomic_write(file, "the old draft"));
  fs::create_directory(dir.path / ".Novel.qlrc.d1R2c3");
  fs::create_symlink(file, dir.path / ".Novel.qlrc.L1nk3d");
  struct Case {
    const char* name;
    bool stays;
  };
  const Case cases[] = {
      {".Novel.qlrc.a1B2c3", false},
      {".Novel.qlrc.ZZZZZZ", false},
      {".Novel.qlrc.h0ld3n", true},  // held open below, as by a write still running
      {".Novel.qlrc.old", true},
      {".Novel.qlrc.a1B2c3.bak", true},
      {".Novel.qlrc.a1-2c3", true},
      {"Novel.qlrc.a1B2c3", true},
      {".Other.qlrc.a1B2c3", true},
      {".Novel.qlrc.d1R2c3", true},  // a folder
      {".Novel.qlrc.L1nk3d", true},  // a link
  };
  for (const auto& c : cases) {
    if (!fs::exists(dir.path / c.name)) std::ofstream(dir.path / c.name) << "part of a draft";
  }
  std::ifstream held(dir.path / ".Novel.qlrc.h0ld3n");
  ASSERT_FALSE(shell::atomic_write(file, "the new draft"));
  EXPECT_EQ(read(file), "the new draft");
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(fs::symlink_status(dir.path / c.name)), c.stays) << c.name;
  }
}

}  // namespace

namespace {

// Only regular files are read: a named pipe nobody writes to, a device or a
// socket is refused at once, and the file thread goes on to the next command
// (a pipe opened for reading would otherwise wait for a writer for ever).
TEST_F(FsCommands, OnlyRegularFilesAreRead) {
  fs::create_directories(app.dirs.document);
  fs::path pipe = app.dirs.document / "Outline.opml";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // A socket cannot be opened at all: its refusal must still say what it is.
  fs::path socket = app.dirs.document / "Novel.qlrc";
  int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(socket.string().size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  for (const fs::path& special : {pipe, socket}) {
    for (const char* command : {"plugin:fs|read_text_file", "plugin:fs|read_file"}) {
      EXPECT_EQ(app.call(command, {{"path", special.string()}}).error, shell::kNotRegularFile) << command << " " << special;
    }
  }
  ::close(listener);
  std::string after = (app.dirs.document / "after.txt").string();
  ASSERT_TRUE(app.call("plugin:fs|write_text_file", {{"path", after}, {"contents", "next"}}).ok);
  EXPECT_EQ(app.call("plugin:fs|read_text_file", {{"path", after}}).value, "next");
  EXPECT_EQ(app.call("plugin:fs|read_file", {{"path", app.dirs.document.string()}}).error, "Is a directory");
  EXPECT_EQ(app.call("plugin:fs|read_file", {{"path", (app.dirs.document / "none.txt").string()}}).error, "No such file or directory");

  // Devices lie outside the scope; the reading itself refuses them too, one
  // that reads for ever and one (a terminal the process does not have) that
  // cannot be opened alike.
  for (const char* device : {"/dev/zero", "/dev/null", "/dev/tty"}) {
    std::string error;
    EXPECT_FALSE(shell::read_regular_file(device, error)) << device;
    EXPECT_EQ(error, shell::kNotRegularFile) << device;
  }
}

// A save given the stamp of the file as its window read or last wrote it
// refuses when another window has saved over it since, and says so apart
// from other failures; given null it replaces whatever is there.
TEST_F(FsCommands, ASaveRefusesToReplaceAFileAnotherWindowHasSavedSince) {
  fs::create_directories(app.dirs.document);
  std::string file = (app.dirs.document / "Novel.qlrc").string();
  ASSERT_TRUE(app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "opened"}}).ok);
  std::string opened = app.call("plugin:fs|stat", {{"path", file}}).value["stamp"];

  // Window A saves: its stamp is still the file's, and it gets the new one.
  Answer first = app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "A's change"}, {"expectedStamp", opened}});
  ASSERT_TRUE(first.ok) << first.error;
  std::string a_stamp = first.value;
  EXPECT_EQ(app.call("plugin:fs|stat", {{"path", file}}).value["stamp"], a_stamp);

  // Window B opened the file before A saved; its save is refused and A's change stays.
  Answer stale = app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "B's change"}, {"expectedStamp", opened}});
  EXPECT_EQ(stale.error, "changed on disk: " + file);
  EXPECT_EQ(read(file), "A's change");

  // Same size, same second: the stamp still tells the files apart.
  Answer again = app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "A's chang3"}, {"expectedStamp", a_stamp}});
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_NE(again.value, a_stamp);
  EXPECT_FALSE(app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "x"}, {"expectedStamp", a_stamp}}).ok);

  // B chose to overwrite; a file that has gone is written; no stamp, no check.
  EXPECT_TRUE(app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "B's change"}, {"expectedStamp", nullptr}}).ok);
  EXPECT_EQ(read(file), "B's change");
  fs::remove(file);
  EXPECT_TRUE(app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "again"}, {"expectedStamp", a_stamp}}).ok);
  EXPECT_TRUE(app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "plain"}}).value.is_null());
  EXPECT_EQ(app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "x"}, {"expectedStamp", 7}}).error.substr(0, 58),
            "invalid args `expectedStamp` for command `write_text_file`");
}

// The /proc/locks lines of the waiters blocked on a lock of the file.
std::vector<std::string> lock_waiters(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};
  std::string inode = ":" + std::to_string(info.st_ino) + " ";
  std::vector<std::string> waiters;
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos) waiters.push_back(line);
  }
  return waiters;
}

// Two programs' saves on one file take turns: a save that reaches the file
// while another program's save holds it waits for that save to end, then
// finds the file replaced and refuses, the other's save kept.
TEST_F(FsCommands, ASaveWaitsForAnotherProgramsSaveOfTheFileAndThenRefuses) {
  fs::create_directories(app.dirs.document);
  fs::path file = app.dirs.document / "Novel.qlrc";
  ASSERT_TRUE(app.call("plugin:fs|write_text_file", {{"path", file.string()}, {"contents", "opened"}}).ok);
  std::string opened = app.call("plugin:fs|stat", {{"path", file.string()}}).value["stamp"];

  // The other program's save is under way: it holds the file.
  int other = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  PendingAnswer save = call_later(*app.app, app.main(), "plugin:fs|write_text_file",
                                  {{"path", file.string()}, {"contents", "mine"}, {"expectedStamp", opened}});
  // Until this save is seen waiting for its turn, within the tests' patience.
  const char* patience = std::getenv("QUILLARC_TEST_WAIT_SECONDS");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(patience ? std::atoi(patience) : 300);
  while (lock_waiters(file).empty()) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the save never waited for the other program's";
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The other program replaces the file and lets go of it.
  ASSERT_FALSE(shell::atomic_write(file, "theirs"));
  ::close(other);

  app.backend.run_posted_until([&] { return save.answer->done; });
  EXPECT_EQ(save.answer->error, "changed on disk: " + file.string());
  EXPECT_EQ(read(file), "theirs");
}

}  // namespace
