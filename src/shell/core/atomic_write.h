#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace shell {

// Replaces the file at `path` with `bytes` so that it holds either the old
// or the new content, never a part: the bytes go to a temporary file beside
// it, are flushed to disk and renamed over the target. An existing target
// keeps its permissions. Answers the operating system's error text on failure,
// after removing the temporary file. Temporaries of the same target that a
// killed write left behind are removed first, unless this process still
// holds them open.
std::optional<std::string> atomic_write(const std::filesystem::path& path, std::string_view bytes);

}  // namespace shell
