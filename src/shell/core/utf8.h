#pragma once

#include <string>
#include <string_view>

namespace shell {

// True when `text` is well-formed UTF-8: no stray or overlong bytes, no
// surrogates, nothing past U+10FFFF.
bool is_valid_utf8(std::string_view text);

// `text` with each byte that is not part of well-formed UTF-8 replaced by
// U+FFFD: a file name the file system holds in another encoding.
std::string utf8_replaced(std::string_view text);

}  // namespace shell
