#pragma once

#include <string>
#include <vector>

namespace shell {

// The content-security policy every page of the application is served with:
// scripts, style sheets, fonts and media from the application only;
// connections to the application and the origins given (the remote
// service); images also from those origins and data:, blob: and https:
// addresses. Style
// attributes stay allowed, since the rich-text notes carry their formatting
// in them; they cannot run script.
std::string content_security_policy(const std::vector<std::string>& connect_to);

// The origin ("scheme://host[:port]") of an http or https address, or
// nothing for anything else.
std::string origin_of(const std::string& url);

}  // namespace shell
