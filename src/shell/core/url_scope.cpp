/*
 * Judges an address by its text alone: its characters first, then the scheme before the first
 * colon, then, for web addresses, what follows that colon.
 */
#include "url_scope.h"

#include <cctype>
#include <string>

namespace shell {

bool url_in_scope(std::string_view url) {
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  auto colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string_view rest = url.substr(colon + 1);
  if (scheme == "mailto" || scheme == "tel") return true;
  if (scheme == "http" || scheme == "https") return rest.substr(0, 2) == "//" && rest.size() > 2;
  return false;
}

}  // namespace shell
