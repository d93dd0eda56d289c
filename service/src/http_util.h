#pragma once

#include <httplib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillarc::service {

using nlohmann::json;

// A refusal a handler throws; the routing turns it into a JSON answer
// {"error": message, "code": code?} with the given status.
struct ApiError : std::runtime_error {
  ApiError(int status, std::string message, std::string code = {}, int retryAfterSeconds = 0)
      : std::runtime_error(std::move(message)),
        status(status),
        code(std::move(code)),
        retryAfterSeconds(retryAfterSeconds) {}
  int status;
  std::string code;
  int retryAfterSeconds;  // sent as Retry-After when above 0
};

void sendJson(httplib::Response& res, const json& body, int status = 200);
void sendError(httplib::Response& res, int status, std::string_view message, std::string_view code = {});

// Wraps a handler so that an ApiError becomes its JSON answer.
httplib::Server::Handler guarded(httplib::Server::Handler handler);

// The body of a POST (read and checked for its type by withBody) as a JSON
// object: 400 when it does not parse or is not an object.
json jsonObjectBody(const httplib::Request& req);

// A field of a JSON body that must be text; missing gives nullopt, any other
// type is a 400 naming the field.
std::optional<std::string> optionalText(const json& body, const char* field);
std::string requiredText(const json& body, const char* field);
bool optionalBool(const json& body, const char* field, bool fallback);

// Query parameters. Values are checked for valid UTF-8; numbers must be
// whole numbers within the bounds, otherwise 400.
std::optional<std::string> textParam(const httplib::Request& req, const char* name, size_t maxLength = 200);
std::optional<std::int64_t> intParam(const httplib::Request& req, const char* name, std::int64_t min,
                                     std::int64_t max);
std::optional<std::string> choiceParam(const httplib::Request& req, const char* name,
                                       const std::vector<std::string_view>& choices);

// A path component matched by the route (digits only) as an id >= 1.
std::int64_t idFromPath(const std::string& digits);

bool validUtf8(std::string_view text);
// Number of Unicode code points in valid UTF-8 text.
size_t codePointCount(std::string_view text);
bool hasControlCharacters(std::string_view text);
std::string trim(std::string_view text);
// Lower-cases ASCII letters only, as SQLite's own lower() does.
std::string asciiLower(std::string_view text);
// Percent-encodes everything but the unreserved characters, for a value put
// in a link's query.
std::string percentEncode(std::string_view text);

}  // namespace quillarc::service
