#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Standard Base64 with padding; how file bytes cross the JSON transport.
std::string base64_encode(std::string_view bytes);
// Nothing for text that is not Base64 (whitespace is not accepted).
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace shell
