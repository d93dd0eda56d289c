// Accounts against the running service: register, verify, sign in, session
// lifetime, sign-out, password reset and the account endpoints.
#include <gtest/gtest.h>

#include <ctime>

#include "service_process.h"

using namespace quillarc::service::testing;

namespace {

// Each test gets its own service and client, so counts over whole tables see just the rows that
// test made.
class Accounts : public ::testing::Test {
 protected:
  ServiceProcess service;
  Api api{service};

  // Reads the lifetime in seconds from the stored session, not from an answer. With several
  // sessions the longest counts. The address must be given as stored, in lower case.
  long long sessionLifetime(const std::string& email) {
    return service.count(
        "SELECT max(s.expires_at - s.created_at) FROM session s JOIN user u ON u.id = s.user_id WHERE u.email = '" +
        email + "'");
  }
};

// Follows one account through its whole life in order: each step uses the state left by the one
// before. The address is registered, signed in with and returned in three different spellings,
// which shows that its case doesn't matter and that lower case is what is kept.
TEST_F(Accounts, RegisterVerifySignInUseTokenAndSignOut) {
  auto registered = api.post("/api/auth/register",
                             {{"name", "Ada Quill"}, {"email", "Ada@Example.com"}, {"password", "a long enough secret"}});
  ASSERT_EQ(registered.status, 200);

  // The password is right here, so the 403 is due to the unverified address alone. The code lets a
  // client tell this apart from a wrong password.
  auto early = api.post("/api/auth/login", {{"email", "ada@example.com"}, {"password", "a long enough secret"}});
  EXPECT_EQ(early.status, 403);
  EXPECT_EQ(early.body["code"], "EMAIL_NOT_VERIFIED");
  EXPECT_FALSE(early.body.contains("token"));

  // The token is taken from the mail, as a reader would get it; the answer to register is not used
  // for it.
  auto token = linkToken(service.outbox(), "ada@example.com", "/verify-email");
  ASSERT_TRUE(token);
  auto verified = api.get("/api/auth/verify-email?token=" + *token);
  EXPECT_EQ(verified.status, 200);
  EXPECT_EQ(verified.body["success"], true);
  auto again = api.get("/api/auth/verify-email?token=" + *token);
  EXPECT_EQ(again.status, 400) << "verification links are single-use";
  EXPECT_EQ(again.body["code"], "TOKEN_INVALID");

  auto login = api.post("/api/auth/login",
                        {{"email", "ADA@example.com"}, {"password", "a long enough secret"}, {"rememberMe", false}});
  ASSERT_EQ(login.status, 200);
  auto session = login.body["token"].get<std::string>();
  EXPECT_GE(session.size(), 40u);

  auto me = api.get("/api/auth/me", session);
  ASSERT_EQ(me.status, 200);
  EXPECT_EQ(me.body["user"]["email"], "ada@example.com");
  EXPECT_EQ(me.body["user"]["name"], "Ada Quill");
  auto createdAt = me.body["user"]["createdAt"].get<std::string>();
  std::tm parsed{};
  // strptime returns null when the text doesn't fit the format, so this pins the date layout,
  // including the T and the closing Z.
  EXPECT_NE(strptime(createdAt.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parsed), nullptr) << createdAt;

  EXPECT_EQ(api.post("/api/auth/logout", json::object(), session).status, 200);
  // The same token is sent again after signing out, so the session has to be ended on the service
  // and not just forgotten by the client.
  EXPECT_EQ(api.get("/api/auth/me", session).status, 401);
  EXPECT_EQ(api.get("/api/account/details", session).status, 401);
}

// Equal status and error text keep the answer from telling whether an address has an account.
TEST_F(Accounts, SignInRefusalsLookTheSameForUnknownAddressAndWrongPassword) {
  signedInUser(service, api, "known@example.com");
  auto wrong = api.post("/api/auth/login", {{"email", "known@example.com"}, {"password", "not the password"}});
  auto unknown = api.post("/api/auth/login", {{"email", "nobody@example.com"}, {"password", "not the password"}});
  EXPECT_EQ(wrong.status, 401);
  EXPECT_EQ(unknown.status, 401);
  EXPECT_EQ(wrong.body["error"], unknown.body["error"]);
}

// The last argument of signedInUser is the remember-me choice: false gives 24 hours, or 86,400
// seconds, and true gives 30 days, or 2,592,000.
TEST_F(Accounts, RememberMeLastsThirtyDaysAndExpiredSessionsAreRefused) {
  auto shortToken = signedInUser(service, api, "short@example.com", "correct horse battery", false);
  auto longToken = signedInUser(service, api, "long@example.com", "correct horse battery", true);
  EXPECT_EQ(sessionLifetime("short@example.com"), 24 * 3600);
  EXPECT_EQ(sessionLifetime("long@example.com"), 30 * 24 * 3600);

  // Moves the expiry to one second ago instead of waiting a day. Just one user's row changes, so
  // the long session serves as the control and must still work.
  service.sql("UPDATE session SET expires_at = strftime('%s','now') - 1 WHERE user_id = "
              "(SELECT id FROM user WHERE email = 'short@example.com')");
  EXPECT_EQ(api.get("/api/auth/me", shortToken).status, 401);
  EXPECT_EQ(api.get("/api/auth/me", longToken).status, 200);
}

// Looks into the tables directly, because no answer of the service would show how secrets are
// kept. The token is compared with the stored column as it stands, and a match would mean it was
// saved unhashed. Argon2id hashes in their encoded form start with the prefix tested here.
TEST_F(Accounts, TokensAndPasswordsAreStoredOnlyAsHashes) {
  auto token = signedInUser(service, api, "hash@example.com");
  EXPECT_EQ(service.count("SELECT count(*) FROM session WHERE token_hash = '" + token + "'"), 0);
  EXPECT_EQ(service.count("SELECT count(*) FROM user WHERE password_hash LIKE '$argon2id$%'"), 1);
  EXPECT_EQ(service.count("SELECT count(*) FROM user WHERE password_hash LIKE '%correct horse%'"), 0);
}

TEST_F(Accounts, ExpiredVerificationLinkSaysSo) {
  api.post("/api/auth/register", {{"email", "late@example.com"}, {"password", "correct horse battery"}});
  // No WHERE is needed, as the one registration above made the only token. The mail already holds
  // the link, so it can still be read from the outbox afterwards.
  service.sql("UPDATE email_token SET expires_at = strftime('%s','now') - 1");
  auto token = linkToken(service.outbox(), "late@example.com", "/verify-email");
  ASSERT_TRUE(token);
  auto answer = api.get("/api/auth/verify-email?token=" + *token);
  EXPECT_EQ(answer.status, 400);
  EXPECT_EQ(answer.body["code"], "TOKEN_EXPIRED");

  // A resend brings a fresh link that works.
  EXPECT_EQ(api.post("/api/auth/resend-verification", {{"email", "late@example.com"}}).status, 200);
  // The outbox now holds two verification mails for this address. The check that follows relies on
  // linkToken giving the newer one.
  auto fresh = linkToken(service.outbox(), "late@example.com", "/verify-email");
  ASSERT_TRUE(fresh);
  EXPECT_NE(*fresh, *token);
  EXPECT_EQ(api.get("/api/auth/verify-email?token=" + *fresh).status, 200);
}

// A reset changes the password, ends the session opened before it and uses up the link. The steps
// share one token, so their order matters.
TEST_F(Accounts, PasswordResetIsSingleUseAndEndsOldSessions) {
  auto oldSession = signedInUser(service, api, "reset@example.com", "the old password!");
  ASSERT_EQ(api.post("/api/auth/forgot-password", {{"email", "reset@example.com"}}).status, 200);
  auto token = linkToken(service.outbox(), "reset@example.com", "/reset-password");
  ASSERT_TRUE(token);

  // A refused password must not use up the link: the same token has to succeed in the next
  // request.
  auto tooShort = api.post("/api/auth/reset-password", {{"token", *token}, {"password", "short"}});
  EXPECT_EQ(tooShort.status, 400);
  EXPECT_NE(tooShort.body["error"].get<std::string>().find("10 characters"), std::string::npos);

  ASSERT_EQ(api.post("/api/auth/reset-password", {{"token", *token}, {"password", "the new password!"}}).status, 200);
  EXPECT_EQ(api.get("/api/auth/me", oldSession).status, 401);
  EXPECT_EQ(api.post("/api/auth/login", {{"email", "reset@example.com"}, {"password", "the old password!"}}).status,
            401);
  EXPECT_EQ(api.post("/api/auth/login", {{"email", "reset@example.com"}, {"password", "the new password!"}}).status,
            200);
  // This password is long enough, so the 400 can come only from the spent token.
  EXPECT_EQ(api.post("/api/auth/reset-password", {{"token", *token}, {"password", "a third password"}}).status, 400);
}

// An expired link has to be told apart from an invalid one in the error text, since that text is
// what this endpoint is checked on.
TEST_F(Accounts, ExpiredResetLinkMentionsExpiry) {
  signedInUser(service, api, "slow@example.com");
  api.post("/api/auth/forgot-password", {{"email", "slow@example.com"}});
  // Must run after the forgot-password request, which creates the row it changes.
  service.sql("UPDATE email_token SET expires_at = strftime('%s','now') - 1 WHERE purpose = 'reset'");
  auto token = linkToken(service.outbox(), "slow@example.com", "/reset-password");
  ASSERT_TRUE(token);
  auto answer = api.post("/api/auth/reset-password", {{"token", *token}, {"password", "a brand new password"}});
  EXPECT_EQ(answer.status, 400);
  EXPECT_NE(answer.body["error"].get<std::string>().find("expired"), std::string::npos);
}

// The caller sees the same 200 as for a known address, so the empty outbox is the only sign that
// nothing was sent. No one is registered in this test, which is why the count can be taken over
// the whole table.
TEST_F(Accounts, UnknownAddressesGetTheSameAnswersAndNoMail) {
  EXPECT_EQ(api.post("/api/auth/forgot-password", {{"email", "ghost@example.com"}}).status, 200);
  EXPECT_EQ(api.post("/api/auth/resend-verification", {{"email", "ghost@example.com"}}).status, 200);
  EXPECT_EQ(service.count("SELECT count(*) FROM outbox"), 0);
}

// The second registration answers 200 like a first one, so the caller can't learn that the address
// is taken. The owner's name, password and session stay as they were, and the owner gets a mail
// with a reset link.
TEST_F(Accounts, RegisteringATakenAddressChangesNothingAndTellsTheOwner) {
  auto session = signedInUser(service, api, "taken@example.com", "the owner's password");
  auto second = api.post("/api/auth/register",
                         {{"name", "Intruder"}, {"email", "taken@example.com"}, {"password", "someone else's password"}});
  EXPECT_EQ(second.status, 200);
  EXPECT_EQ(service.count("SELECT count(*) FROM user"), 1);
  // "Test Writer" is the name signedInUser gives its accounts; "Intruder" here would mean the
  // second request had overwritten it.
  EXPECT_EQ(api.get("/api/auth/me", session).body["user"]["name"], "Test Writer");
  EXPECT_EQ(api.post("/api/auth/login", {{"email", "taken@example.com"}, {"password", "someone else's password"}}).status,
            401);
  EXPECT_TRUE(linkToken(service.outbox(), "taken@example.com", "/reset-password"));
}

// Covers a missing token and an invented one. The bodies are well formed, so what is refused is
// the absent session and not the input.
TEST_F(Accounts, AccountPagesNeedASession) {
  EXPECT_EQ(api.get("/api/account/details").status, 401);
  EXPECT_EQ(api.get("/api/auth/me").status, 401);
  EXPECT_EQ(api.get("/api/auth/me", "not-a-real-token").status, 401);
  EXPECT_EQ(api.post("/api/account/update-profile", {{"name", "X"}}).status, 401);
  EXPECT_EQ(api.post("/api/account/change-password", {{"currentPassword", "a"}, {"newPassword", "bbbbbbbbbbbb"}}).status,
            401);
  EXPECT_EQ(api.del("/api/account/delete").status, 401);
}

// The trimmed name must appear both in the answer to the update and in a later read, which shows
// that the stored value is trimmed too.
TEST_F(Accounts, ProfileNameIsTrimmedAndLimited) {
  auto token = signedInUser(service, api, "name@example.com");
  auto updated = api.post("/api/account/update-profile", {{"name", "  Mary Shelley  "}}, token);
  ASSERT_EQ(updated.status, 200);
  EXPECT_EQ(updated.body["user"]["name"], "Mary Shelley");
  EXPECT_EQ(api.get("/api/account/details", token).body["user"]["name"], "Mary Shelley");

  // 100 characters (counted as characters, not bytes) pass; 101 do not.
  std::string hundred;
  // This letter takes two bytes in UTF-8, so the name is 100 characters but 200 bytes long. A
  // limit counted in bytes would refuse it.
  for (int i = 0; i < 100; ++i) hundred += "é";
  EXPECT_EQ(api.post("/api/account/update-profile", {{"name", hundred}}, token).status, 200);
  EXPECT_EQ(api.post("/api/account/update-profile", {{"name", hundred + "x"}}, token).status, 400);
  // The refused name of 101 characters must leave the earlier one in place.
  EXPECT_EQ(api.get("/api/account/details", token).body["user"]["name"], hundred);
}

// Two sessions of one user are needed: the one that makes the change stays signed in, and the
// other is ended.
TEST_F(Accounts, ChangePasswordChecksTheCurrentOneAndSignsOutOtherSessions) {
  auto here = signedInUser(service, api, "change@example.com", "first password!!");
  auto elsewhere =
      api.post("/api/auth/login", {{"email", "change@example.com"}, {"password", "first password!!"}}).body["token"];

  // Answers 400 and not 401, because the session is valid and just the field is wrong.
  auto wrong = api.post("/api/account/change-password",
                        {{"currentPassword", "not it at all"}, {"newPassword", "second password!"}}, here);
  EXPECT_EQ(wrong.status, 400);
  EXPECT_EQ(wrong.body["error"], "Current password is incorrect");

  ASSERT_EQ(api.post("/api/account/change-password",
                     {{"currentPassword", "first password!!"}, {"newPassword", "second password!"}}, here)
                .status,
            200);
  EXPECT_EQ(api.get("/api/auth/me", here).status, 200);
  EXPECT_EQ(api.get("/api/auth/me", elsewhere.get<std::string>()).status, 401);
  EXPECT_EQ(api.post("/api/auth/login", {{"email", "change@example.com"}, {"password", "second password!"}}).status,
            200);
}

// This was the only account, so zero rows in the three tables means that its sessions and mail
// tokens went with it, not just the user row.
TEST_F(Accounts, DeletingTheAccountRemovesItAndItsSessions) {
  auto token = signedInUser(service, api, "leaving@example.com");
  ASSERT_EQ(api.del("/api/account/delete", token).status, 200);
  EXPECT_EQ(api.get("/api/auth/me", token).status, 401);
  EXPECT_EQ(api.post("/api/auth/login", {{"email", "leaving@example.com"}, {"password", "correct horse battery"}}).status,
            401);
  EXPECT_EQ(service.count("SELECT count(*) FROM user"), 0);
  EXPECT_EQ(service.count("SELECT count(*) FROM session"), 0);
  EXPECT_EQ(service.count("SELECT count(*) FROM email_token"), 0);
}

TEST_F(Accounts, OutboxCommandPrintsTheMail) {
  api.post("/api/auth/register", {{"email", "mail@example.com"}, {"password", "correct horse battery"}});
  auto text = service.outbox();
  EXPECT_NE(text.find("To: mail@example.com"), std::string::npos);
  EXPECT_NE(text.find("Subject: Verify your email for Quillarc"), std::string::npos);
  // The leading newline requires the link to start a line of its own. The port differs between
  // runs, so it is taken from the running service.
  EXPECT_NE(text.find("\nhttp://127.0.0.1:" + std::to_string(service.port()) + "/verify-email?token="), std::string::npos)
      << "by default the links point at the service's own pages";
}

// The follower starts after the first registration, so that mail counts as old and must not be
// shown. Two later mails check that it keeps following after the first one it prints.
TEST_F(Accounts, FollowingTheOutboxShowsEachNewMailAsItIsSent) {
  const std::string password = "correct horse battery";
  api.post("/api/auth/register", {{"email", "earlier@example.com"}, {"password", password}});
  OutboxFollower follower(service);

  api.post("/api/auth/register", {{"email", "newcomer@example.com"}, {"password", password}});
  auto shown = follower.waitFor("To: newcomer@example.com");
  auto verification = linkToken(shown, "newcomer@example.com", "/verify-email");
  ASSERT_TRUE(verification);
  // Both views must carry the same token, so following a mail doesn't issue a new link.
  EXPECT_EQ(verification, linkToken(service.outbox(), "newcomer@example.com", "/verify-email"));
  EXPECT_EQ(shown.find("earlier@example.com"), std::string::npos);

  ASSERT_EQ(api.get("/api/auth/verify-email?token=" + *verification).status, 200);
  api.post("/api/auth/forgot-password", {{"email", "newcomer@example.com"}});
  shown = follower.waitFor("/reset-password?token=");
  auto reset = linkToken(shown, "newcomer@example.com", "/reset-password");
  ASSERT_TRUE(reset);
  EXPECT_EQ(api.post("/api/auth/reset-password", {{"token", *reset}, {"password", "a brand new secret"}}).status, 200);
  EXPECT_EQ(follower.stop(), 0);
}

}  // namespace
