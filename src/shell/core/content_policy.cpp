/*
 * Builds the policy's text: origin_of cuts each given address down to its origin, and
 * content_security_policy adds those origins to the connection and image sources.
 */
#include "content_policy.h"

#include <cctype>

namespace shell {

std::string origin_of(const std::string& url) {
  for (const char* scheme : {"http://", "https://"}) {
    std::string prefix = scheme;
    if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) continue;
    size_t end = url.find_first_of("/?#", prefix.size());
    std::string authority = url.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
    // Only what a CSP source may hold: no credentials, spaces or separators.
    for (unsigned char c : authority) {
      // An "@", a space or a ";" drops the whole address, since a ";" would end the directive it
      // is pasted into. Colons and brackets stay for ports and IPv6 hosts.
      if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']') return {};
    }
    return authority.empty() ? std::string() : prefix + authority;
  }
  return {};
}

std::string content_security_policy(const std::vector<std::string>& connect_to) {
  std::string connect = "'self'";
  for (const auto& url : connect_to) {
    // An address without a usable origin is skipped; with none left, connections go to the
    // application only.
    if (std::string origin = origin_of(url); !origin.empty()) connect += " " + origin;
  }
  return "default-src 'self'; script-src 'self'; style-src 'self'; style-src-attr 'unsafe-inline'; "
         "connect-src " + connect + "; img-src " + connect + " data: blob: https:; font-src 'self' data:; "
         "media-src 'self' data: blob:; worker-src 'self' blob:; object-src 'none'; base-uri 'self'; "
         "form-action 'self'; frame-ancestors 'none'";
}

}  // namespace shell
