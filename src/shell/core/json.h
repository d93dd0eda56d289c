#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace shell {
// Ordered, so that records keep their fields in the order they were written.
using Json = nlohmann::ordered_json;

// The deepest nesting of arrays and objects taken from a page. Copying,
// writing out or extending a value recurses once per level, so a value
// nested deeper than this could exhaust the stack; no command needs more.
inline constexpr int kMaxJsonDepth = 128;

// Whether the JSON text nests arrays and objects deeper than kMaxJsonDepth.
// Looks only at brackets outside strings, so it needs no stack of its own.
bool nests_too_deep(std::string_view text);

// The value of a JSON text from outside (a page's call), or nothing when it
// is not JSON or nests too deep.
std::optional<Json> parse_outside_json(std::string_view text);

// A value written out as JSON. Its texts may hold bytes from outside (file
// names, a page's event payload) that are not UTF-8: those are replaced with
// U+FFFD instead of failing the whole answer.
std::string json_text(const Json& value);
}  // namespace shell
