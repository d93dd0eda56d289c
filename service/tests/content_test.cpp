// The content endpoints: shapes, coverage of the seed, search, paging and
// the relations the pages rely on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "service_process.h"

using namespace quillarc::service::testing;

namespace {

// Members are built in declaration order: the service first, then the client that refers to it,
// then a token got through both. Moving `token` or `api` above `service` would use an object that
// does not exist yet. Each test builds its own fixture, so rows written by one test never reach
// another.
class Content : public ::testing::Test {
 protected:
  ServiceProcess service;
  Api api{service};
  std::string token = signedInUser(service, api, "content@example.com");
};

// Technique ids in the order a pack shows them, which is not always ascending: the second pack
// goes from 382 back to 176. An answer sorted by id would therefore fail the test below.
const std::vector<std::vector<int>> kStarterPacks{
    {1, 2, 6, 7, 17, 21, 23, 88, 156, 180, 183, 194, 198, 208, 283, 337, 355, 365, 366, 368, 372, 373, 375, 377, 510},
    {363, 364, 366, 367, 368, 370, 372, 373, 374, 375, 376, 377, 378, 379, 380, 381, 382, 176, 177, 180, 185, 191, 194,
     510},
    {4, 6, 7, 21, 22, 156, 170, 174, 175, 180, 181, 183, 186, 189, 195, 259, 366, 368, 370, 379, 380, 436},
    {1, 2, 6, 7, 9, 16, 17, 22, 38, 261, 265, 268, 283, 290, 294, 297, 298, 315, 317, 337},
    {150, 152, 153, 154, 156, 158, 162, 163, 164, 176, 177, 180, 213, 215, 217, 218, 297, 366, 368, 374, 379, 510},
    {1, 2, 6, 8, 12, 17, 22, 23, 150, 154, 156, 163, 182, 186, 192, 193, 196, 199, 203, 212, 265, 315, 317, 319, 328}};

TEST_F(Content, EveryStarterPackTechniqueIsServedInOrder) {
  for (auto& pack : kStarterPacks) {
    std::string ids;
    // The comma goes in front of each id but the first, so {1, 2, 6} becomes "1,2,6" with none
    // left over at the end.
    for (int id : pack) ids += (ids.empty() ? "" : ",") + std::to_string(id);
    auto data = api.get("/api/techniques/batch?ids=" + ids, token).body["data"];
    // An id the service does not know would shorten the answer and shift the rest, so the test
    // stops here before comparing position by position.
    ASSERT_EQ(data.size(), pack.size()) << ids;
    for (size_t i = 0; i < pack.size(); ++i) EXPECT_EQ(data[i]["id"], pack[i]);
  }
}

TEST_F(Content, TechniqueRecordsAreComplete) {
  auto t = api.get("/api/techniques/17", token).body["data"];
  // A field missing from the record reads as null, fails `is_string()` and is reported by name.
  // The `&&` keeps `get` from throwing on it.
  for (auto field : {"name", "techniqueNumber", "categoryName", "lensName", "lensColor", "storyStage", "craftLens",
                     "difficultyTier", "hookLine", "definition", "mechFlow", "examples", "whenToUse", "whenItBreaks",
                     "antidote", "pacingDelta", "cognitiveLoad"})
    EXPECT_TRUE(t[field].is_string() && !t[field].get<std::string>().empty()) << field;
  // The scores are integers from 1 to 5, both ends included.
  for (auto field : {"powerSuspense", "powerEmpathy", "powerLogic"}) {
    EXPECT_GE(t[field].get<int>(), 1);
    EXPECT_LE(t[field].get<int>(), 5);
  }
  // The number is the id padded to three digits behind "T-", so 17 gives "T-017".
  EXPECT_EQ(t["techniqueNumber"], "T-017");
  EXPECT_NE(t["mechFlow"].get<std::string>().find('|'), std::string::npos);
  EXPECT_FALSE(t["functionalQualities"].empty());

  // Relations go both ways, so the graph and "Related Devices" agree.
  for (auto& related : t["relatedTechniques"]) {
    // The short entry in the list has no relations of its own to look at, so the full record of
    // each related technique is fetched.
    auto other = api.get("/api/techniques/" + std::to_string(related["id"].get<int>()), token).body["data"];
    bool back = false;
    // Once one entry points back to 17, `back` stays true whatever the later ones hold.
    for (auto& r : other["relatedTechniques"]) back |= r["id"] == 17;
    EXPECT_TRUE(back) << related["id"];
  }
}

TEST_F(Content, IndexSummaryCoversEveryCategoryAndArea) {
  auto meta = api.get("/api/archive/meta", token).body["data"];
  ASSERT_EQ(meta["lensGroups"].size(), 8u);
  // Both are added up from the categories themselves, so that the index's own total can be held
  // against the sum of what it lists.
  int categories = 0, techniques = 0;
  for (auto& group : meta["lensGroups"])
    for (auto& category : group["categories"]) {
      ++categories;
      techniques += category["count"].get<int>();
      // A category without techniques must not be listed at all.
      EXPECT_GE(category["count"].get<int>(), 1) << category["name"];
    }
  EXPECT_EQ(categories, 46);
  EXPECT_EQ(meta["totalCount"], techniques);

  // A set, because a lens may turn up in more than one area. The check below asks that the twelve
  // names are present; a further lens would not fail it.
  std::set<std::string> lenses;
  int cards = 0;
  ASSERT_EQ(meta["psychAreas"].size(), 4u);
  for (auto& area : meta["psychAreas"]) {
    cards += area["totalCount"].get<int>();
    for (auto& lens : area["lenses"]) lenses.insert(lens["lensName"].get<std::string>());
  }
  EXPECT_EQ(meta["psychCardCount"], cards);
  for (auto lens : {"Power", "Social Mechanics", "Attachment", "Belief", "The Self", "Emotional Architecture",
                    "Deception", "Trauma", "Loss and Transformation", "Moral Psychology", "Drive",
                    "Philosophical Frameworks"})
    EXPECT_TRUE(lenses.count(lens)) << lens;
}

TEST_F(Content, SeaAreasGroupTheirCardsByLensAndLevel) {
  for (auto slug : {"surface", "current", "depths", "abyss"}) {
    auto data = api.get(std::string("/api/psych-cards/") + slug).body["data"];
    ASSERT_FALSE(data["cards"].empty()) << slug;
    int total = 0;
    // The level counts must add up to the number of cards, so a card whose level is left out of
    // the totals shows up as a difference.
    for (auto& [level, count] : data["levelTotals"].items()) total += count.get<int>();
    EXPECT_EQ(total, static_cast<int>(data["cards"].size()));
    // `value(level, 0)` turns a level missing from the totals into 0, which fails the check with
    // its name instead of throwing.
    for (auto level : {"Anchor", "Mid-Level", "Terminal", "Counterweight"})
      EXPECT_GE(data["levelTotals"].value(level, 0), 1) << slug << " " << level;
    for (auto& group : data["lensGroups"]) EXPECT_TRUE(group["levels"].is_object());
  }
}

TEST_F(Content, AtlasCountsMatchTheStagePages) {
  auto stages = api.get("/api/quillarc").body["data"];
  for (auto& entry : stages) {
    auto stage = entry["stage"].get<std::string>();
    std::string slug = stage;
    // The page address is the stage name with its first letter in lower case; the other letters
    // stay as they are.
    slug[0] = static_cast<char>(std::tolower(slug[0]));
    auto page = api.get("/api/quillarc/" + slug, token).body["data"];
    // The atlas count, the page's own total and the length of its list must be the same number, so
    // a stage page has to list its techniques whole, not a first page of them.
    EXPECT_EQ(page["stageTechniquesTotal"], entry["count"]) << stage;
    EXPECT_EQ(page["techniques"].size(), entry["count"].get<size_t>());
    for (auto& t : page["techniques"]) EXPECT_EQ(t["storyStage"], stage);
    EXPECT_EQ(page["lensGroups"].size(), 8u);
  }
}

TEST_F(Content, SearchFindsByNameFirstAndPages) {
  // The odd capitals and the encoded space are part of the check: technique 1 must come first in
  // the answer, not merely be somewhere in it.
  auto found = api.get("/api/techniques?search=" + percentEncode("dramatic QUESTION") + "&limit=10", token);
  ASSERT_FALSE(found.body["data"].empty());
  EXPECT_EQ(found.body["data"][0]["id"], 1);

  // Sub-category chips search by functional quality.
  auto quality = api.get("/api/techniques?search=" + percentEncode("Fair play"), token).body["data"];
  // The order of these matches does not matter, so they go into a set, and matches other than 9
  // and 268 are allowed.
  std::set<int> ids;
  for (auto& t : quality) ids.insert(t["id"].get<int>());
  EXPECT_TRUE(ids.count(9) && ids.count(268));

  // Asked for its total, which counts all the techniques however many of them this one answer
  // holds.
  auto all = api.get("/api/techniques?limit=100", token).body;
  auto total = all["meta"]["total"].get<int>();
  std::vector<int> paged;
  // Rounds up to whole pages of 20: a total of 41 gives 60 / 20 = 3 pages, and 40 gives 59 / 20 =
  // 2.
  for (int page = 1; page <= (total + 19) / 20; ++page) {
    auto data = api.get("/api/techniques?limit=20&page=" + std::to_string(page), token).body["data"];
    for (auto& t : data) paged.push_back(t["id"].get<int>());
  }
  EXPECT_EQ(static_cast<int>(paged.size()), total);
  // The set drops repeats, so equal sizes mean that no technique came on two pages. An order that
  // changed between requests would break this even with the right number of entries.
  EXPECT_EQ(std::set<int>(paged.begin(), paged.end()).size(), paged.size());
  // A page number past the end gives an empty list.
  EXPECT_TRUE(api.get("/api/techniques?page=99", token).body["data"].empty());

  // The planner's palette asks for the first ten techniques and six psychology cards of a search.
  auto palette = api.get("/api/techniques?search=e&limit=10", token).body;
  // The limit cuts the list but not the total: ten techniques come back while the total still
  // counts the matches beyond them.
  EXPECT_EQ(palette["data"].size(), 10u);
  EXPECT_GT(palette["meta"]["total"].get<int>(), 10);
  auto psych = api.get("/api/psych-cards/search?search=e&limit=6").body;
  EXPECT_EQ(psych["data"].size(), 6u);
  EXPECT_GT(psych["meta"]["total"].get<int>(), 6);
}

TEST_F(Content, PowerFiltersCombine) {
  // With a limit of 100 the whole answer is meant to fit on one page. The comparison of total and
  // list length below would fail if more techniques than that matched.
  auto answer = api.get("/api/techniques?minSuspense=4&cognitiveLoad=Low&pacingDelta=Acceleration&limit=100", token);
  ASSERT_FALSE(answer.body["data"].empty());
  EXPECT_EQ(answer.body["meta"]["total"], answer.body["data"].size());
  for (auto& t : answer.body["data"]) {
    // The minimum is inclusive, so a score of exactly 4 belongs in the answer.
    EXPECT_GE(t["powerSuspense"].get<int>(), 4);
    EXPECT_EQ(t["cognitiveLoad"], "Low");
    EXPECT_EQ(t["pacingDelta"], "Acceleration");
  }
  auto meta = api.get("/api/archive/meta", token).body["data"];
  // Whichever category comes first is used, so the test depends on no particular id or name.
  auto category = meta["lensGroups"][0]["categories"][0];
  auto inCategory = api.get("/api/techniques?categoryId=" + std::to_string(category["id"].get<int>()), token).body;
  // The total is compared, not the list's length: the request sets no limit, so the list may be
  // just the first page.
  EXPECT_EQ(inCategory["meta"]["total"], category["count"]);
  for (auto& t : inCategory["data"]) EXPECT_EQ(t["categoryName"], category["name"]);
}

TEST_F(Content, GraphLinksJoinExistingNodes) {
  auto graph = api.get("/api/techniques/graph", token).body;
  // Each node starts at 0, which both marks its id as existing and gives a node without links its
  // right count.
  std::map<int, int> degree;
  for (auto& node : graph["nodes"]) degree[node["id"]] = 0;
  ASSERT_FALSE(graph["links"].empty());
  for (auto& link : graph["links"]) {
    // This must come before the increments, because `operator[]` would quietly add an unknown id
    // to the map.
    ASSERT_TRUE(degree.count(link["source"]) && degree.count(link["target"]));
    ++degree[link["source"]];
    ++degree[link["target"]];
  }
  // A link counts at both of its ends, and a node's `val` is one more than its links: 1 for a node
  // with none, 4 for one with three.
  for (auto& node : graph["nodes"]) EXPECT_EQ(node["val"], 1 + degree[node["id"]]);
  EXPECT_EQ(api.get("/api/techniques/ids", token).body["techniques"].size(), graph["nodes"].size());
}

TEST_F(Content, PsychologySearchAndLookUpByIds) {
  auto search = api.get("/api/psych-cards/search?search=grief&limit=6").body;
  ASSERT_FALSE(search["data"].empty());
  // The two filters work together and without any search text; exactly one card fits both.
  auto lens = api.get("/api/psych-cards/search?lens=Trauma&level=Terminal").body["data"];
  ASSERT_EQ(lens.size(), 1u);
  EXPECT_EQ(lens[0]["title"], "Dissociation");
  auto area = api.get("/api/psych-cards/search?area=surface&limit=100").body;
  EXPECT_EQ(area["meta"]["total"], 12);

  // The answer keeps the order of the request, drops the unknown 9999 and gives the repeated 17
  // again, so four ids bring three cards: 17, 3, 17.
  auto byIds = api.post("/api/psych-cards/by-ids", {{"ids", {17, 3, 9999, 17}}}).body["data"];
  ASSERT_EQ(byIds.size(), 3u);
  EXPECT_EQ(byIds[0]["id"], 17);
  EXPECT_EQ(byIds[1]["id"], 3);
  auto card = byIds[0];
  // Unlike the technique fields, these may be empty strings, but a null or missing one fails.
  for (auto field : {"cardNum", "lensName", "lensColor", "level", "intensity", "title", "subtitle", "definition",
                     "psychChain", "example", "coreTension", "behaviourUnderPressure", "layers"})
    EXPECT_TRUE(card[field].is_string()) << field;
  // Lists with nothing in them must still come as arrays.
  for (auto field : {"whenToUse", "whenNotToUse", "distortion", "generatedBy", "generates"})
    EXPECT_TRUE(card[field].is_array()) << field;
}

TEST_F(Content, ClinicProblemsCarryTheirPrescriptions) {
  auto problems = api.get("/api/clinic", token).body["data"];
  ASSERT_GE(problems.size(), 15u);
  // The problems must come sorted by group. Neighbours of one group share a number, so 1, 1, 2
  // passes and 2, 1 does not.
  int lastOrder = 0;
  for (auto& p : problems) {
    EXPECT_GE(p["groupOrder"].get<int>(), lastOrder);
    lastOrder = p["groupOrder"];
    // The list and the problem's own page must agree on the title and on how many techniques are
    // prescribed.
    auto view = api.get("/api/clinic/" + p["slug"].get<std::string>(), token).body["data"];
    EXPECT_EQ(view["problem"]["title"], p["title"]);
    EXPECT_EQ(view["techniques"].size(), p["techniqueCount"].get<size_t>());
  }
}

TEST_F(Content, CharacterNames) {
  auto counts = api.get("/api/names/letters?gender=female").body["counts"];
  // All 26 letters must be there, so a letter no name begins with still needs its entry.
  ASSERT_EQ(counts.size(), 26u);
  int total = 0;
  for (auto& [letter, n] : counts.items()) total += n.get<int>();
  EXPECT_GE(total, 100);

  // The letter is asked for in lower case, though the counts are keyed by capitals and the names
  // begin with one.
  auto az = api.get("/api/names/az?gender=female&letter=m").body["names"];
  EXPECT_EQ(static_cast<int>(az.size()), counts["M"].get<int>());
  for (auto& n : az) {
    EXPECT_EQ(n["name"].get<std::string>()[0], 'M');
    EXPECT_EQ(n["gender"], "female");
    EXPECT_FALSE(n["origin"].get<std::string>().empty());
    EXPECT_FALSE(n["meaning"].get<std::string>().empty());
  }

  auto themes = api.get("/api/names/themes?gender=male").body["themes"];
  ASSERT_FALSE(themes.empty());
  auto theme = themes[0];
  // No gender is sent here, yet all the members must be male: the slug alone has to lead to a
  // theme of one gender, with the count the list gave.
  auto members = api.get("/api/names/theme/" + theme["slug"].get<std::string>()).body["names"];
  EXPECT_EQ(members.size(), theme["count"].get<size_t>());
  for (auto& n : members) EXPECT_EQ(n["gender"], "male");

  // One common letter matches more names than an answer may hold, so the limit itself shows.
  auto search = api.get("/api/names/search?q=a&gender=female").body["names"];
  EXPECT_EQ(search.size(), 60u) << "searches answer at most 60 names";
  auto prefix = api.get("/api/names/search?q=el&gender=female").body["names"];
  ASSERT_FALSE(prefix.empty());
  // `rfind` with position 0 looks at the very start only, giving 0 when the name begins with "El".
  EXPECT_EQ(prefix[0]["name"].get<std::string>().rfind("El", 0), 0u) << "names beginning with the text come first";
}

TEST_F(Content, HelpSectionsAndArticles) {
  // The sections are the body itself, with no "data" around them as in the technique answers.
  auto sections = api.get("/api/help").body;
  ASSERT_TRUE(sections.is_array());
  ASSERT_GE(sections.size(), 3u);
  // The first article brings its text along with the list; the second leaves it out and has to be
  // fetched by its id.
  auto first = sections[0]["articles"][0];
  EXPECT_FALSE(first["html"].get<std::string>().empty());
  auto second = sections[0]["articles"][1];
  EXPECT_FALSE(second.contains("html"));
  auto article = api.get("/api/help/" + second["id"].get<std::string>()).body;
  EXPECT_NE(article["html"].get<std::string>().find("<p>"), std::string::npos);
}

TEST_F(Content, VersionAndVisitReports) {
  auto version = api.get("/api/version").body;
  // The service must report the version this test was compiled with.
  EXPECT_EQ(version["version"], QUILLARC_TEST_VERSION);
  EXPECT_TRUE(version["downloadUrl"].is_string());
  EXPECT_EQ(api.post("/api/track-visit", {{"page", "/quillarc"}}).status, 200);
  EXPECT_EQ(api.post("/api/track-visit", {{"page", "/quillarc"}}).status, 200);
  // Two visits to one page raise the counter of a single row to 2. The exact number holds because
  // the test's service starts without visits.
  EXPECT_EQ(service.count("SELECT count FROM visit WHERE page = '/quillarc'"), 2);
}

}  // namespace
