// The seed loader: a small seed loads, broken seeds are refused with the file
// and record named, and reseeding replaces content but keeps accounts.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "schema.h"
#include "seed.h"

using namespace quillarc::service;

namespace {

// Runs seedContent on in-memory databases and inspects the rows and JSON documents it leaves.
// smallSeed gives a complete seed as a map from path to text, which a test may edit before load
// turns it into the list the loader takes. Its records refer to one another, so a small text edit
// is enough to break one reference. The schema must exist before loading: the fixture creates it
// for db, and the broken-seed test does so for each connection it opens.
std::map<std::string, std::string> smallSeed() {
  return {
      {"families.json", R"([{"name": "Structural Forces", "color": "#f97316", "categories": ["Plot Mechanics"]}])"},
      {"techniques/a.json", R"([
        {"id": 1, "name": "Dramatic Question", "category": "Plot Mechanics", "stage": "Development",
         "craftLens": "Suspense", "tier": "Beginner", "hook": "h", "definition": "d", "mechanism": ["a", "b"],
         "example": "e", "whenToUse": ["u"], "whenItBreaks": ["b"], "antidote": "x", "pacing": "Static",
         "load": "Low", "suspense": 5, "empathy": 2, "logic": 3, "qualities": ["q"], "related": [2]},
        {"id": 2, "name": "Ticking Clock", "category": "Plot Mechanics", "stage": "Structure",
         "craftLens": "Urgency", "tier": "Advanced", "hook": "h", "definition": "d", "mechanism": ["a"],
         "example": "e", "whenToUse": ["u"], "whenItBreaks": ["b"], "antidote": "x", "pacing": "Acceleration",
         "load": "High", "suspense": 4, "empathy": 4, "logic": 1, "qualities": ["q"]}])"},
      {"psychology/areas.json",
       R"([{"slug": "surface", "label": "Surface", "color": "#0ea5e9", "prefix": "SU",
            "lenses": [{"name": "Power", "color": "#b45309"}]}])"},
      {"psychology/cards/a.json", R"([
        {"id": 1, "lens": "Power", "level": "Anchor", "intensity": "Latent", "title": "t", "subtitle": "s",
         "definition": "d", "chain": ["a"], "example": "e", "whenToUse": ["u"], "whenNotToUse": ["n"],
         "coreTension": "c", "underPressure": "p", "distortion": ["x"], "layers": "l", "generatedBy": [],
         "generates": ["g"], "logic": 7, "empathy": 2, "suspense": 9}])"},
      {"clinic.json", R"([{"name": "Plot", "problems": [{"slug": "s", "title": "t", "description": "d",
                           "techniques": [2, 1]}]}])"},
      {"names.json", R"({"themes": [{"key": "nature", "displayName": "Nature"}],
                         "names": [["Rowan", "m", "Irish", "little red one", ["nature"]]]})"},
      {"help.json", R"([{"id": "start", "label": "Start", "articles": [{"id": "a", "label": "A", "html": "<p>x</p>"}]}])"},
  };
}

// The map hands the files over sorted by path, so clinic.json comes before the techniques it
// refers to. The loader therefore has to cope with references to files later in the list.
void load(Connection& db, const std::map<std::string, std::string>& seed) {
  std::vector<SeedFile> files;
  for (auto& [path, text] : seed) files.push_back({path, text});
  seedContent(db, files);
}

// Meant for count(*) queries, which yield one row even when the table is empty.
long long count(Connection& db, const std::string& sql) {
  auto row = db.query(sql);
  row.step();
  return row.integer(0);
}

class Seed : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so every test starts with an empty
  // database.
  Connection db{":memory:"};
  void SetUp() override { createSchema(db); }
};

TEST_F(Seed, SmallSeedLoadsWithDerivedFields) {
  load(db, smallSeed());
  EXPECT_EQ(count(db, "SELECT count(*) FROM technique"), 2);
  // Only technique 1 lists a relation, and it is stored as one row even though both sides show it.
  EXPECT_EQ(count(db, "SELECT count(*) FROM technique_link"), 1);
  // Technique 2 has no "related" list of its own, so the link found in its document must have been
  // derived from technique 1.
  auto row = db.query("SELECT doc FROM technique WHERE id = 2");
  ASSERT_TRUE(row.step());
  auto doc = nlohmann::json::parse(row.text(0));
  EXPECT_EQ(doc["techniqueNumber"], "T-002");
  // Comes from the family whose categories include "Plot Mechanics", since the technique itself
  // names no family.
  EXPECT_EQ(doc["lensName"], "Structural Forces");
  EXPECT_EQ(doc["relatedTechniques"][0]["id"], 1) << "relations are made symmetric";
  // Technique 2 has suspense 4, empathy 4 and logic 1. The tie makes suspense primary and empathy
  // secondary, and logic is left out.
  EXPECT_EQ(doc["primaryEffect"], "Suspense") << "ties go to suspense, then empathy";
  EXPECT_EQ(doc["secondaryEffects"], "Empathy");
  auto card = db.query("SELECT doc FROM psych_card WHERE id = 1");
  ASSERT_TRUE(card.step());
  // The prefix SU belongs to the area that holds the card's lens, Power, and the id is padded to
  // two digits.
  EXPECT_EQ(nlohmann::json::parse(card.text(0))["cardNum"], "SU-01");
  // Rowan is marked "m" and listed under "nature"; the two are joined into the theme nature-male.
  EXPECT_EQ(count(db, "SELECT count(*) FROM name_theme_member WHERE theme = 'nature-male'"), 1);
}

// One edit to the small seed: the first occurrence of find in file becomes replace, and complaint
// must then appear in the error text.
struct Broken {
  const char* what;
  std::string file;
  std::string find;
  std::string replace;
  std::string complaint;
};

TEST_F(Seed, BrokenSeedsAreRefusedNamingTheRecord) {
  // The category row includes the stage in its search text because both techniques share the
  // category, which ties the edit to record 1. Suspense 5 loads and 6 does not, while the
  // psychology card holds a 9, so the two kinds of record have different ranges.
  const std::vector<Broken> cases{
      {"unknown category", "techniques/a.json", "\"category\": \"Plot Mechanics\", \"stage\": \"Development\"",
       "\"category\": \"Plot Gadgets\", \"stage\": \"Development\"", "techniques/a.json #1"},
      {"relation to a missing technique", "techniques/a.json", "\"related\": [2]", "\"related\": [9]",
       "unknown technique 9"},
      {"power out of range", "techniques/a.json", "\"suspense\": 5", "\"suspense\": 6", "suspense"},
      {"unknown stage", "techniques/a.json", "\"Development\"", "\"Drafting\"", "Drafting"},
      {"missing definition", "techniques/a.json", "\"definition\": \"d\", \"mechanism\": [\"a\", \"b\"]",
       "\"mechanism\": [\"a\", \"b\"]", "definition"},
      {"repeated id", "techniques/a.json", "\"id\": 2", "\"id\": 1", "repeats the id 1"},
      {"unknown lens", "psychology/cards/a.json", "\"lens\": \"Power\"", "\"lens\": \"Glory\"", "Glory"},
      {"prescription of a missing technique", "clinic.json", "[2, 1]", "[2, 7]", "unknown technique 7"},
      {"unknown name theme", "names.json", "[\"nature\"]]", "[\"forest\"]]", "unknown theme"},
      {"not JSON", "help.json", "[{", "[{{", "not valid JSON"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto seed = smallSeed();
    auto& text = seed[c.file];
    auto at = text.find(c.find);
    // Guards against a case that no longer matches the small seed after someone edits it, since
    // replace would throw on npos.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, c.find.size(), c.replace);
    // A new database for each case, so the zero count below speaks for this load alone.
    Connection fresh(":memory:");
    createSchema(fresh);
    try {
      load(fresh, seed);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const SeedError& error) {
      EXPECT_NE(std::string(error.what()).find(c.complaint), std::string::npos) << error.what();
    }
    // Holds even when the fault is in another file, such as help.json, while the techniques
    // themselves are valid.
    EXPECT_EQ(count(fresh, "SELECT count(*) FROM technique"), 0) << "nothing is left half-loaded";
  }
}

TEST_F(Seed, ReseedingReplacesContentAndKeepsAccounts) {
  load(db, smallSeed());
  // Inserted between two loads, so that reseeding meets an account already in place.
  db.run("INSERT INTO user (email, name, password_hash, created_at) VALUES ('a@b.co', '', 'x', 0)");
  load(db, smallSeed());
  EXPECT_EQ(count(db, "SELECT count(*) FROM technique"), 2) << "the same seed loads once";

  auto changed = smallSeed();
  auto& techniques = changed["techniques/a.json"];
  // 13 is the length of "Ticking Clock". The id stays 2, so this is a changed record and not a new
  // one.
  techniques.replace(techniques.find("Ticking Clock"), 13, "Countdown");
  load(db, changed);
  EXPECT_EQ(count(db, "SELECT count(*) FROM technique WHERE name = 'Countdown'"), 1);
  EXPECT_EQ(count(db, "SELECT count(*) FROM technique"), 2);
  EXPECT_EQ(count(db, "SELECT count(*) FROM user"), 1);
}

}  // namespace
