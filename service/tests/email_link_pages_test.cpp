// The mailed links opened as a browser would: the service's own pages verify
// the address and set a new password, once per link, and say what happened.
#include <gtest/gtest.h>

#include <regex>

#include "accounts.h"
#include "service_process.h"

using namespace quillarc::service::testing;

namespace {

// A copy of what the tests look at in an answer, so it outlives the client that fetched it.
struct Page {
  int status = 0;
  std::string html;
  httplib::Headers headers;
  // Header names match in any case, as httplib's map ignores it. A missing header gives an empty
  // string, so a comparison fails instead of throwing.
  std::string header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? "" : it->second;
  }
  // Searches the raw HTML, case and all, so expected text has to be written as it stands in the
  // source, for example with "&amp;" for an ampersand.
  bool says(const std::string& text) const { return html.find(text) != std::string::npos; }
};

// Throws when no answer came at all, which fails the test. An error status is still an answer and
// is passed on for the test to judge.
Page toPage(const httplib::Result& result) {
  if (!result) throw std::runtime_error("no answer from the service");
  return {result->status, result->body, result->headers};
}

// Holds a running service and plays the browser against it. `origin` needs the service's port, so
// it has to stay below `service`.
class EmailLinkPages : public ::testing::Test {
 protected:
  ServiceProcess service;
  Api api{service};
  std::string origin = "http://127.0.0.1:" + std::to_string(service.port());

  // The whole newest link to `page` in the mail to `email`.
  std::string mailedLink(const std::string& email, const std::string& page) {
    // The link is put together from the token and this service's origin, so it does not show which
    // host the mail named. The first test below looks for the whole link in the mail to settle
    // that.
    auto token = linkToken(service.outbox(), email, page);
    if (!token) throw std::runtime_error("no " + page + " link in the mail to " + email);
    return origin + page + "?token=" + *token;
  }

  // Opens a link to this service, as a browser's address bar would.
  Page open(const std::string& link) {
    // The slash after the origin matters: without it, port 8080 would also accept a link to port
    // 80801.
    if (link.rfind(origin + "/", 0) != 0) throw std::runtime_error("not a link to the service: " + link);
    httplib::Client client("127.0.0.1", service.port());
    givePatience(client);
    // The client already knows host and port, so just the path and query are sent, such as
    // "/verify-email?token=abc".
    return toPage(client.Get(link.substr(origin.size()).c_str()));
  }

  // Posts the reset form's fields (already percent-encoded), from the page's own origin.
  Page submitReset(const std::string& encodedToken, const std::string& password, const std::string& confirm,
                   const std::string& from = {}) {
    httplib::Client client("127.0.0.1", service.port());
    givePatience(client);
    // An empty `from` stands for the page's own origin; a test that wants to be refused passes
    // another one.
    httplib::Headers headers{{"Origin", from.empty() ? origin : from}};
    // The token goes in as given, while the passwords are encoded here. Encoding it again would
    // turn "%2B" into "%252B", and a bare "+" would be read as a space.
    auto body = "token=" + encodedToken + "&password=" + percentEncode(password) + "&confirm=" + percentEncode(confirm);
    return toPage(client.Post("/reset-password", headers, body, "application/x-www-form-urlencoded"));
  }

  // The tests tell three outcomes apart by status: 200 for success, 401 for a wrong password and
  // 403 for an address not yet verified.
  int signIn(const std::string& email, const std::string& password) {
    return api.post("/api/auth/login", {{"email", email}, {"password", password}}).status;
  }

  // A link token of the purpose for the account, stored as the service stores
  // its own: tests need tokens of any text.
  void storeToken(const std::string& email, const std::string& token, const std::string& purpose) {
    // The row holds the token's hash, never its text, and is valid for an hour. The SELECT finds
    // the user's id by email, so for an unknown address nothing is inserted. Email and purpose are
    // put straight into the SQL and must not contain a single quote.
    service.sql("INSERT INTO email_token (token_hash, user_id, purpose, expires_at) SELECT '" +
                quillarc::service::tokenHash(token) + "', id, '" + purpose +
                "', strftime('%s','now') + 3600 FROM user WHERE email = '" + email + "'");
  }
};

TEST_F(EmailLinkPages, TheVerificationLinkOfTheMailVerifiesOnceAndSaysSo) {
  api.post("/api/auth/register", {{"email", "new@example.com"}, {"password", "correct horse battery"}});
  auto link = mailedLink("new@example.com", "/verify-email");
  // The line breaks on both sides require the link to have a line to itself, with nothing
  // following the token.
  EXPECT_NE(service.outbox().find("\n" + link + "\n"), std::string::npos) << "the mail links to the service itself";

  auto page = open(link);
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.header("Content-Type"), "text/html; charset=utf-8");
  EXPECT_TRUE(page.says("Email verified!"));
  EXPECT_TRUE(page.says("You can now sign in to Quillarc."));
  EXPECT_EQ(signIn("new@example.com", "correct horse battery"), 200);

  // The first opening used the token up, so the same link now gets the error page.
  auto again = open(link);
  EXPECT_EQ(again.status, 400);
  EXPECT_TRUE(again.says("Invalid link"));
  EXPECT_TRUE(again.says("has already been used"));
}

TEST_F(EmailLinkPages, AnExpiredVerificationLinkSaysHowToGetANewOne) {
  api.post("/api/auth/register", {{"email", "late@example.com"}, {"password", "correct horse battery"}});
  // Puts the expiry one second into the past. The link's text does not change, so it can still be
  // read from the mail afterwards.
  service.sql("UPDATE email_token SET expires_at = strftime('%s','now') - 1");
  auto page = open(mailedLink("late@example.com", "/verify-email"));
  EXPECT_EQ(page.status, 400);
  EXPECT_TRUE(page.says("Link expired"));
  EXPECT_TRUE(page.says("This verification link has expired."));
  EXPECT_TRUE(page.says("register again"));
  // The password is right, but the expired link must have left the address unverified.
  EXPECT_EQ(signIn("late@example.com", "correct horse battery"), 403);
}

TEST_F(EmailLinkPages, PagesRunNoScriptAndLoadNothing) {
  api.post("/api/auth/register", {{"email", "csp@example.com"}, {"password", "correct horse battery"}});
  api.post("/api/auth/forgot-password", {{"email", "csp@example.com"}});
  // Covers the reset form and the error pages, for a token that is unknown and for one that is
  // absent.
  for (const auto& link : {mailedLink("csp@example.com", "/reset-password"), origin + "/verify-email?token=nothing",
                           origin + "/verify-email", origin + "/reset-password"}) {
    auto page = open(link);
    auto policy = page.header("Content-Security-Policy");
    // The policy has to begin by forbidding everything; whatever a page needs is then allowed by
    // name.
    EXPECT_EQ(policy.rfind("default-src 'none'; ", 0), 0u) << link << ": " << policy;
    // The style is allowed by its hash and nothing else may follow in that rule. A browser drops a
    // style whose text no longer matches, so the two have to change together.
    EXPECT_TRUE(std::regex_search(policy, std::regex("style-src 'sha256-[A-Za-z0-9+/]+=*';"))) << policy;
    // Without a rule of their own, scripts fall under `default-src 'none'`.
    EXPECT_EQ(policy.find("script-src"), std::string::npos) << policy;
    EXPECT_EQ(policy.find("unsafe"), std::string::npos) << policy;
    // Form targets and framing do not fall back to `default-src`, so each needs its own rule.
    // 'self' is what lets the reset form post to the service.
    EXPECT_NE(policy.find("form-action 'self'"), std::string::npos) << policy;
    EXPECT_NE(policy.find("frame-ancestors 'none'"), std::string::npos) << policy;
    EXPECT_EQ(page.header("X-Content-Type-Options"), "nosniff") << link;
    // The reset form carries its token in the page, so no copy should stay in a cache.
    EXPECT_EQ(page.header("Cache-Control"), "no-store") << link;
    EXPECT_EQ(page.html.find("<script"), std::string::npos) << link;
  }
}

TEST_F(EmailLinkPages, TokensWithPlusAndAmpersandAreDecodedOnceAndEscapedWhenShown) {
  signedInUser(service, api, "odd@example.com", "the old password!");
  // The "%2B" inside the token shows how often it is decoded. Encoded for the link it becomes
  // "%252B", and one decoding gives "%2B" back. A second would make it "+", whose hash matches no
  // stored token.
  const std::string verifyToken = "a+b&c=d%2B\"<e>";
  api.post("/api/auth/register", {{"email", "odd2@example.com"}, {"password", "correct horse battery"}});
  storeToken("odd2@example.com", verifyToken, "verify");
  EXPECT_TRUE(open(origin + "/verify-email?token=" + percentEncode(verifyToken)).says("Email verified!"));
  EXPECT_EQ(signIn("odd2@example.com", "correct horse battery"), 200);

  // Put into the form unescaped, the quote and bracket would end the `value` attribute and the
  // rest would become a script element.
  const std::string resetToken = "r+s&t=u\"><script>alert(1)</script>";
  storeToken("odd@example.com", resetToken, "reset");
  auto form = open(origin + "/reset-password?token=" + percentEncode(resetToken));
  ASSERT_EQ(form.status, 200);
  EXPECT_TRUE(form.says("value=\"r+s&amp;t=u&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\"")) << form.html;
  EXPECT_EQ(form.html.find("<script"), std::string::npos);

  // A browser undoes the escaping before it posts, so the form sends the token's real text, not
  // the "&amp;" version.
  EXPECT_TRUE(submitReset(percentEncode(resetToken), "an odd new password", "an odd new password")
                  .says("Password updated"));
  EXPECT_EQ(signIn("odd@example.com", "an odd new password"), 200);
}

TEST_F(EmailLinkPages, TheResetPageSetsAPasswordThatSignsIn) {
  // The session is kept so that the test can show later that the reset ended it.
  auto session = signedInUser(service, api, "reset@example.com", "the old password!");
  api.post("/api/auth/forgot-password", {{"email", "reset@example.com"}});
  auto link = mailedLink("reset@example.com", "/reset-password");
  // Skips the six characters of "token=". The rest is posted without encoding, so this relies on
  // mailed tokens holding just characters that need none.
  auto token = link.substr(link.find("token=") + 6);

  auto form = open(link);
  ASSERT_EQ(form.status, 200);
  for (auto text : {"Set a new password", "<form method=\"post\" action=\"/reset-password\">", "New password",
                    "Minimum 10 characters", "Confirm new password", "minlength=\"10\"", "Update password"})
    EXPECT_TRUE(form.says(text)) << text;

  // The page's own checks and the service's password rules, each shown on the form again.
  struct Refused {
    std::string password, confirm, error;
  };
  // Each case breaks one rule: the differing passwords are both long enough, and 1025 characters
  // is one more than allowed.
  for (const auto& refused : {Refused{"a new password!", "a different one!", "Passwords do not match"},
                              Refused{"short", "short", "Password must be at least 10 characters"},
                              Refused{std::string(1025, 'p'), std::string(1025, 'p'),
                                      "Password must be at most 1024 characters"}}) {
    auto page = submitReset(token, refused.password, refused.confirm);
    EXPECT_EQ(page.status, 400);
    EXPECT_TRUE(page.says("<p class=\"error\" role=\"alert\">" + refused.error + "</p>")) << refused.error;
    EXPECT_TRUE(page.says("value=\"" + token + "\"")) << "the form keeps its link";
  }
  // A refused form must not use up the link either: the same token still has to work further down.
  EXPECT_EQ(signIn("reset@example.com", "the old password!"), 200) << "nothing changed yet";

  // From another origin the form is refused outright.
  EXPECT_EQ(submitReset(token, "a new password!", "a new password!", "http://elsewhere.example").status, 403);
  // The token and both passwords of that post were good, so the origin was the one reason to
  // refuse it, and the old password must still hold.
  EXPECT_EQ(signIn("reset@example.com", "the old password!"), 200);

  auto done = submitReset(token, "a new password!", "a new password!");
  EXPECT_EQ(done.status, 200);
  EXPECT_TRUE(done.says("Password updated"));
  EXPECT_TRUE(done.says("You can now sign in to Quillarc."));
  EXPECT_EQ(signIn("reset@example.com", "a new password!"), 200);
  EXPECT_EQ(signIn("reset@example.com", "the old password!"), 401);
  EXPECT_EQ(api.get("/api/auth/me", session).status, 401) << "the reset ends the old sessions";

  // The link is used up: both the page and the form say so.
  for (const auto& page : {open(link), submitReset(token, "a third password", "a third password")}) {
    EXPECT_EQ(page.status, 400);
    EXPECT_TRUE(page.says("This reset link is invalid or has already been used."));
    EXPECT_TRUE(page.says("Forgot password?"));
    EXPECT_FALSE(page.says("<form"));
  }
  // Proves that the third password did not take effect.
  EXPECT_EQ(signIn("reset@example.com", "a new password!"), 200);
}

TEST_F(EmailLinkPages, ResetLinksThatCannotBeUsedShowNoForm) {
  signedInUser(service, api, "slow@example.com");
  api.post("/api/auth/forgot-password", {{"email", "slow@example.com"}});
  auto link = mailedLink("slow@example.com", "/reset-password");
  // The link was read from the mail before this; narrowing to 'reset' leaves tokens of other
  // purposes alone.
  service.sql("UPDATE email_token SET expires_at = strftime('%s','now') - 1 WHERE purpose = 'reset'");
  struct Case {
    std::string link, heading, text;
  };
  // An expired link gets its own heading, while a missing and an unknown token share one. The
  // lower-case "invalid" is not found in the heading "Invalid link", so the text below it must say
  // so too.
  for (const auto& c : {Case{link, "Link expired", "This reset link has expired. Please request a new one."},
                        Case{origin + "/reset-password", "Invalid link", "invalid"},
                        Case{origin + "/reset-password?token=guess", "Invalid link", "invalid"}}) {
    auto page = open(c.link);
    EXPECT_EQ(page.status, 400) << c.link;
    EXPECT_TRUE(page.says("<h1>" + c.heading + "</h1>")) << c.link;
    EXPECT_TRUE(page.says(c.text)) << c.link;
    EXPECT_FALSE(page.says("<form")) << c.link;
  }
}

// Starts its own service because the fixture's takes no options. The links are looked for in the
// mail but not opened, since they name another host than the one the service runs on.
TEST(EmailLinkBase, TheMailedLinksFollowTheLinkBaseSetting) {
  ServiceProcess service({"--link-base", "https://accounts.quillarc.example"});
  Api api(service);
  api.post("/api/auth/register", {{"email", "base@example.com"}, {"password", "correct horse battery"}});
  api.post("/api/auth/forgot-password", {{"email", "base@example.com"}});
  auto outbox = service.outbox();
  // The line break in front pins the setting to the very start of the link, so nothing may come
  // before it on the line.
  EXPECT_NE(outbox.find("\nhttps://accounts.quillarc.example/verify-email?token="), std::string::npos) << outbox;
  EXPECT_NE(outbox.find("\nhttps://accounts.quillarc.example/reset-password?token="), std::string::npos) << outbox;
}

}  // namespace
