// What signed-out callers may see, and which pages may call at all (CORS).
#include <gtest/gtest.h>

#include <set>

#include "service_process.h"

using namespace quillarc::service::testing;

namespace {

// The test framework builds a new fixture for each test. The service is declared before the client
// because the client is constructed from it.
class Access : public ::testing::Test {
 protected:
  ServiceProcess service;
  Api api{service};
};

// An empty list passes too, so this alone doesn't show that anything was returned.
bool allBeginner(const json& techniques) {
  for (auto& t : techniques)
    if (t["difficultyTier"] != "Beginner") return false;
  return true;
}

// Checks the tier rule on the single record, the list, the batch, the ids and the graph, since
// each endpoint applies it separately.
TEST_F(Access, IntermediateAndAdvancedTechniquesNeedASession) {
  auto token = signedInUser(service, api, "reader@example.com");

  // 1 is Beginner, 8 Intermediate, 16 Advanced.
  EXPECT_EQ(api.get("/api/techniques/1").status, 200);
  EXPECT_EQ(api.get("/api/techniques/8").status, 401);
  EXPECT_EQ(api.get("/api/techniques/16").status, 401);
  EXPECT_EQ(api.get("/api/techniques/8", token).status, 200);
  EXPECT_EQ(api.get("/api/techniques/16", token).status, 200);

  auto outList = api.get("/api/techniques?limit=100");
  auto inList = api.get("/api/techniques?limit=100", token);
  EXPECT_TRUE(allBeginner(outList.body["data"]));
  EXPECT_LT(outList.body["meta"]["total"].get<int>(), inList.body["meta"]["total"].get<int>());
  // Shows that the catalogue does hold higher tiers, so the signed-out result comes from filtering
  // and not from the data.
  EXPECT_FALSE(allBeginner(inList.body["data"]));

  // Ids 8 and 16 are dropped without an error, and 1 and 2 stay in the order asked for, which puts
  // 1 first although 8 leads the request.
  auto batch = api.get("/api/techniques/batch?ids=8,1,16,2");
  ASSERT_EQ(batch.body["data"].size(), 2u);
  EXPECT_EQ(batch.body["data"][0]["id"], 1);
  EXPECT_EQ(api.get("/api/techniques/batch?ids=8,1,16,2", token).body["data"].size(), 4u);

  auto ids = api.get("/api/techniques/ids").body["techniques"];
  for (auto& entry : ids) EXPECT_NE(entry["id"], 8);
  auto nodes = api.get("/api/techniques/graph").body["nodes"];
  for (auto& node : nodes) EXPECT_NE(node["id"], 8);
}

// The totals must be equal with and without a session even though the technique lists differ: a
// signed-out reader gets the full count of a stage but only its Beginner records.
TEST_F(Access, StagePagesWithholdTechniquesButCountEveryTier) {
  auto token = signedInUser(service, api, "atlas@example.com");
  auto out = api.get("/api/quillarc/structure").body["data"];
  auto in = api.get("/api/quillarc/structure", token).body["data"];
  EXPECT_TRUE(allBeginner(out["techniques"]));
  EXPECT_EQ(out["tierTotals"], in["tierTotals"]);
  EXPECT_EQ(out["stageTechniquesTotal"], in["techniques"].size());
  EXPECT_GT(in["techniques"].size(), out["techniques"].size());

  auto prescription = api.get("/api/clinic/horror-not-scary").body["data"]["techniques"];
  EXPECT_TRUE(allBeginner(prescription));
}

TEST_F(Access, PsychologyCardsAreOpenToEveryone) {
  auto area = api.get("/api/psych-cards/abyss");
  EXPECT_EQ(area.status, 200);
  EXPECT_FALSE(area.body["data"]["cards"].empty());
}

// One service start and one calling origin. Empty args leave the service with its default origins.
struct OriginCase {
  const char* name;
  std::vector<std::string> args;
  std::string origin;
  bool allowed;
};

// The test framework finds this by argument type and uses it to describe a failing case, instead
// of dumping the bytes of the struct.
void PrintTo(const OriginCase& c, std::ostream* os) { *os << c.name << " " << c.origin; }

class Cors : public ::testing::TestWithParam<OriginCase> {};

// Sends a preflight and an ordinary GET from the same origin, because a refusal has to hold for
// both.
TEST_P(Cors, AnswersOnlyTheApplicationsOrigins) {
  auto& c = GetParam();
  ServiceProcess service(c.args);
  Api api(service);
  auto preflight = api.send("OPTIONS", "/api/auth/login",
                            {{"Origin", c.origin},
                             {"Access-Control-Request-Method", "POST"},
                             {"Access-Control-Request-Headers", "authorization, content-type"}});
  auto plain = api.send("GET", "/api/version", {{"Origin", c.origin}});
  // A missing header reads as empty text, so the refused cases can check for absence by comparing
  // with "".
  auto header = [](const Answer& a, const char* name) {
    auto it = a.headers.find(name);
    return it == a.headers.end() ? std::string() : it->second;
  };
  if (c.allowed) {
    EXPECT_EQ(preflight.status, 204);
    // The origin itself must come back and not "*", which browsers reject for requests with
    // credentials.
    EXPECT_EQ(header(preflight, "Access-Control-Allow-Origin"), c.origin);
    EXPECT_EQ(header(preflight, "Access-Control-Allow-Credentials"), "true");
    EXPECT_NE(header(preflight, "Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
    EXPECT_NE(header(preflight, "Access-Control-Allow-Headers").find("Content-Type"), std::string::npos);
    EXPECT_NE(header(preflight, "Access-Control-Allow-Methods").find("DELETE"), std::string::npos);
    EXPECT_EQ(plain.status, 200);
    EXPECT_EQ(header(plain, "Access-Control-Allow-Origin"), c.origin);
  } else {
    // A foreign origin gets 403 on the plain GET as well, so the request is turned down and not
    // just left without CORS headers.
    EXPECT_EQ(preflight.status, 403);
    EXPECT_EQ(plain.status, 403);
    EXPECT_EQ(header(preflight, "Access-Control-Allow-Origin"), "");
    EXPECT_EQ(header(plain, "Access-Control-Allow-Origin"), "");
  }
}

// LookAlike begins with an accepted origin, so comparing prefixes would let it in. DefaultReplaced
// shows that --allow-origin takes the place of the defaults instead of adding to them. The names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Origins, Cors,
    ::testing::Values(OriginCase{"App", {}, "quillarc://localhost", true},
                      OriginCase{"DevServer", {}, "http://localhost:5173", true},
                      OriginCase{"ForeignSite", {}, "https://evil.example", false},
                      OriginCase{"NullOrigin", {}, "null", false},
                      OriginCase{"LookAlike", {}, "quillarc://localhost.evil", false},
                      OriginCase{"Configured", {"--allow-origin", "http://127.0.0.1:4000"}, "http://127.0.0.1:4000", true},
                      OriginCase{"DefaultReplaced", {"--allow-origin", "http://127.0.0.1:4000"}, "quillarc://localhost",
                                 false}),
    [](const ::testing::TestParamInfo<OriginCase>& info) { return std::string(info.param.name); });

}  // namespace
