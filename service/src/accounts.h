#pragma once

#include <httplib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "database.h"

namespace quillarc::service {

struct Service;

// Account rules shared by every endpoint that takes a password or a name.
inline constexpr size_t kMinPasswordLength = 10;
inline constexpr size_t kMaxPasswordLength = 1024;
inline constexpr size_t kMaxNameLength = 100;
inline constexpr std::int64_t kSessionSeconds = 24 * 3600;
inline constexpr std::int64_t kRememberedSessionSeconds = 30 * 24 * 3600;
inline constexpr std::int64_t kVerifySeconds = 24 * 3600;
inline constexpr std::int64_t kResetSeconds = 3600;

struct User {
  std::int64_t id = 0;
  std::string email;
  std::string name;
  std::int64_t createdAt = 0;
};

// The session user as the API answers it: name, email, createdAt (ISO 8601).
nlohmann::json userJson(const User& user);

// The user of the request's bearer token, when it names a live session.
std::optional<User> sessionUser(Connection& db, const httplib::Request& req);

// argon2id through libsodium; the stored text carries its own parameters.
// At most `workers` run at once and `waiting` more wait for a turn; beyond
// them the caller is refused with 429, kSignInBusy and Retry-After.
std::string hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);

size_t defaultSignInWorkers();  // one per core, from 2 to 256
void limitSignIns(size_t workers, size_t waiting);
inline constexpr const char* kSignInBusy = "Too many people are signing in right now. Please try again in a moment.";
inline constexpr int kSignInRetryAfterSeconds = 2;

// 32 random bytes as URL-safe base64, and the hash under which it is stored.
std::string newToken();
std::string tokenHash(std::string_view token);

// The operations behind the mailed links, shared by the JSON endpoints and
// the service's own pages. They refuse with an ApiError: code TOKEN_INVALID
// for an unknown or used token, TOKEN_EXPIRED for an old one, or a password
// rule's text.
void verifyEmailToken(Service& service, const std::string& token);
// Refuses a reset token as resetPasswordWithToken would, without using it.
void checkResetToken(Service& service, const std::string& token);
void resetPasswordWithToken(Service& service, const std::string& token, const std::string& password);

// The token of a link's query, percent-decoded once; "" when it has none.
std::string emailLinkToken(const httplib::Request& req);

}  // namespace quillarc::service
