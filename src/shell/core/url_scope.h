#pragma once

#include <string_view>

namespace shell {

// The addresses the opener may hand to the default application: "http://",
// "https://", "mailto:" and "tel:" ones (the scheme in any case). Control
// characters and spaces are refused, so that what is checked is what is opened.
bool url_in_scope(std::string_view url);

}  // namespace shell
