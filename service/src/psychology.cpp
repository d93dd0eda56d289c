// Psychology-card endpoints: search and filter with paging, one sea area,
// and the look-up by ids. Psychology cards are open to signed-out readers.
#include "content.h"
#include "http_util.h"
#include "request_body.h"
#include "service.h"

namespace quillarc::service {

namespace {

// Caps the number of queries in byIds, which runs one per id. The refusal there spells out 500 in
// its text, so change both together.
constexpr size_t kMaxIds = 500;
const std::vector<std::string_view> kLevels{"Anchor", "Mid-Level", "Terminal", "Counterweight"};

// One filter serves both the count and the page query, so the total covers the same cards as the
// pages do. Each condition is added together with its value, which keeps placeholders and values
// in the same order.
void search(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto paging = Paging::from(req);
  auto text = asciiLower(trim(textParam(req, "search").value_or("")));
  Filter filter;
  if (!text.empty()) filter.add("instr(p.search_text, ?) > 0", text);
  if (auto area = textParam(req, "area", 60)) filter.add("p.area = ?", *area);
  if (auto lens = textParam(req, "lens", 100)) filter.add("p.lens = ?", *lens);
  if (auto level = choiceParam(req, "level", kLevels)) filter.add("p.level = ?", *level);

  auto db = service.db.connect();
  auto count = db->query("SELECT count(*) FROM psych_card p" + filter.sql());
  filter.bindTo(count);
  count.step();
  auto total = count.integer(0);
  auto rows = db->query("SELECT p.doc FROM psych_card p" + filter.sql() + " ORDER BY p.position LIMIT ? OFFSET ?");
  filter.bindTo(rows);
  // Parameters are numbered from 1 and the filter's come first. With a search text and a level
  // they take 1 and 2, so the limit is bound to 3 and the offset to 4.
  int next = static_cast<int>(filter.values.size()) + 1;
  rows.bind(next, paging.limit).bind(next + 1, paging.offset());
  sendJson(res, {{"data", docs(rows)}, {"meta", paging.meta(total)}});
}

void area(Service& service, const httplib::Request& req, httplib::Response& res) {
  std::string slug = req.matches[1];
  auto db = service.db.connect();
  // Without this check an unknown slug would be answered like an area that has no cards.
  if (!db->query("SELECT 1 FROM psych_area WHERE slug = ?", slug).step())
    throw ApiError(404, "Unknown sea area");
  auto rows = db->query("SELECT p.doc FROM psych_card p WHERE p.area = ? ORDER BY p.position", slug);
  auto cards = docs(rows);

  auto lensGroups = nlohmann::json::array();
  auto lenses = db->query("SELECT name FROM psych_lens WHERE area = ? ORDER BY position", slug);
  while (lenses.step()) {
    auto levels = nlohmann::json::object();
    auto counts = db->query("SELECT level, count(*) FROM psych_card WHERE lens = ? GROUP BY level", lenses.text(0));
    while (counts.step()) levels[counts.text(0)] = counts.integer(1);
    // A lens without cards is left out, and a level without cards is absent, not 0: two Anchor
    // cards and one Terminal give just those two keys.
    if (!levels.empty()) lensGroups.push_back({{"lensName", lenses.text(0)}, {"levels", levels}});
  }
  auto levelTotals = nlohmann::json::object();
  auto totals = db->query("SELECT level, count(*) FROM psych_card WHERE area = ? GROUP BY level", slug);
  while (totals.step()) levelTotals[totals.text(0)] = totals.integer(1);
  sendJson(res, {{"data", {{"cards", cards}, {"lensGroups", lensGroups}, {"levelTotals", levelTotals}}}});
}

void byIds(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto ids = body.find("ids");
  if (ids == body.end() || !ids->is_array()) throw ApiError(400, "Field 'ids' must be a list of card ids");
  if (ids->size() > kMaxIds) throw ApiError(400, "At most 500 ids can be asked for at once");
  // All ids are checked before the first query, so one bad id refuses the whole request. 5.0 is
  // not an integer to the JSON library, and an unsigned value too large for int64 turns negative
  // and fails the test.
  for (auto& id : *ids)
    if (!id.is_number_integer() || id.get<std::int64_t>() < 1)
      throw ApiError(400, "Field 'ids' must be a list of card ids");
  auto db = service.db.connect();
  auto data = nlohmann::json::array();
  // Looking ids up one by one keeps the order of the request. Unknown ids are skipped and repeated
  // ones answered again: [7, 999, 7] without a card 999 gives card 7 twice, so callers cannot
  // match answers to ids by position.
  for (auto& id : *ids) {
    auto row = db->query("SELECT doc FROM psych_card WHERE id = ?", id.get<std::int64_t>());
    if (row.step()) data.push_back(nlohmann::json::parse(row.text(0)));
  }
  sendJson(res, {{"data", data}});
}

}  // namespace

// Handlers are tried in the order they are added, and "search" also fits the area pattern, so the
// search route must come before it.
void addPsychologyRoutes(httplib::Server& server, Service& service) {
  server.Get("/api/psych-cards/search", bound(service, search));
  server.Post("/api/psych-cards/by-ids", withBody(bound(service, byIds)));
  server.Get(R"(/api/psych-cards/([a-z][a-z-]*))", bound(service, area));
}

}  // namespace quillarc::service
