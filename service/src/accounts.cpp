/*
 * Handles the account endpoints: registering, signing in and out, verifying an address, resetting
 * or changing a password, and editing or deleting the account. A handler parses the body, checks
 * its fields, does the slow argon2id work, and then opens a database connection for the change.
 * Sessions and mailed links both rest on random tokens: the caller or the mail gets the token, the
 * database keeps its hash, and later requests are matched by hashing again. Password hashing and
 * checking share one process-wide gate, which limits how many run at once.
 */
#include "accounts.h"

#include <sodium.h>

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "http_util.h"
#include "outbox.h"
#include "request_body.h"
#include "service.h"
#include "work_gate.h"

namespace quillarc::service {

namespace {

// Each argon2id run takes 64 MiB; running at most one per core bounds the
// memory a burst of sign-ins can take, and more would not finish sooner. A
// few more wait their turn; beyond them a sign-in is refused at once (429),
// so that sign-ins never hold up more of the server's connections than that.
WorkGate& hashingGate() {
  // Built on first use with the defaults: on 8 cores, 8 hashes run and 32 callers wait.
  // limitSignIns changes this same object later.
  static WorkGate gate(defaultSignInWorkers(), 4 * defaultSignInWorkers());
  return gate;
}

// Holds one turn at the gate for the length of a scope. When enter refuses, the constructor throws
// and the destructor does not run, so leave is called just for turns that were taken. Copying is
// deleted because a copy would give the same turn back twice.
struct HashingSlot {
  HashingSlot() {
    if (!hashingGate().enter()) throw ApiError(429, kSignInBusy, {}, kSignInRetryAfterSeconds);
  }
  ~HashingSlot() { hashingGate().leave(); }
  HashingSlot(const HashingSlot&) = delete;
  HashingSlot& operator=(const HashingSlot&) = delete;
};

// Seconds since 1970 as UTC text, so 0 gives 1970-01-01T00:00:00Z. The literal Z is true because
// gmtime, not localtime, splits the time.
std::string isoTime(std::int64_t seconds) {
  std::time_t t = seconds;
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", std::gmtime(&t));
  return text;
}

// Returns "" when the header is absent, has another scheme or holds nothing after the prefix;
// callers take that as not signed in. The prefix is compared exactly, so "bearer x" also yields
// "".
std::string bearerToken(const httplib::Request& req) {
  auto header = req.get_header_value("Authorization");
  constexpr std::string_view prefix = "Bearer ";
  if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
  return trim(std::string_view(header).substr(prefix.size()));
}

// Compared against when the e-mail is unknown, so that a failed sign-in takes
// as long for an unknown address as for a wrong password.
const std::string& decoyHash() {
  static const std::string hash = hashPassword("decoy password that never matches");
  return hash;
}

std::string normalisedEmail(const std::string& raw) {
  auto email = asciiLower(trim(raw));
  auto at = email.find('@');
  bool valid = email.size() <= 254 && at != std::string::npos && at > 0 && at == email.rfind('@') &&
               email.find('.', at + 2) != std::string::npos && email.back() != '.' &&
               email.find_first_of(" \t\r\n<>,;:\"()[]\\") == std::string::npos && !hasControlCharacters(email);
  if (!valid) throw ApiError(400, "Please enter a valid email address");
  return email;
}

// The limits apply to new passwords. The figures in the two texts repeat the constants, so they
// must change together.
void checkNewPassword(const std::string& password) {
  auto length = codePointCount(password);
  if (length < kMinPasswordLength) throw ApiError(400, "Password must be at least 10 characters");
  if (length > kMaxPasswordLength) throw ApiError(400, "Password must be at most 1024 characters");
}

// An empty name passes, and registering relies on that when the field is left out. The length is
// measured after trimming.
std::string checkedName(const std::string& raw) {
  auto name = trim(raw);
  if (codePointCount(name) > kMaxNameLength) throw ApiError(400, "Name must be at most 100 characters");
  if (hasControlCharacters(name)) throw ApiError(400, "Name contains characters that are not allowed");
  return name;
}

// For handlers that cannot go on without a user: turns the empty result of sessionUser into a 401,
// which ends the request before anything is written.
User requireUser(Connection& db, const httplib::Request& req) {
  auto user = sessionUser(db, req);
  if (!user) throw ApiError(401, "Not signed in");
  return *user;
}

// Expects the address already trimmed and lower-cased. The two out parameters are written only
// when a row is found, so callers must give them a starting value or check the result first.
std::optional<User> userByEmail(Connection& db, const std::string& email, std::string* passwordHash = nullptr,
                                bool* verified = nullptr) {
  auto row = db.query("SELECT id, email, name, created_at, password_hash, verified FROM user WHERE email = ?", email);
  if (!row.step()) return std::nullopt;
  if (passwordHash) *passwordHash = row.text(4);
  if (verified) *verified = row.integer(5) != 0;
  return User{row.integer(0), row.text(1), row.text(2), row.integer(3)};
}

// Only the hash reaches the table; the returned token exists nowhere else, so it has to go into
// the mail now and cannot be read back for a second one. Earlier tokens of the user stay valid.
std::string issueEmailToken(Connection& db, std::int64_t userId, const char* purpose, std::int64_t lifetime) {
  auto token = newToken();
  db.run("INSERT INTO email_token (token_hash, user_id, purpose, expires_at) VALUES (?, ?, ?, ?)", tokenHash(token),
         userId, purpose, now() + lifetime);
  return token;
}

// The 24 hours in the text restate kVerifySeconds and must follow it when it changes.
void mailVerification(Connection& db, const Service& service, const User& user) {
  auto token = issueEmailToken(db, user.id, "verify", kVerifySeconds);
  queueMail(db, user.email, "Verify your email for Quillarc",
            "Welcome to Quillarc!\n\nOpen this link to activate your account:\n" + service.config.linkBase +
                "/verify-email?token=" + percentEncode(token) +
                "\n\nThe link expires in 24 hours. If you did not create an account, you can ignore this email.");
}

// The reason opens the mail, which lets registering and a forgotten password share the same link
// and wording. The hour named in the text restates kResetSeconds.
void mailReset(Connection& db, const Service& service, const User& user, std::string_view reason) {
  auto token = issueEmailToken(db, user.id, "reset", kResetSeconds);
  queueMail(db, user.email, "Reset your Quillarc password",
            std::string(reason) + "\n\nOpen this link to choose a new password:\n" + service.config.linkBase +
                "/reset-password?token=" + percentEncode(token) +
                "\n\nThe link expires in 1 hour. If you did not ask for this, you can ignore this email; your "
                "password stays as it is.");
}

constexpr const char* kVerifyInvalid = "This verification link is invalid or has already been used.";
constexpr const char* kVerifyExpired = "This verification link has expired.";
constexpr const char* kResetInvalid = "This reset link is invalid or has already been used.";
constexpr const char* kResetExpired = "This reset link has expired. Please request a new one.";

// The user of an unused e-mail token of the purpose: a TOKEN_INVALID refusal
// when it is unknown or used, and a TOKEN_EXPIRED one when its time is up.
std::int64_t redeemableToken(Connection& db, const std::string& token, const char* purpose,
                             std::string_view invalidMessage, std::string_view expiredMessage) {
  // Matching the purpose as well keeps a verification token from resetting a password. Nothing is
  // marked here: a caller that redeems the token must set used itself, in the same transaction as
  // this check.
  auto row = db.query("SELECT user_id, expires_at, used FROM email_token WHERE token_hash = ? AND purpose = ?",
                      tokenHash(token), purpose);
  // Use is tested before age, so a token both used and expired reports TOKEN_INVALID.
  if (!row.step() || row.integer(2) != 0) throw ApiError(400, std::string(invalidMessage), "TOKEN_INVALID");
  // A token is already expired in the second named by expires_at: one issued at 1000 for 3600
  // seconds works at 4599 and fails at 4600.
  if (row.integer(1) <= now()) throw ApiError(400, std::string(expiredMessage), "TOKEN_EXPIRED");
  return row.integer(0);
}

json ok() { return {{"success", true}}; }

void registerAccount(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto name = checkedName(optionalText(body, "name").value_or(""));
  auto email = normalisedEmail(requiredText(body, "email"));
  auto password = requiredText(body, "password");
  checkNewPassword(password);
  // Hashed before the address is looked up, so known and new addresses both pay for it, and before
  // the transaction opens, so no write waits on argon2id or on the gate.
  auto hash = hashPassword(password);

  auto db = service.db.connect();
  Transaction transaction(*db);
  bool verified = false;
  // For an existing account the submitted name and password are dropped; neither overwrites what
  // is stored.
  if (auto existing = userByEmail(*db, email, nullptr, &verified)) {
    // The answer is the same as for a new address, so registering cannot be
    // used to learn who has an account; the owner hears of it by mail.
    if (verified)
      mailReset(*db, service, *existing,
                "Someone tried to create a Quillarc account with this email address, but you already have one. "
                "You can sign in as usual, or reset your password if you have forgotten it.");
    else
      mailVerification(*db, service, *existing);
  } else {
    db->run("INSERT INTO user (email, name, password_hash, verified, created_at) VALUES (?, ?, ?, 0, ?)", email, name,
            hash, now());
    // lastInsertId is read while the argument is built, before mailVerification inserts its token
    // row and moves that value on.
    mailVerification(*db, service, User{db->lastInsertId(), email, name, now()});
  }
  transaction.commit();
  sendJson(res, ok());
}

void login(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto rawEmail = requiredText(body, "email");
  auto password = requiredText(body, "password");
  bool remember = optionalBool(body, "rememberMe", false);
  // An overlong password is refused before it takes a turn at the gate, with the same answer as a
  // wrong one.
  if (codePointCount(password) > kMaxPasswordLength) throw ApiError(401, "Invalid email or password");

  // Only the case and the surrounding spaces are evened out here; a malformed address matches no
  // row and ends in the usual 401.
  auto email = asciiLower(trim(rawEmail));
  std::string hash;
  bool verified = false;
  std::optional<User> user;
  {
    // The inner scope lets go of the connection before verifyPassword, which may wait for its
    // turn.
    auto db = service.db.connect();
    user = userByEmail(*db, email, &hash, &verified);
  }
  // The password is checked even without a user, and the result for the decoy is then ignored
  // because !user alone refuses. On first use decoyHash gives back its own turn before
  // verifyPassword asks for one.
  bool matches = verifyPassword(user ? hash : decoyHash(), password);
  if (!user || !matches) throw ApiError(401, "Invalid email or password");
  // Tested after the password, so the unverified state is told only to someone who knows it.
  if (!verified)
    throw ApiError(403, "Please verify your email address before signing in. Check your inbox for the link.",
                   "EMAIL_NOT_VERIFIED");

  auto token = newToken();
  // 30 days when remembered, otherwise 24 hours, counted from sign-in; using the session does not
  // extend it.
  auto expires = now() + (remember ? kRememberedSessionSeconds : kSessionSeconds);
  auto db = service.db.connect();
  // One commit for both: every commit waits for the disk, and sign-ins are
  // the writes that come in crowds.
  Transaction transaction(*db);
  // Clears expired sessions of all users. This is housekeeping, since sessionUser tests the expiry
  // itself.
  db->run("DELETE FROM session WHERE expires_at <= ?", now());
  db->run("INSERT INTO session (token_hash, user_id, created_at, expires_at) VALUES (?, ?, ?, ?)", tokenHash(token),
          user->id, now(), expires);
  transaction.commit();
  sendJson(res, {{"token", token}, {"expiresAt", isoTime(expires)}, {"user", userJson(*user)}});
}

// Unknown and already verified addresses get the same success answer as one that is sent a mail.
void resendVerification(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto email = normalisedEmail(requiredText(body, "email"));
  auto db = service.db.connect();
  bool verified = false;
  if (auto user = userByEmail(*db, email, nullptr, &verified); user && !verified) mailVerification(*db, service, *user);
  sendJson(res, ok());
}

void verifyEmail(Service& service, const httplib::Request& req, httplib::Response& res) {
  verifyEmailToken(service, emailLinkToken(req));
  sendJson(res, ok());
}

// Answers alike whether or not the account exists. Unverified accounts get a link too, and
// redeeming it verifies them.
void forgotPassword(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto email = normalisedEmail(requiredText(body, "email"));
  auto db = service.db.connect();
  if (auto user = userByEmail(*db, email))
    mailReset(*db, service, *user, "We received a request to reset the password of your Quillarc account.");
  sendJson(res, ok());
}

void resetPassword(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto token = requiredText(body, "token");
  auto password = requiredText(body, "password");
  resetPasswordWithToken(service, token, password);
  sendJson(res, ok());
}

void me(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto db = service.db.connect();
  sendJson(res, {{"user", userJson(requireUser(*db, req))}});
}

// Ends just the session whose token was sent. A missing or unknown token still answers success, so
// signing out twice does no harm.
void logout(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto token = bearerToken(req);
  if (!token.empty()) {
    auto db = service.db.connect();
    db->run("DELETE FROM session WHERE token_hash = ?", tokenHash(token));
  }
  sendJson(res, ok());
}

void updateProfile(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto name = checkedName(requiredText(body, "name"));
  auto db = service.db.connect();
  auto user = requireUser(*db, req);
  db->run("UPDATE user SET name = ? WHERE id = ?", name, user.id);
  // Brings the copy read before the update in line with the row, so the answer shows the new name
  // without another query.
  user.name = name;
  sendJson(res, {{"user", userJson(user)}});
}

// Runs argon2id twice, once to check the current password and once for the new one, each with its
// own turn and with no connection held from the first block.
void changePassword(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto current = requiredText(body, "currentPassword");
  auto next = requiredText(body, "newPassword");
  User user;
  std::string hash;
  {
    auto db = service.db.connect();
    user = requireUser(*db, req);
    // The session lookup does not return the password hash, so it is fetched by the user's
    // address.
    userByEmail(*db, user.email, &hash);
  }
  checkNewPassword(next);
  // The length test comes first and short-circuits, so an overlong value never reaches the gate.
  if (codePointCount(current) > kMaxPasswordLength || !verifyPassword(hash, current))
    throw ApiError(400, "Current password is incorrect");
  auto newHash = hashPassword(next);
  auto db = service.db.connect();
  Transaction transaction(*db);
  db->run("UPDATE user SET password_hash = ? WHERE id = ?", newHash, user.id);
  // Other devices signed in with the old password are signed out.
  db->run("DELETE FROM session WHERE user_id = ? AND token_hash <> ?", user.id, tokenHash(bearerToken(req)));
  transaction.commit();
  sendJson(res, ok());
}

void deleteAccount(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto db = service.db.connect();
  auto user = requireUser(*db, req);
  db->run("DELETE FROM user WHERE id = ?", user.id);
  sendJson(res, ok());
}

}  // namespace

// hardware_concurrency may return 0 when the count is unknown, which becomes 2; 8 stays 8 and 512
// becomes 256.
size_t defaultSignInWorkers() { return std::clamp(std::thread::hardware_concurrency(), 2u, 256u); }

void limitSignIns(size_t workers, size_t waiting) { hashingGate().limit(workers, waiting); }

// A link without a token gives "", which verifyEmailToken and checkResetToken refuse as
// TOKEN_INVALID before opening a connection.
std::string emailLinkToken(const httplib::Request& req) { return textParam(req, "token", 200).value_or(""); }

// Checks and spends the token in one transaction, so the account and the used mark change
// together.
void verifyEmailToken(Service& service, const std::string& token) {
  if (token.empty()) throw ApiError(400, kVerifyInvalid, "TOKEN_INVALID");
  auto db = service.db.connect();
  Transaction transaction(*db);
  auto userId = redeemableToken(*db, token, "verify", kVerifyInvalid, kVerifyExpired);
  db->run("UPDATE user SET verified = 1 WHERE id = ?", userId);
  // Spends all the user's verification tokens, so links from earlier mails stop working as well.
  db->run("UPDATE email_token SET used = 1 WHERE user_id = ? AND purpose = 'verify'", userId);
  transaction.commit();
}

// A yes here is no promise: the token can expire or be used before the form is sent, so
// resetPasswordWithToken checks it again.
void checkResetToken(Service& service, const std::string& token) {
  if (token.empty()) throw ApiError(400, kResetInvalid, "TOKEN_INVALID");
  auto db = service.db.connect();
  redeemableToken(*db, token, "reset", kResetInvalid, kResetExpired);
}

// The password rules come before the token, so a password that is too short leaves the link usable
// for another try. Hashing is also done before the transaction begins.
void resetPasswordWithToken(Service& service, const std::string& token, const std::string& password) {
  checkNewPassword(password);
  auto hash = hashPassword(password);
  auto db = service.db.connect();
  Transaction transaction(*db);
  auto userId = redeemableToken(*db, token, "reset", kResetInvalid, kResetExpired);
  // The mail proves the address, so a reset also completes verification;
  // every session signed in with the old password ends.
  db->run("UPDATE user SET password_hash = ?, verified = 1 WHERE id = ?", hash, userId);
  db->run("UPDATE email_token SET used = 1 WHERE user_id = ? AND purpose = 'reset'", userId);
  db->run("DELETE FROM session WHERE user_id = ?", userId);
  transaction.commit();
}

nlohmann::json userJson(const User& user) {
  return {{"name", user.name}, {"email", user.email}, {"createdAt", isoTime(user.createdAt)}};
}

// Missing, unknown and expired tokens all give nullopt. The strict comparison matches the <= in
// login: a session is over in the second named by expires_at.
std::optional<User> sessionUser(Connection& db, const httplib::Request& req) {
  auto token = bearerToken(req);
  if (token.empty()) return std::nullopt;
  auto row = db.query(
      "SELECT u.id, u.email, u.name, u.created_at FROM session s JOIN user u ON u.id = s.user_id "
      "WHERE s.token_hash = ? AND s.expires_at > ?",
      tokenHash(token), now());
  if (!row.step()) return std::nullopt;
  return User{row.integer(0), row.text(1), row.text(2), row.integer(3)};
}

// The result is a terminated string holding the salt and cost settings, so hashing one password
// twice gives different texts and comparing them needs verifyPassword. A nonzero return usually
// means the memory could not be had.
std::string hashPassword(std::string_view password) {
  HashingSlot slot;
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::runtime_error("password hashing ran out of memory");
  return hash;
}

// Takes a turn as well, because checking repeats the whole argon2id run with the settings read
// from the stored text.
bool verifyPassword(const std::string& hash, std::string_view password) {
  HashingSlot slot;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string newToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  // 32 bytes are 256 bits, at 6 bits a character 43 characters without padding; the macro also
  // counts the terminator, giving 44.
  char text[sodium_base64_ENCODED_LEN(sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return text;
}

// Unkeyed and unsalted on purpose of lookup: the same token must always give the same 64 hex
// digits, or the token_hash conditions would find nothing.
std::string tokenHash(std::string_view token) {
  unsigned char digest[32];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                     0);
  char hex[sizeof digest * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

// Handlers that read a JSON body must be wrapped in withBody; those bound without it here never
// look at one. The two GET routes for the user share me.
void addAccountRoutes(httplib::Server& server, Service& service) {
  auto bind = [&service](ServiceHandler handler) { return bound(service, handler); };
  server.Get("/api/auth/me", bind(me));
  server.Post("/api/auth/logout", withBody(bind(logout)));
  server.Post("/api/auth/login", withBody(bind(login)));
  server.Post("/api/auth/register", withBody(bind(registerAccount)));
  server.Post("/api/auth/resend-verification", withBody(bind(resendVerification)));
  server.Get("/api/auth/verify-email", bind(verifyEmail));
  server.Post("/api/auth/forgot-password", withBody(bind(forgotPassword)));
  server.Post("/api/auth/reset-password", withBody(bind(resetPassword)));
  server.Get("/api/account/details", bind(me));
  server.Post("/api/account/update-profile", withBody(bind(updateProfile)));
  server.Post("/api/account/change-password", withBody(bind(changePassword)));
  server.Delete("/api/account/delete", bind(deleteAccount));
}

}  // namespace quillarc::service
