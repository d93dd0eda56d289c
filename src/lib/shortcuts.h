#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/core/menu.h"

namespace quillarc {

// The user's accelerators for the 36 configurable menu items, as stored in
// `shortcuts.json`. Field order is the order of keys in every JSON form.
struct ShortcutsConfig {
  std::uint32_t version = 4;
  std::optional<std::string> view_locations;
  std::optional<std::string> view_sq;
  std::optional<std::string> view_kn;
  std::optional<std::string> view_pp;
  std::optional<std::string> view_timeline;
  std::optional<std::string> view_wc;
  std::optional<std::string> view_notes;
  std::optional<std::string> view_pomodoro;
  std::optional<std::string> view_starter;
  std::optional<std::string> view_compact;
  std::optional<std::string> view_height_up;
  std::optional<std::string> view_height_down;
  std::optional<std::string> view_spread_fan;
  std::optional<std::string> view_spread_stack;
  std::optional<std::string> view_waveform;
  std::optional<std::string> view_dashboard;
  std::optional<std::string> toggle_dark;
  std::optional<std::string> add_board;
  std::optional<std::string> add_track;
  std::optional<std::string> add_char;
  std::optional<std::string> add_location;
  std::optional<std::string> add_pp;
  std::optional<std::string> add_sq;
  std::optional<std::string> add_kn;
  std::optional<std::string> add_beat_before;
  std::optional<std::string> add_beat_after;
  std::optional<std::string> add_beat_to_stack;
  std::optional<std::string> char_profiles;
  std::optional<std::string> char_cmm_matrix;
  std::optional<std::string> char_cmm_tree;
  std::optional<std::string> nav_planner;
  std::optional<std::string> nav_atlas;
  std::optional<std::string> nav_clinic;
  std::optional<std::string> nav_index;
  std::optional<std::string> file_export;
  std::optional<std::string> help_probe;

  static constexpr std::uint32_t current_version = 4;
  static ShortcutsConfig defaults();

  bool operator==(const ShortcutsConfig&) const = default;
};

// One accelerator field: its JSON key, and from the command table the menu
// item it belongs to and its default.
struct ShortcutField {
  std::string_view key;
  std::string_view menu_id;
  std::optional<std::string> ShortcutsConfig::*member;
  std::optional<std::string_view> default_accelerator;
};

// The 36 accelerator fields in field order.
extern const std::array<ShortcutField, 36> shortcut_fields;

// Reading a record from JSON failed; the message names the problem.
struct ShortcutsError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads a record from a JSON value in object or array form; throws ShortcutsError.
ShortcutsConfig shortcuts_from_json(const nlohmann::json& value);
// Reads a record from JSON text; a key that occurs twice is an error too.
ShortcutsConfig parse_shortcuts(std::string_view text);

// The record with keys in field order.
nlohmann::ordered_json shortcuts_to_json(const ShortcutsConfig& config);
// The settings file's form: one field a line, two-space indent, no final line break.
std::string pretty_shortcuts(const ShortcutsConfig& config);
// The command results' form: one line, no spaces.
std::string compact_shortcuts(const ShortcutsConfig& config);

// Lets nlohmann read and write the record directly (command arguments and
// results), whichever JSON type the shell uses; one that keeps insertion
// order keeps field order.
template <typename BasicJson>
void from_json(const BasicJson& value, ShortcutsConfig& config) {
  config = shortcuts_from_json(nlohmann::json(value));
}
template <typename BasicJson>
void to_json(BasicJson& value, const ShortcutsConfig& config) {
  value = BasicJson(shortcuts_to_json(config));
}

// `shortcuts.json` in the configuration directory, or the bare file name
// when that directory is not known.
std::filesystem::path shortcuts_path(const std::optional<std::filesystem::path>& config_dir);

struct LoadedShortcuts {
  std::filesystem::path path;
  ShortcutsConfig config;
};

// The settings in force at start: the file's record, or the defaults when the
// file is missing, unreadable, malformed or outdated. Never touches the file.
LoadedShortcuts load_shortcuts(const std::optional<std::filesystem::path>& config_dir);

// Writes the pretty form to `path`, creating missing parent directories.
// Answers the error text on failure.
std::optional<std::string> write_shortcuts(const std::filesystem::path& path, const ShortcutsConfig& config);

// Sets the accelerators of the configurable items from a record. Items that
// are missing are skipped; a text the menu refuses leaves that item as it was.
void apply_shortcuts(const std::map<std::string, std::shared_ptr<shell::MenuItem>, std::less<>>& menu_items,
                     const ShortcutsConfig& config);

}  // namespace quillarc
