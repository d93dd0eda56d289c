/*
 * Reads and checks what a request carries and writes the JSON answers. The readers report bad
 * input by throwing ApiError, which guarded() catches around the handler and passes to sendError,
 * so a handler can use the values without checking for failure. Absent optional values come back
 * as nullopt or a fallback, while present but malformed ones are refused. The text helpers work on
 * bytes and keep no state.
 */
#include "http_util.h"

#include <charconv>

namespace quillarc::service {

// Strings in the body must be valid UTF-8: dump() throws its own exception type otherwise, which
// guarded() does not catch.
void sendJson(httplib::Response& res, const json& body, int status) {
  res.status = status;
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

void sendError(httplib::Response& res, int status, std::string_view message, std::string_view code) {
  json body{{"error", message}};
  if (!code.empty()) body["code"] = code;
  sendJson(res, body, status);
}

// The error answer replaces any status and body the handler had set, but other headers set before
// the throw remain. Only ApiError is handled; other exceptions travel on to the server.
httplib::Server::Handler guarded(httplib::Server::Handler handler) {
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res) {
    try {
      handler(req, res);
    } catch (const ApiError& error) {
      if (error.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(error.retryAfterSeconds));
      sendError(res, error.status, error.what(), error.code);
    }
  };
}

json jsonObjectBody(const httplib::Request& req) {
  // With exceptions turned off, a failed parse returns a discarded value, which has to be tested
  // before the type. An empty body fails here, while [1] parses and is refused by the next check.
  json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded()) throw ApiError(400, "Request body is not valid JSON");
  if (!body.is_object()) throw ApiError(400, "Request body must be a JSON object");
  return body;
}

// An explicit null counts as absent, but empty text is a value, so requiredText accepts it too.
std::optional<std::string> optionalText(const json& body, const char* field) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw ApiError(400, std::string("Field '") + field + "' must be text");
  return it->get<std::string>();
}

std::string requiredText(const json& body, const char* field) {
  auto value = optionalText(body, field);
  if (!value) throw ApiError(400, std::string("Field '") + field + "' is required");
  return *value;
}

bool optionalBool(const json& body, const char* field, bool fallback) {
  auto it = body.find(field);
  if (it == body.end() || it->is_null()) return fallback;
  if (!it->is_boolean()) throw ApiError(400, std::string("Field '") + field + "' must be true or false");
  return it->get<bool>();
}

std::optional<std::string> textParam(const httplib::Request& req, const char* name, size_t maxLength) {
  if (!req.has_param(name)) return std::nullopt;
  auto value = req.get_param_value(name);
  // Must come before the length check, because codePointCount presumes valid UTF-8. The limit is
  // in code points, not bytes: é takes two bytes and counts as one.
  if (!validUtf8(value)) throw ApiError(400, std::string("Parameter '") + name + "' is not valid text");
  if (codePointCount(value) > maxLength)
    throw ApiError(400, std::string("Parameter '") + name + "' is too long");
  return value;
}

std::optional<std::int64_t> intParam(const httplib::Request& req, const char* name, std::int64_t min,
                                     std::int64_t max) {
  if (!req.has_param(name)) return std::nullopt;
  auto text = req.get_param_value(name);
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing characters as in 12abc, and ec reports overflow. A parameter
  // present but empty is an error, not an absent one.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < min || value > max)
    throw ApiError(400, std::string("Parameter '") + name + "' must be a whole number from " +
                            std::to_string(min) + " to " + std::to_string(max));
  return value;
}

std::optional<std::string> choiceParam(const httplib::Request& req, const char* name,
                                       const std::vector<std::string_view>& choices) {
  if (!req.has_param(name)) return std::nullopt;
  auto value = req.get_param_value(name);
  for (auto choice : choices)
    if (value == choice) return value;
  std::string list;
  for (auto choice : choices) list += (list.empty() ? "" : ", ") + std::string(choice);
  throw ApiError(400, std::string("Parameter '") + name + "' must be one of: " + list);
}

// Refuses 0 and numbers beyond 64 bits, which a digits-only route still lets through.
std::int64_t idFromPath(const std::string& digits) {
  std::int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || value < 1)
    throw ApiError(400, "Invalid id");
  return value;
}

// Decodes each sequence to check it: E2 82 AC starts as 2, becomes 0x82, then 0x20AC, and is
// accepted.
bool validUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto c = static_cast<unsigned char>(text[i]);
    size_t extra;
    std::uint32_t point;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, point = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, point = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, point = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so a sequence cut off by the end of the text
    // is refused before it is read.
    if (i + extra >= text.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Indexed by the number of continuation bytes, to refuse overlong forms: C0 AF decodes to
    // 0x2F, below the 0x80 that two bytes must reach. Surrogates and points above 0x10FFFF are
    // refused as well.
    static constexpr std::uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

size_t codePointCount(std::string_view text) {
  size_t count = 0;
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

bool hasControlCharacters(std::string_view text) {
  for (char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // without this cast.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return true;
  }
  return false;
}

std::string trim(std::string_view text) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  size_t begin = 0, end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Works byte by byte, so é becomes %C3%A9; a space becomes %20, not a plus sign.
std::string percentEncode(std::string_view text) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : text) {
    auto u = static_cast<unsigned char>(c);
    bool unreserved = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                      u == '_' || u == '.' || u == '~';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

}  // namespace quillarc::service
