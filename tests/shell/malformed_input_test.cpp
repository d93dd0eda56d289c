// Calls no page of the program would make: arguments nested beyond any
// command's need, texts and names that are not UTF-8. Each is answered, or
// written out with its bad bytes replaced, and the program goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "plugin_fakes.h"
#include "shell/core/json.h"
#include "shell/core/utf8.h"

namespace fs = std::filesystem;

namespace {

std::string nested(int depth) { return "{\"a\":" + std::string(depth, '[') + std::string(depth, ']') + "}"; }

TEST(OutsideJson, NestingBeyondTheBoundIsRefusedWithoutRecursing) {
  struct Case {
    std::string text;
    bool taken;
  };
  const Case cases[] = {
      {nested(shell::kMaxJsonDepth - 1), true},
      {nested(shell::kMaxJsonDepth), false},
      {nested(100000), false},
      {std::string(100000, '['), false},                                     // never closed
      {"{\"text\":\"" + std::string(100000, '[') + "\"}", true},             // brackets inside a string
      {"{\"text\":\"\\\"" + std::string(200, '{') + "\"}", true},            // after an escaped quote
      {"{\"a\":", false},                                                    // not JSON
  };
  for (const auto& c : cases) {
    auto parsed = shell::parse_outside_json(c.text);
    EXPECT_EQ(parsed.has_value(), c.taken) << c.text.substr(0, 40);
    if (parsed) {
      shell::Json copy = *parsed;
      copy["contents"] = "a field added, as a command's text is";
      EXPECT_TRUE(copy.is_object());
    }
  }
}

TEST(OutsideJson, BytesThatAreNotUtf8AreReplacedWhenWrittenOut) {
  std::string latin1 = "Caf\xe9";
  EXPECT_EQ(shell::json_text(shell::Json{{"name", latin1}}), "{\"name\":\"Caf\xef\xbf\xbd\"}");
  EXPECT_EQ(shell::json_text(shell::Json("caf\xc3\xa9")), "\"caf\xc3\xa9\"") << "UTF-8 stays as it is";
}

class MalformedCalls : public ::testing::Test {
 protected:
  ScratchDir home;
  PluginApp app{home.path};
};

// An event whose payload (sent as a long text, byte for byte) is not UTF-8
// reaches the listening window with the bad bytes replaced.
TEST_F(MalformedCalls, AnEventPayloadThatIsNotUtf8IsDeliveredReplaced) {
  ASSERT_TRUE(app.call("plugin:event|listen", {{"event", "tick\xfe"}}).ok);
  std::string payload(70 * 1024, '\xff');
  for (const char* command : {"plugin:event|emit", "plugin:event|emit_to"}) {
    SCOPED_TRACE(command);
    auto& scripts = app.backend.window("main").scripts;
    scripts.clear();
    Answer answer = app.call(command, {{"target", "main"}, {"event", "tick\xfe"}, {"payload", {{"text", payload}}}});
    ASSERT_TRUE(answer.ok) << answer.error;
    ASSERT_FALSE(scripts.empty());
    EXPECT_TRUE(shell::is_valid_utf8(scripts.back()));
    EXPECT_NE(scripts.back().find("\"tick\xef\xbf\xbd\""), std::string::npos);
    EXPECT_NE(scripts.back().find("\xef\xbf\xbd\xef\xbf\xbd"), std::string::npos);
  }
}

// A folder of a package whose name is not UTF-8 (written on a system with
// another encoding) is listed with its bad bytes replaced, beside the others.
TEST_F(MalformedCalls, NamesThatAreNotUtf8AreListedReplaced) {
  fs::path data = app.dirs.document / "Novel.scriv" / "Files" / "Data";
  fs::create_directories(data / "Caf\xe9");
  fs::create_directories(data / "1A2B");
  std::ofstream(data / "\xff.rtf") << "{\\rtf1}";
  Answer answer = app.call("plugin:fs|read_dir", {{"path", data.string()}});
  ASSERT_TRUE(answer.ok) << answer.error;
  std::vector<std::string> names;
  for (const auto& entry : answer.value) names.push_back(entry["name"].get<std::string>());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1A2B", "Caf\xef\xbf\xbd", "\xef\xbf\xbd.rtf"}));
  EXPECT_TRUE(shell::is_valid_utf8(shell::json_text(answer.value)));
}

// A file picked in a dialog whose name is not UTF-8 is refused, naming it
// with its bad bytes replaced, and gains no access: the page could only name
// it otherwise, and a save by that other name would write another file.
TEST_F(MalformedCalls, PickedNamesThatAreNotUtf8AreRefused) {
  ScratchDir volume;
  fs::path picked = volume.path / "Caf\xe9.qlrc";
  std::ofstream(picked) << "{}";
  const std::string refusal = std::string(shell::kPickedNameNotUtf8) + (volume.path / "Caf\xef\xbf\xbd.qlrc").string();
  struct Case {
    const char* command;
    shell::Json args;
  };
  const Case cases[] = {
      {"plugin:dialog|open", shell::Json::object()},
      {"plugin:dialog|open", {{"multiple", true}}},
      {"plugin:dialog|save", shell::Json::object()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.dump());
    auto pending = call_later(*app.app, app.main(), c.command, c.args);
    if (std::string(c.command) == "plugin:dialog|save") {
      app.backend.save_answers.back()(picked.string());
    } else {
      app.backend.open_answers.back()(std::vector<std::string>{(volume.path / "Plain.qlrc").string(), picked.string()});
    }
    ASSERT_TRUE(pending.answer->done);
    EXPECT_FALSE(pending.answer->ok);
    EXPECT_EQ(pending.answer->error, refusal);
  }
  EXPECT_FALSE(app.call("plugin:fs|read_text_file", {{"path", picked.string()}}).ok);
  EXPECT_FALSE(app.call("plugin:fs|exists", {{"path", (volume.path / "Plain.qlrc").string()}}).ok);
}

// A fault that file work did not catch (a value it cannot write out,
// memory) is the command's error answer, and the file thread goes on.
TEST(FileWork, AFaultItDidNotCatchIsItsErrorAnswer) {
  ScratchDir home;
  PluginApp app(home.path, [](const fs::path&, std::string_view) -> std::optional<std::string> {
    throw std::runtime_error("the text cannot be written out");
  });
  std::string file = (app.dirs.document / "Novel.qlrc").string();
  Answer written = app.call("plugin:fs|write_text_file", {{"path", file}, {"contents", "{}"}});
  EXPECT_FALSE(written.ok);
  EXPECT_EQ(written.error, "the command failed: the text cannot be written out");
  Answer exists = app.call("plugin:fs|exists", {{"path", file}});
  ASSERT_TRUE(exists.ok) << exists.error;
  EXPECT_FALSE(exists.value.get<bool>());
}

}  // namespace
