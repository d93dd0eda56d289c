// Bad input of every kind is refused with a 4xx and an error text, and
// leaves nothing behind.
#include <gtest/gtest.h>

#include "service_process.h"

using namespace quillarc::service::testing;

namespace {

// The defaults describe the common case, a JSON body refused with 400, so a row spells out a
// content type or status only where it differs. As the fields are filled in order, a row that sets
// the status must give the content type too, even for a GET.
struct BadRequest {
  const char* what;
  std::string method;
  std::string path;
  std::string body;
  std::string contentType = "application/json";
  int status = 400;
};

// Most rows have a single thing wrong and are otherwise acceptable, so that a missing check would
// let the request through instead of being hidden by another refusal.
std::vector<BadRequest> badRequests() {
  std::string ids501;
  // Builds "1,2,3" and so on up to 501, one more than a batch may hold. The comma goes before
  // every number but the first, since an empty item would be refused for a different reason.
  for (int i = 1; i <= 501; ++i) ids501 += (i > 1 ? "," : "") + std::to_string(i);
  // Several values sit just past a limit: a password of 9 characters where 10 are needed, a name
  // of 101 where 100 pass, a suspense of 6 on a scale to 5. The twenty-digit technique id doesn't
  // fit in 64 bits. The search bytes FF and FE can't occur in UTF-8, and the name search of %20 is
  // a lone space.
  return {
      {"malformed JSON", "POST", "/api/auth/login", R"({"email": "a@b.co", )"},
      {"JSON that is not an object", "POST", "/api/auth/register", R"(["a@b.co"])"},
      {"not declared as JSON", "POST", "/api/auth/register",
       R"({"email":"a@b.co","password":"long enough pw"})", "text/plain", 415},
      {"email of the wrong type", "POST", "/api/auth/login", R"({"email": 42, "password": "x"})"},
      {"rememberMe of the wrong type", "POST", "/api/auth/login",
       R"({"email": "a@b.co", "password": "long enough pw", "rememberMe": "yes"})"},
      {"missing password", "POST", "/api/auth/register", R"({"email": "a@b.co"})"},
      {"short password", "POST", "/api/auth/register", R"({"email": "a@b.co", "password": "123456789"})"},
      {"name over 100 characters", "POST", "/api/auth/register",
       R"({"name": ")" + std::string(101, 'n') + R"(", "email": "a@b.co", "password": "long enough pw"})"},
      {"name with control characters", "POST", "/api/auth/register",
       R"({"name": "a\u0000b", "email": "a@b.co", "password": "long enough pw"})"},
      {"not an email", "POST", "/api/auth/register", R"({"email": "not-an-email", "password": "long enough pw"})"},
      {"hostile email", "POST", "/api/auth/register",
       R"({"email": "x@y.z'); DROP TABLE user;--", "password": "long enough pw"})"},
      {"oversized body", "POST", "/api/auth/register",
       R"({"email": "a@b.co", "password": ")" + std::string(70000, 'p') + R"("})", "application/json", 413},
      {"page zero", "GET", "/api/techniques?page=0", ""},
      {"limit too large", "GET", "/api/techniques?limit=1000", ""},
      {"page not a number", "GET", "/api/techniques?page=two", ""},
      {"suspense out of range", "GET", "/api/techniques?minSuspense=6", ""},
      {"unknown load", "GET", "/api/techniques?cognitiveLoad=Huge", ""},
      {"search not UTF-8", "GET", "/api/techniques?search=%FF%FE", ""},
      {"unknown technique", "GET", "/api/techniques/999999", "", "", 404},
      {"technique id zero", "GET", "/api/techniques/0", ""},
      {"technique id too large", "GET", "/api/techniques/99999999999999999999", ""},
      {"empty id in batch", "GET", "/api/techniques/batch?ids=1,,2", ""},
      {"word in batch", "GET", "/api/techniques/batch?ids=1,two", ""},
      {"batch without ids", "GET", "/api/techniques/batch", ""},
      {"batch too large", "GET", "/api/techniques/batch?ids=" + ids501, ""},
      {"psychology ids not a list", "POST", "/api/psych-cards/by-ids", R"({"ids": "1,2"})"},
      {"psychology id of the wrong type", "POST", "/api/psych-cards/by-ids", R"({"ids": [1, "2"]})"},
      {"unknown psychology level", "GET", "/api/psych-cards/search?level=Extreme", ""},
      {"unknown sea area", "GET", "/api/psych-cards/ocean", "", "", 404},
      {"unknown stage", "GET", "/api/quillarc/drafting", "", "", 404},
      {"unknown clinic problem", "GET", "/api/clinic/no-such-problem", "", "", 404},
      {"unknown help article", "GET", "/api/help/no-such-article", "", "", 404},
      {"names without gender", "GET", "/api/names/letters", ""},
      {"unknown gender", "GET", "/api/names/themes?gender=other", ""},
      {"two letters", "GET", "/api/names/az?gender=male&letter=AB", ""},
      {"empty name search", "GET", "/api/names/search?q=%20&gender=male", ""},
      {"unknown name theme", "GET", "/api/names/theme/no-such-theme", "", "", 404},
      {"visit without a path", "POST", "/api/track-visit", R"({"page": "planner"})"},
      {"visit with a long path", "POST", "/api/track-visit", R"({"page": "/)" + std::string(600, 'p') + R"("})"},
      {"verification without token", "GET", "/api/auth/verify-email", ""},
      {"garbage verification token", "GET", "/api/auth/verify-email?token=%27%20OR%201%3D1--", ""},
      {"garbage reset token", "POST", "/api/auth/reset-password",
       R"({"token": "' OR 1=1 --", "password": "long enough pw"})"},
      {"profile without a session", "POST", "/api/account/update-profile", R"({"name": "x"})", "application/json", 401},
      {"unknown endpoint", "GET", "/api/nothing-here", "", "", 404},
  };
}

// One service takes all the requests in turn, so anything a refused request left behind would
// still be there when the tables are counted at the end.
TEST(BadInput, IsRefusedWithAnErrorAndChangesNothing) {
  ServiceProcess service;
  Api api(service);
  for (auto& bad : badRequests()) {
    // Adds the row's description to any failure inside the loop, which otherwise would not say
    // which request it was.
    SCOPED_TRACE(bad.what);
    auto answer = api.send(bad.method, bad.path, {}, bad.body, bad.method == "GET" ? "" : bad.contentType);
    EXPECT_EQ(answer.status, bad.status);
    // Stops the test here if the body isn't an object, because looking up a key in a JSON array or
    // string throws.
    ASSERT_TRUE(answer.body.is_object());
    EXPECT_TRUE(answer.body["error"].is_string() && !answer.body["error"].get<std::string>().empty());
  }
  // Many of the rows carry a usable address and password, so a registration that was refused too
  // late would show up as a user or a mail.
  EXPECT_EQ(service.count("SELECT count(*) FROM user"), 0);
  EXPECT_EQ(service.count("SELECT count(*) FROM outbox"), 0);
  EXPECT_EQ(service.count("SELECT count(*) FROM visit"), 0);
  EXPECT_EQ(service.count("SELECT count(*) FROM session"), 0);
  // The content is intact and the service still answers.
  EXPECT_EQ(Api(service).get("/api/techniques/1").status, 200);
}

// Quotes, SQL and markup have to come back exactly as sent: they are neither run, escaped nor
// stripped on the way in or out.
TEST(BadInput, HostileTextIsStoredAsText) {
  ServiceProcess service;
  Api api(service);
  std::string hostile = "Robert'); DROP TABLE user;-- <script>alert(1)</script>";
  auto token = signedInUser(service, api, "bobby@example.com");
  ASSERT_EQ(api.post("/api/account/update-profile", {{"name", hostile}}, token).status, 200);
  EXPECT_EQ(api.get("/api/auth/me", token).body["user"]["name"], hostile);
  // The text is encoded because a bare % or space would not survive in a query string. Read as SQL
  // or as a wildcard it would match records, so an empty result shows it was searched for
  // literally. The session keeps the tier rule from being the reason for the empty list.
  auto search = api.get("/api/techniques?search=" + percentEncode("%' OR 1=1 --"), token);
  EXPECT_EQ(search.status, 200);
  EXPECT_TRUE(search.body["data"].empty());
}

}  // namespace
