// The browsing endpoints: story atlas stages, the index summary and the
// clinic's problems with their prescriptions.
#include "content.h"
#include "http_util.h"
#include "service.h"

namespace quillarc::service {

namespace {

// The order here is the order of the answer. The spelling must equal technique.stage, and its
// lower-case form is the slug in the address.
const std::vector<std::string> kStages{"Development", "Structure", "Refining", "Polishing"};

// Asks once per listed stage instead of grouping, so a stage without techniques still appears with
// count 0.
void stages(Service& service, const httplib::Request&, httplib::Response& res) {
  auto db = service.db.connect();
  auto data = nlohmann::json::array();
  for (auto& stage : kStages) {
    auto count = db->query("SELECT count(*) FROM technique WHERE stage = ?", stage);
    // A count without GROUP BY yields exactly one row, so the result of step needs no check.
    count.step();
    data.push_back({{"stage", stage}, {"count", count.integer(0)}});
  }
  sendJson(res, {{"data", data}});
}

void stage(Service& service, const httplib::Request& req, httplib::Response& res) {
  std::string slug = req.matches[1];
  std::string stage;
  // Turns the slug back into the stored spelling, "refining" into "Refining", which the queries
  // below compare with. No match leaves the name empty and gives 404.
  for (auto& s : kStages)
    if (asciiLower(s) == slug) stage = s;
  if (stage.empty()) throw ApiError(404, "Unknown story stage");

  auto db = service.db.connect();
  // kVisibleTechnique is an SQL condition on the alias t, so the alias must stay. Its placeholder
  // follows the one for the stage and takes 1 or 0 for signed in or not; the order of the bound
  // values matters.
  auto rows = db->query(std::string("SELECT t.doc FROM technique t WHERE t.stage = ? AND ") + kVisibleTechnique +
                            " ORDER BY t.id",
                        stage, std::int64_t{signedIn(*db, req)});
  auto techniques = docs(rows);

  // Every family in its fixed order, with the categories this stage uses.
  auto lensGroups = nlohmann::json::array();
  auto families = db->query("SELECT name, color FROM family ORDER BY position");
  while (families.step()) {
    auto categories = nlohmann::json::array();
    // EXISTS keeps a category once however many techniques it has in this stage. A family with
    // none is still listed, with an empty array.
    auto used = db->query(
        "SELECT c.id, c.name FROM category c WHERE c.family = ? AND EXISTS "
        "(SELECT 1 FROM technique t WHERE t.category_id = c.id AND t.stage = ?) ORDER BY c.position",
        families.text(0), stage);
    while (used.step()) categories.push_back({{"id", used.integer(0)}, {"name", used.text(1)}});
    lensGroups.push_back({{"lensName", families.text(0)}, {"color", families.text(1)}, {"categories", categories}});
  }

  // Counts cover every tier, so that signed-out readers see what signing in opens.
  auto tierTotals = nlohmann::json::object();
  // Adds up the groups as they are read: tiers of 3 and 5 give 8. A tier without techniques has no
  // row and so no key, and an empty stage answers {} and 0. The total can exceed the number of
  // techniques returned, which are filtered by visibility.
  std::int64_t total = 0;
  auto tiers = db->query("SELECT tier, count(*) FROM technique WHERE stage = ? GROUP BY tier", stage);
  while (tiers.step()) {
    tierTotals[tiers.text(0)] = tiers.integer(1);
    total += tiers.integer(1);
  }
  sendJson(res, {{"data",
                  {{"techniques", techniques},
                   {"lensGroups", lensGroups},
                   {"stageTechniquesTotal", total},
                   {"tierTotals", tierTotals}}}});
}

// Summarises both collections in one answer: techniques by family and category, and cards by area
// and lens. No visibility filter applies, so the counts are the same for each reader.
void archiveMeta(Service& service, const httplib::Request&, httplib::Response& res) {
  auto db = service.db.connect();
  auto lensGroups = nlohmann::json::array();
  auto families = db->query("SELECT name, color FROM family ORDER BY position");
  while (families.step()) {
    auto categories = nlohmann::json::array();
    // Unlike the stage answer, this keeps categories without techniques, with count 0.
    auto rows = db->query(
        "SELECT c.id, c.name, (SELECT count(*) FROM technique t WHERE t.category_id = c.id) FROM category c "
        "WHERE c.family = ? ORDER BY c.position",
        families.text(0));
    while (rows.step())
      categories.push_back({{"id", rows.integer(0)}, {"name", rows.text(1)}, {"count", rows.integer(2)}});
    lensGroups.push_back({{"lensName", families.text(0)}, {"color", families.text(1)}, {"categories", categories}});
  }
  // Counted from the table itself rather than summed from the categories, so it does not depend on
  // a technique's category being listed above.
  auto techniqueCount = db->query("SELECT count(*) FROM technique");
  techniqueCount.step();

  auto psychAreas = nlohmann::json::array();
  std::int64_t psychTotal = 0;
  auto areas = db->query(
      "SELECT a.slug, a.label, a.color, (SELECT count(*) FROM psych_card p WHERE p.area = a.slug) FROM psych_area a "
      "ORDER BY a.position");
  while (areas.step()) {
    auto lenses = nlohmann::json::array();
    auto rows = db->query(
        "SELECT l.name, l.color, (SELECT count(*) FROM psych_card p WHERE p.lens = l.name) FROM psych_lens l "
        "WHERE l.area = ? ORDER BY l.position",
        areas.text(0));
    while (rows.step()) lenses.push_back({{"lensName", rows.text(0)}, {"color", rows.text(1)}, {"count", rows.integer(2)}});
    psychAreas.push_back({{"slug", areas.text(0)},
                          {"label", areas.text(1)},
                          {"color", areas.text(2)},
                          {"totalCount", areas.integer(3)},
                          {"lenses", lenses}});
    // Sums the area counts, so a card whose area has no row in psych_area is left out. With areas
    // of 12 and 30 cards the answer says 42.
    psychTotal += areas.integer(3);
  }
  sendJson(res, {{"data",
                  {{"lensGroups", lensGroups},
                   {"totalCount", techniqueCount.integer(0)},
                   {"psychAreas", psychAreas},
                   {"psychCardCount", psychTotal}}}});
}

// Sorting by group first keeps the problems of a group together, so a reader can start a new
// heading when groupName changes. techniqueCount counts all prescriptions, while the problem's own
// answer leaves out techniques the reader may not see, so it can be the larger number.
void clinic(Service& service, const httplib::Request&, httplib::Response& res) {
  auto db = service.db.connect();
  auto rows = db->query(
      "SELECT p.id, p.slug, p.title, p.description, p.group_name, p.group_order, "
      "(SELECT count(*) FROM clinic_prescription r WHERE r.problem_id = p.id) FROM clinic_problem p "
      "ORDER BY p.group_order, p.position");
  auto data = nlohmann::json::array();
  while (rows.step())
    data.push_back({{"id", rows.integer(0)},
                    {"slug", rows.text(1)},
                    {"title", rows.text(2)},
                    {"description", rows.text(3)},
                    {"groupName", rows.text(4)},
                    {"groupOrder", rows.integer(5)},
                    {"techniqueCount", rows.integer(6)}});
  sendJson(res, {{"data", data}});
}

void problem(Service& service, const httplib::Request& req, httplib::Response& res) {
  std::string slug = req.matches[1];
  auto db = service.db.connect();
  auto row = db->query("SELECT id, title, description FROM clinic_problem WHERE slug = ?", slug);
  // step must succeed before the columns are read; the id is then bound below, and the title and
  // description go into the answer.
  if (!row.step()) throw ApiError(404, "Unknown clinic problem");
  // Techniques come in the order of the prescription, not by id as in a stage. The visibility
  // condition is the same and again takes the signed-in flag as the second value.
  auto rows = db->query(std::string("SELECT t.doc FROM clinic_prescription r JOIN technique t ON t.id = r.technique_id "
                                    "WHERE r.problem_id = ? AND ") +
                            kVisibleTechnique + " ORDER BY r.position",
                        row.integer(0), std::int64_t{signedIn(*db, req)});
  sendJson(res, {{"data",
                  {{"problem", {{"title", row.text(1)}, {"description", row.text(2)}}},
                   {"techniques", docs(rows)}}}});
}

}  // namespace

// The group in a pattern becomes req.matches[1] in its handler, so each pattern needs its slug as
// the first group. Capital letters fit neither pattern, which is why stage compares with
// lower-case names.
void addAtlasRoutes(httplib::Server& server, Service& service) {
  server.Get("/api/quillarc", bound(service, stages));
  server.Get(R"(/api/quillarc/([a-z]+))", bound(service, stage));
  server.Get("/api/archive/meta", bound(service, archiveMeta));
  server.Get("/api/clinic", bound(service, clinic));
  server.Get(R"(/api/clinic/([a-z0-9-]{1,100}))", bound(service, problem));
}

}  // namespace quillarc::service
