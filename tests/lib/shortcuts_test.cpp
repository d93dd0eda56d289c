/*
 * Exercises the shortcut record through its whole life: text to record, record to text, file to
 * record and back, and record to menu items. Most tests build an expected record from the defaults
 * with one field changed and compare whole records, so an unexpected change in another field fails
 * too. Two parameterised suites separate strict parsing, which throws on bad input, from loading,
 * which falls back to the defaults. File tests work in their own temporary directory and compare
 * raw bytes.
 */
#include "lib/shortcuts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "fakes.h"

namespace {

using quillarc::ShortcutsConfig;

// Takes a pointer to member, so one helper can change whichever accelerator a case needs. Passing
// nullopt means no accelerator, which differs from leaving the default in place.
ShortcutsConfig with(std::optional<std::string> ShortcutsConfig::*member, std::optional<std::string> value) {
  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.*member = std::move(value);
  return config;
}

// A missing file and an empty one both give an empty string here, so tests that care about
// existence must check it separately.
std::string slurp(const std::filesystem::path& path) {
  // Binary mode keeps line endings and invalid UTF-8 as they are, which the byte comparisons
  // depend on.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void spit(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the caller goes on to load it.
  std::ofstream(path, std::ios::binary) << text;
}

// Pins the key order, the two-space indent, null for an unset accelerator and the absence of a
// newline after the closing brace. A new or moved field must be changed here as well.
const char* const default_pretty =
    "{\n"
    "  \"version\": 4,\n"
    "  \"view_locations\": \"CmdOrCtrl+Shift+L\",\n"
    "  \"view_sq\": null,\n"
    "  \"view_kn\": \"CmdOrCtrl+Shift+K\",\n"
    "  \"view_pp\": \"CmdOrCtrl+Shift+P\",\n"
    "  \"view_timeline\": \"CmdOrCtrl+Shift+T\",\n"
    "  \"view_wc\": \"CmdOrCtrl+Shift+W\",\n"
    "  \"view_notes\": \"CmdOrCtrl+Shift+N\",\n"
    "  \"view_pomodoro\": \"CmdOrCtrl+Shift+R\",\n"
    "  \"view_starter\": \"CmdOrCtrl+Shift+B\",\n"
    "  \"view_compact\": \"CmdOrCtrl+Shift+F\",\n"
    "  \"view_height_up\": \"CmdOrCtrl+Alt+Shift+Up\",\n"
    "  \"view_height_down\": \"CmdOrCtrl+Alt+Shift+Down\",\n"
    "  \"view_spread_fan\": \"CmdOrCtrl+Alt+Shift+Right\",\n"
    "  \"view_spread_stack\": \"CmdOrCtrl+Alt+Shift+Left\",\n"
    "  \"view_waveform\": \"CmdOrCtrl+Shift+E\",\n"
    "  \"view_dashboard\": \"CmdOrCtrl+D\",\n"
    "  \"toggle_dark\": null,\n"
    "  \"add_board\": \"CmdOrCtrl+Alt+B\",\n"
    "  \"add_track\": \"CmdOrCtrl+Alt+T\",\n"
    "  \"add_char\": \"CmdOrCtrl+Alt+C\",\n"
    "  \"add_location\": \"CmdOrCtrl+Alt+L\",\n"
    "  \"add_pp\": \"CmdOrCtrl+Alt+P\",\n"
    "  \"add_sq\": \"CmdOrCtrl+Alt+Q\",\n"
    "  \"add_kn\": \"CmdOrCtrl+Alt+K\",\n"
    "  \"add_beat_before\": \"CmdOrCtrl+Alt+Left\",\n"
    "  \"add_beat_after\": \"CmdOrCtrl+Alt+Right\",\n"
    "  \"add_beat_to_stack\": \"CmdOrCtrl+Alt+S\",\n"
    "  \"char_profiles\": \"CmdOrCtrl+Alt+Shift+C\",\n"
    "  \"char_cmm_matrix\": \"CmdOrCtrl+Alt+Shift+M\",\n"
    "  \"char_cmm_tree\": \"CmdOrCtrl+Alt+Shift+T\",\n"
    "  \"nav_planner\": \"CmdOrCtrl+1\",\n"
    "  \"nav_atlas\": \"CmdOrCtrl+2\",\n"
    "  \"nav_clinic\": \"CmdOrCtrl+3\",\n"
    "  \"nav_index\": \"CmdOrCtrl+4\",\n"
    "  \"file_export\": \"CmdOrCtrl+E\",\n"
    "  \"help_probe\": null\n"
    "}";

TEST(ShortcutsForms, PrettyFileOfTheDefaultsByteForByte) {
  EXPECT_EQ(quillarc::pretty_shortcuts(ShortcutsConfig::defaults()), default_pretty);
}

TEST(ShortcutsForms, CompactResultIsOneLineInFieldOrder) {
  // Clearing the first accelerator shows that an unset field is written as null and not left out.
  // The rfind with position 0 matches only at the start of the text, so it works as a prefix test.
  std::string compact = quillarc::compact_shortcuts(with(&ShortcutsConfig::view_locations, std::nullopt));
  EXPECT_EQ(compact.rfind("{\"version\":4,\"view_locations\":null,\"view_sq\":null,\"view_kn\":\"CmdOrCtrl+Shift+K\",", 0),
            0u)
      << compact;
  EXPECT_NE(compact.find(",\"file_export\":\"CmdOrCtrl+E\",\"help_probe\":null}"), std::string::npos) << compact;
  // This search covers values as well as layout. It holds because no accelerator in the record
  // contains a space.
  EXPECT_EQ(compact.find_first_of(" \n"), std::string::npos);
}

// The 33 set and 3 unset accelerators make 36 fields. With the version in front, a full array form
// has 37 elements, the limit the array tests below rely on.
TEST(ShortcutsForms, DefaultsHaveThirtyThreeAcceleratorsAndThreeWithout) {
  ShortcutsConfig defaults = ShortcutsConfig::defaults();
  int set = 0;
  std::vector<std::string> unset;
  for (const auto& field : quillarc::shortcut_fields) {
    if (defaults.*field.member) ++set;
    else unset.emplace_back(field.key);
  }
  EXPECT_EQ(defaults.version, 4u);
  EXPECT_EQ(set, 33);
  EXPECT_EQ(unset, (std::vector<std::string>{"view_sq", "toggle_dark", "help_probe"}));
}

// One input for the strict parser. When expected is empty, error_part must occur somewhere in the
// message; an error case that leaves it at its default would accept any message.
struct ReadCase {
  const char* name;
  std::string text;
  std::optional<ShortcutsConfig> expected;  // nothing: an error is expected
  const char* error_part = "";
};

// Builds an array of the given length: the version 4 first, then accelerators ending in their
// index modulo 10. For example, array_of(3) gives [4,"CmdOrCtrl+1","CmdOrCtrl+2"], so a value that
// lands in the wrong field usually shows by its digit.
std::string array_of(std::size_t elements) {
  std::string text = "[4";
  for (std::size_t i = 1; i < elements; ++i) text += ",\"CmdOrCtrl+" + std::to_string(i % 10) + "\"";
  return text + "]";
}

// The accelerators stay at their defaults, so cases built with this differ from the default record
// in the version alone.
ShortcutsConfig version(std::uint32_t v) {
  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.version = v;
  return config;
}

class ReadShortcuts : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadShortcuts, ReadsTheRecord) {
  const ReadCase& c = GetParam();
  if (c.expected) {
    EXPECT_EQ(quillarc::parse_shortcuts(c.text), *c.expected);
  } else {
    try {
      quillarc::parse_shortcuts(c.text);
      // Reached only if parsing returned. Without it, input that is wrongly accepted would pass
      // the test unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const quillarc::ShortcutsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.error_part), std::string::npos) << e.what();
    }
  }
}

// Absent keys and missing array elements take their defaults, while an explicit null clears the
// accelerator. The version must be a whole number that fits 32 unsigned bits: 4294967296 is one
// above the largest, and -1 and 4.5 are refused too. An old version is no error at this level;
// load_shortcuts is what sets such a record aside.
INSTANTIATE_TEST_SUITE_P(
    Forms, ReadShortcuts,
    testing::Values(
        ReadCase{"empty_object", "{}", ShortcutsConfig::defaults()},
        ReadCase{"version_only_array", "[4]", ShortcutsConfig::defaults()},
        ReadCase{"null_is_no_accelerator", R"({"add_board": null})", with(&ShortcutsConfig::add_board, std::nullopt)},
        ReadCase{"absent_key_is_default", R"({"version": 4, "view_sq": "CmdOrCtrl+Q"})",
                 with(&ShortcutsConfig::view_sq, "CmdOrCtrl+Q")},
        ReadCase{"unknown_key_ignored", R"({"extra": {"a": 1}, "toggle_dark": "CmdOrCtrl+K"})",
                 with(&ShortcutsConfig::toggle_dark, "CmdOrCtrl+K")},
        ReadCase{"outdated_version_still_reads", R"({"version": 3})", version(3)},
        ReadCase{"array_in_field_order", R"([5, null, "CmdOrCtrl+Q"])",
                 [] {
                   // The array [5, null, "CmdOrCtrl+Q"] fills version, view_locations and view_sq
                   // in that order, and the fields after them keep their defaults. The lambda is
                   // needed because with() changes a single field.
                   ShortcutsConfig c = with(&ShortcutsConfig::view_locations, std::nullopt);
                   c.view_sq = "CmdOrCtrl+Q";
                   c.version = 5;
                   return c;
                 }()},
        ReadCase{"duplicate_key", R"({"view_sq": "CmdOrCtrl+Q", "view_sq": null})", std::nullopt,
                 "duplicate field `view_sq`"},
        ReadCase{"array_of_38", array_of(38), std::nullopt, "invalid length 38"},
        ReadCase{"negative_version", R"({"version": -1})", std::nullopt, "version"},
        ReadCase{"version_over_32_bits", R"({"version": 4294967296})", std::nullopt, "version"},
        ReadCase{"fractional_version", R"({"version": 4.5})", std::nullopt, "version"},
        ReadCase{"accelerator_not_text", R"({"view_sq": 5})", std::nullopt, "view_sq"},
        ReadCase{"not_a_record", "5", std::nullopt, "struct ShortcutsConfig"},
        ReadCase{"not_json", "{\"version\": 4", std::nullopt, "parse"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Checks both ends of the longest accepted array. Element 1 is view_locations and gets digit 1;
// element 36 is help_probe and gets 36 % 10 = 6. One more element gives the "invalid length 38"
// error above.
TEST(ReadShortcutsArray, ThirtySeventhElementIsHelpProbe) {
  ShortcutsConfig config = quillarc::parse_shortcuts(array_of(37));
  EXPECT_EQ(config.view_locations, "CmdOrCtrl+1");
  EXPECT_EQ(config.help_probe, "CmdOrCtrl+6");
}

// One state of the configuration directory and the record that loading must give for it. An empty
// optional means no file at all, which is not the same as a file with empty text.
struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // nothing: no file
  ShortcutsConfig expected;
};

class LoadShortcuts : public testing::TestWithParam<LoadCase> {};

// Loading must have no side effects: an existing file keeps its bytes even when its content is
// rejected, and a missing file is not created.
TEST_P(LoadShortcuts, GivesTheRecordInForceAndLeavesTheFile) {
  TempDir dir;
  auto path = dir.path / "shortcuts.json";
  if (GetParam().file) spit(path, *GetParam().file);
  auto loaded = quillarc::load_shortcuts(dir.path);
  EXPECT_EQ(loaded.path, path);
  EXPECT_EQ(loaded.config, GetParam().expected);
  if (GetParam().file) EXPECT_EQ(slurp(path), *GetParam().file);
  else EXPECT_FALSE(std::filesystem::exists(path));
}

// A file is taken whole or not at all. The version 3 case carries two accelerators, and neither
// survives. A file without a version counts as current, so its help_probe is kept, and a newer
// version such as 7 is kept with its number. The duplicate case repeats the same value, so a
// parser that let the last key win would give "CmdOrCtrl+Q" and fail against the default null.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadShortcuts,
    testing::Values(
        LoadCase{"no_file", std::nullopt, ShortcutsConfig::defaults()},
        LoadCase{"empty_object", "{}", ShortcutsConfig::defaults()},
        LoadCase{"outdated_file_ignored", R"({"version": 3, "add_board": "CmdOrCtrl+Alt+X", "view_sq": "CmdOrCtrl+Q"})",
                 ShortcutsConfig::defaults()},
        LoadCase{"null_add_board", R"({"version": 4, "add_board": null})",
                 with(&ShortcutsConfig::add_board, std::nullopt)},
        LoadCase{"help_probe_set", R"({"help_probe": "CmdOrCtrl+Shift+H"})",
                 with(&ShortcutsConfig::help_probe, "CmdOrCtrl+Shift+H")},
        LoadCase{"duplicate_key_ignored", R"({"view_sq": "CmdOrCtrl+Q", "view_sq": "CmdOrCtrl+Q"})",
                 ShortcutsConfig::defaults()},
        LoadCase{"broken_json", "{\"version\": 4,", ShortcutsConfig::defaults()},
        LoadCase{"not_utf8", "{\"view_sq\": \"\xff\"}", ShortcutsConfig::defaults()},
        LoadCase{"newer_version_kept", R"({"version": 7})", version(7)}),
    [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// With no configuration directory the result is a relative path, which the system resolves against
// the working directory.
TEST(LoadShortcutsPath, BareFileNameWithoutConfigurationDirectory) {
  EXPECT_EQ(quillarc::shortcuts_path(std::nullopt), std::filesystem::path("shortcuts.json"));
}

TEST(LoadShortcutsPath, UnreadablePathGivesDefaults) {
  TempDir dir;
  // A directory under the file's name makes a path that exists but cannot be read as a file, so
  // this takes a different route from the no_file case.
  std::filesystem::create_directory(dir.path / "shortcuts.json");
  EXPECT_EQ(quillarc::load_shortcuts(dir.path).config, ShortcutsConfig::defaults());
}

TEST(WriteShortcuts, CreatesMissingDirectoriesAndWritesThePrettyForm) {
  TempDir dir;
  // Two levels are missing, so creating just the immediate parent would not be enough.
  auto path = dir.path / "not" / "yet" / "shortcuts.json";
  // Writing does not judge accelerators: this text is stored and parsed back unchanged. Refusing
  // an unusable one is left to the menu item when the shortcuts are applied.
  ShortcutsConfig config = with(&ShortcutsConfig::file_export, "Nonsense+Key");
  config.version = 2;  // written as received
  // An empty optional means success; otherwise the result is the error text. ASSERT stops the test
  // here, since the reads below would have no file to look at.
  ASSERT_EQ(quillarc::write_shortcuts(path, config), std::nullopt);
  EXPECT_EQ(slurp(path), quillarc::pretty_shortcuts(config));
  EXPECT_EQ(quillarc::parse_shortcuts(slurp(path)), config);
  // An outdated record saved is ignored at the next start.
  EXPECT_EQ(quillarc::load_shortcuts(path.parent_path()).config, ShortcutsConfig::defaults());
}

TEST(WriteShortcuts, ReplacesALongerFileWholly) {
  TempDir dir;
  auto path = dir.path / "shortcuts.json";
  // The old content is longer than the new, so writing over it without truncating would leave a
  // tail of x characters after the closing brace.
  spit(path, std::string(5000, 'x'));
  ASSERT_EQ(quillarc::write_shortcuts(path, ShortcutsConfig::defaults()), std::nullopt);
  EXPECT_EQ(slurp(path), default_pretty);
}

// Provokes two different system errors: the target is itself a directory, and then a regular file
// stands where a parent directory is needed. The texts compared are the POSIX messages without any
// path or prefix.
TEST(WriteShortcuts, AnswersTheSystemsErrorText) {
  TempDir dir;
  std::filesystem::create_directory(dir.path / "shortcuts.json");
  EXPECT_EQ(quillarc::write_shortcuts(dir.path / "shortcuts.json", ShortcutsConfig::defaults()), "Is a directory");
  spit(dir.path / "file", "");
  EXPECT_EQ(quillarc::write_shortcuts(dir.path / "file" / "shortcuts.json", ShortcutsConfig::defaults()),
            "Not a directory");
}

TEST(ApplyShortcuts, SetsRemovesAndKeepsAcceleratorsItemByItem) {
  auto export_item = shell::MenuItem::normal("file-export", "Export…", false, "CmdOrCtrl+E");
  auto board = shell::MenuItem::normal("add-board", "Board", true, "CmdOrCtrl+Alt+B");
  auto dark = shell::MenuItem::normal("toggle-dark-mode", "Toggle Dark Mode", true);
  auto unrelated = shell::MenuItem::normal("file-save", "Save", false, "CmdOrCtrl+S");
  // The map holds three items while the record has 36 accelerators, so applying must pass over
  // fields whose item is absent. Keys are menu ids, which need not mirror the field name:
  // toggle_dark belongs to "toggle-dark-mode". The save item is left out on purpose and must stay
  // untouched.
  quillarc::MenuItemMap items{{"file-export", export_item}, {"add-board", board}, {"toggle-dark-mode", dark}};

  ShortcutsConfig config = ShortcutsConfig::defaults();
  config.file_export = "CmdOrCtrl+Bogus";  // refused by the menu
  config.add_board = std::nullopt;
  config.toggle_dark = "CmdOrCtrl+Shift+D";
  config.version = 0;  // plays no part
  quillarc::apply_shortcuts(items, config);

  // A refused accelerator leaves the previous one in force, while nullopt on the next item removes
  // it. The refusal also does not stop the items that follow from being updated.
  EXPECT_EQ(export_item->accelerator(), "CmdOrCtrl+E");
  EXPECT_EQ(board->accelerator(), std::nullopt);
  EXPECT_EQ(dark->accelerator(), "CmdOrCtrl+Shift+D");
  EXPECT_EQ(unrelated->accelerator(), "CmdOrCtrl+S");
}

}  // namespace
