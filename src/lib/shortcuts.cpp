/*
 * Reads, checks, writes and applies the user's menu accelerators. One list of 36 keys and member
 * pointers, joined on first use with the ids and defaults of the command table, drives the
 * defaults, the JSON forms and the menu update, so they agree on fields and order. Loading starts
 * from the defaults and lets the file override them; problems in the text travel as
 * ShortcutsError, which load_shortcuts absorbs. Saving builds the whole text before it opens the
 * file and reports failure as a returned string.
 */
#include "lib/shortcuts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <limits>
#include <set>
#include <system_error>

#include "lib/commands.h"

namespace quillarc {

using C = ShortcutsConfig;

namespace {

// The record's accelerator fields in field order: the settings file's keys.
// Which item each belongs to and its default are the command table's.
struct FieldKey {
  std::string_view key;
  std::optional<std::string> ShortcutsConfig::*member;
};
// The order is part of the format: entry i here is element i + 1 of the array form, and output
// follows it too, so moving an entry changes what a stored array means. The size of 36 turns a
// surplus entry into a compile error, but a missing one would leave an empty entry at the end.
constexpr std::array<FieldKey, 36> field_keys{{
    {"view_locations", &C::view_locations},
    {"view_sq", &C::view_sq},
    {"view_kn", &C::view_kn},
    {"view_pp", &C::view_pp},
    {"view_timeline", &C::view_timeline},
    {"view_wc", &C::view_wc},
    {"view_notes", &C::view_notes},
    {"view_pomodoro", &C::view_pomodoro},
    {"view_starter", &C::view_starter},
    {"view_compact", &C::view_compact},
    {"view_height_up", &C::view_height_up},
    {"view_height_down", &C::view_height_down},
    {"view_spread_fan", &C::view_spread_fan},
    {"view_spread_stack", &C::view_spread_stack},
    {"view_waveform", &C::view_waveform},
    {"view_dashboard", &C::view_dashboard},
    {"toggle_dark", &C::toggle_dark},
    {"add_board", &C::add_board},
    {"add_track", &C::add_track},
    {"add_char", &C::add_char},
    {"add_location", &C::add_location},
    {"add_pp", &C::add_pp},
    {"add_sq", &C::add_sq},
    {"add_kn", &C::add_kn},
    {"add_beat_before", &C::add_beat_before},
    {"add_beat_after", &C::add_beat_after},
    {"add_beat_to_stack", &C::add_beat_to_stack},
    {"char_profiles", &C::char_profiles},
    {"char_cmm_matrix", &C::char_cmm_matrix},
    {"char_cmm_tree", &C::char_cmm_tree},
    {"nav_planner", &C::nav_planner},
    {"nav_atlas", &C::nav_atlas},
    {"nav_clinic", &C::nav_clinic},
    {"nav_index", &C::nav_index},
    {"file_export", &C::file_export},
    {"help_probe", &C::help_probe},
}};

// Joins each key with the command whose `shortcut` is the same member pointer. A field that no
// command names keeps an empty menu id and no default; if several commands named one field, the
// last would win.
std::array<ShortcutField, 36> make_shortcut_fields() {
  std::array<ShortcutField, 36> fields;
  for (std::size_t i = 0; i < field_keys.size(); ++i) {
    const auto& [key, member] = field_keys[i];
    fields[i] = {key, {}, member, std::nullopt};
    for (const Command* command : all_commands()) {
      if (command->shortcut == member) fields[i] = {key, command->id, member, command->accelerator};
    }
  }
  return fields;
}

// Read through a function-local static, so code run while other files'
// statics are set up sees the fields filled.
const std::array<ShortcutField, 36>& fields() {
  static const std::array<ShortcutField, 36> made = make_shortcut_fields();
  return made;
}

}  // namespace

const std::array<ShortcutField, 36> shortcut_fields = fields();

ShortcutsConfig ShortcutsConfig::defaults() {
  ShortcutsConfig config;
  config.version = current_version;
  for (const auto& field : fields()) {
    if (field.default_accelerator) config.*field.member = std::string(*field.default_accelerator);
  }
  return config;
}

namespace {

// The version comes first and the 36 accelerators follow, so the array form holds at most 37
// elements.
constexpr std::size_t field_count = 36 + 1;

// What a JSON value is, for error messages.
std::string describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "boolean `" + value.dump() + "`";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case nlohmann::json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case nlohmann::json::value_t::string:
      // The replace handler puts U+FFFD in place of invalid UTF-8; the default handler would throw
      // while the error message is being built.
      return "string " + value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    case nlohmann::json::value_t::array:
      return "sequence";
    case nlohmann::json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

// Accepts whole numbers from 0 to 4294967295: 4 passes, while -1, 4294967296 and 4.0, which is
// parsed as a float, are refused.
std::uint32_t read_version(const nlohmann::json& value) {
  // Parsed text gives unsigned numbers; values built in code may be signed.
  bool whole = value.is_number_unsigned() || (value.is_number_integer() && value.get<std::int64_t>() >= 0);
  if (!whole || value.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    throw ShortcutsError("invalid value for `version`: " + describe(value) + ", expected u32");
  }
  return value.get<std::uint32_t>();
}

// Null is a choice of its own: it clears the accelerator, whereas a key left out of the record
// keeps its default.
std::optional<std::string> read_accelerator(const ShortcutField& field, const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_string()) {
    throw ShortcutsError("invalid type for `" + std::string(field.key) + "`: " + describe(value) +
                         ", expected a string or null");
  }
  return value.get<std::string>();
}

// The pointer stays valid for the rest of the run, since it points into the function-local static
// array.
const ShortcutField* field_named(std::string_view key) {
  for (const auto& field : fields()) {
    if (field.key == key) return &field;
  }
  return nullptr;
}

}  // namespace

// Lays the JSON over the defaults, so a partial record still comes out complete. Any bad value
// throws, and the caller never sees a half-read record.
ShortcutsConfig shortcuts_from_json(const nlohmann::json& value) {
  ShortcutsConfig config = ShortcutsConfig::defaults();
  if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (key == "version") {
        config.version = read_version(item);
      } else if (const ShortcutField* field = field_named(key)) {
        // A key that names no field falls through both tests and is ignored, so extra keys do not
        // stop a file from loading.
        config.*field->member = read_accelerator(*field, item);
      }
    }
    return config;
  }
  if (value.is_array()) {
    if (value.size() > field_count) {
      throw ShortcutsError("invalid length " + std::to_string(value.size()) +
                           ", expected struct ShortcutsConfig with " + std::to_string(field_count) + " elements");
    }
    // A short array is accepted: [4, null] sets the version, clears view_locations and leaves the
    // other 35 accelerators at their defaults.
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i == 0) {
        config.version = read_version(value[i]);
      } else {
        const ShortcutField& field = fields()[i - 1];
        config.*field.member = read_accelerator(field, value[i]);
      }
    }
    return config;
  }
  throw ShortcutsError("invalid type: " + describe(value) + ", expected struct ShortcutsConfig");
}

ShortcutsConfig parse_shortcuts(std::string_view text) {
  // nlohmann keeps the last of two equal keys; a duplicate is caught while
  // parsing instead, and only among the record's own (top-level) keys.
  std::set<std::string> seen;
  auto on_event = [&seen](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    // The parser reports keys of the outermost object at depth 1 and nested ones deeper, so equal
    // keys inside a nested object are not caught here.
    if (event == nlohmann::json::parse_event_t::key && depth == 1) {
      const auto& key = parsed.get_ref<const std::string&>();
      // ShortcutsError is not an nlohmann exception, so it passes the catch below with its message
      // unchanged.
      if (!seen.insert(key).second) throw ShortcutsError("duplicate field `" + key + "`");
    }
    // Answering false would make the parser discard the element.
    return true;
  };
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(text.begin(), text.end(), on_event);
  } catch (const nlohmann::json::exception& e) {
    throw ShortcutsError(e.what());
  }
  return shortcuts_from_json(value);
}

nlohmann::ordered_json shortcuts_to_json(const ShortcutsConfig& config) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  out["version"] = config.version;
  for (const auto& field : fields()) {
    const auto& accelerator = config.*field.member;
    // A cleared accelerator is written as null rather than left out; otherwise the next load would
    // bring its default back.
    out[std::string(field.key)] = accelerator ? nlohmann::ordered_json(*accelerator) : nlohmann::ordered_json();
  }
  return out;
}

std::string pretty_shortcuts(const ShortcutsConfig& config) { return shortcuts_to_json(config).dump(2); }

std::string compact_shortcuts(const ShortcutsConfig& config) { return shortcuts_to_json(config).dump(); }


std::filesystem::path shortcuts_path(const std::optional<std::filesystem::path>& config_dir) {
  return config_dir ? *config_dir / "shortcuts.json" : std::filesystem::path("shortcuts.json");
}

namespace {

// Nothing means the file could not be opened or read. An empty file gives an empty string, which
// then fails as JSON, so both end in the defaults.
std::optional<std::string> read_file(const std::filesystem::path& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[8192];
  while (true) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the read before any data came, so it is simply repeated.
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return text;
}

std::string os_error(int code) { return std::system_category().message(code); }

}  // namespace

LoadedShortcuts load_shortcuts(const std::optional<std::filesystem::path>& config_dir) {
  LoadedShortcuts loaded{shortcuts_path(config_dir), ShortcutsConfig::defaults()};
  auto text = read_file(loaded.path);
  if (!text) return loaded;
  try {
    ShortcutsConfig parsed = parse_shortcuts(*text);
    // An older record is dropped as a whole: version 3 gives the defaults, 4 and 5 are taken. A
    // record without a version key passes, because it inherits 4 from the defaults.
    if (parsed.version >= ShortcutsConfig::current_version) loaded.config = std::move(parsed);
  } catch (const ShortcutsError&) {
    // A broken file starts the program with the defaults and stays as it is.
  }
  return loaded;
}

std::optional<std::string> write_shortcuts(const std::filesystem::path& path, const ShortcutsConfig& config) {
  // A bare file name has no parent, so there is no directory to create.
  if (path.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return ec.message();
  }
  std::string text;
  try {
    // Dumping throws on text that is not valid UTF-8. It has to come before the open, because
    // O_TRUNC empties the existing file at once.
    text = pretty_shortcuts(config);
  } catch (const nlohmann::json::exception& e) {
    return std::string(e.what());
  }
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return os_error(errno);
  std::string_view rest = text;
  // One write may take only part of the text: if 500 of 900 bytes are accepted, the next round
  // sends the remaining 400.
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      // Kept before the close, which may overwrite errno.
      int code = errno;
      ::close(fd);
      return os_error(code);
    }
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
  // Closing can still report a write error that the system held back, so its result counts as
  // well.
  if (::close(fd) != 0) return os_error(errno);
  return std::nullopt;
}

void apply_shortcuts(const std::map<std::string, std::shared_ptr<shell::MenuItem>, std::less<>>& menu_items,
                     const ShortcutsConfig& config) {
  if (menu_items.empty()) return;
  for (const auto& field : fields()) {
    // The map's std::less<> lets the string_view id be looked up without building a string.
    auto it = menu_items.find(field.menu_id);
    if (it == menu_items.end()) continue;
    // A text the menu refuses leaves the item's accelerator as it was.
    (void)it->second->set_accelerator(config.*field.member);
  }
}

}  // namespace quillarc
