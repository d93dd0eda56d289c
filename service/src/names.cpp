// Character-name endpoints: counts by initial, themes, one theme, one
// initial and search. Theme slugs carry the gender ("mythology-female").
#include "content.h"
#include "http_util.h"
#include "service.h"

namespace quillarc::service {

namespace {

// The value is bound as the LIMIT of the search query. Matches beyond the first 60 are dropped
// without a sign in the answer, which has no total and no paging.
constexpr std::int64_t kSearchLimit = 60;

// Makes the parameter mandatory: an empty result from choiceParam becomes a 400 here, so callers
// can use the returned text without a check.
std::string gender(const httplib::Request& req) {
  auto value = choiceParam(req, "gender", {"male", "female"});
  if (!value) throw ApiError(400, "Parameter 'gender' is required");
  return *value;
}

// Reads columns by position, so a query passed here must select id, gender, name, origin and
// meaning in that order. The list starts as an array so that no rows give [] and not null.
nlohmann::json names(Statement& rows) {
  auto list = nlohmann::json::array();
  while (rows.step())
    list.push_back({{"id", rows.integer(0)},
                    {"gender", rows.text(1)},
                    {"name", rows.text(2)},
                    {"origin", rows.text(3)},
                    {"meaning", rows.text(4)}});
  return list;
}

void letters(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto g = gender(req);
  auto counts = nlohmann::json::object();
  // GROUP BY returns no row for a letter without names, so all 26 keys are set to 0 first and the
  // rows then overwrite those that have names.
  for (char c = 'A'; c <= 'Z'; ++c) counts[std::string(1, c)] = 0;
  auto db = service.db.connect();
  auto rows = db->query("SELECT letter, count(*) FROM name WHERE gender = ? GROUP BY letter", g);
  while (rows.step()) counts[rows.text(0)] = rows.integer(1);
  sendJson(res, {{"counts", counts}});
}

void themes(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto g = gender(req);
  auto db = service.db.connect();
  // The inner join leaves out a theme that has no members, so such a theme is missing from the
  // list instead of showing a count of 0.
  auto rows = db->query(
      "SELECT t.slug, t.display_name, count(m.name_id) FROM name_theme t "
      "JOIN name_theme_member m ON m.theme = t.slug WHERE t.gender = ? GROUP BY t.slug ORDER BY t.position",
      g);
  auto list = nlohmann::json::array();
  while (rows.step())
    list.push_back({{"slug", rows.text(0)}, {"displayName", rows.text(1)}, {"count", rows.integer(2)}});
  sendJson(res, {{"themes", list}});
}

void theme(Service& service, const httplib::Request& req, httplib::Response& res) {
  std::string slug = req.matches[1];
  auto db = service.db.connect();
  // Tells an unknown slug, answered 404, from a known theme without names, which gets an empty
  // list.
  if (!db->query("SELECT 1 FROM name_theme WHERE slug = ?", slug).step()) throw ApiError(404, "Unknown theme");
  auto rows = db->query(
      "SELECT n.id, n.gender, n.name, n.origin, n.meaning FROM name_theme_member m JOIN name n ON n.id = m.name_id "
      "WHERE m.theme = ? ORDER BY n.name",
      slug);
  sendJson(res, {{"names", names(rows)}});
}

void az(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto g = gender(req);
  auto letter = textParam(req, "letter", 1).value_or("");
  // A missing letter has become "" and fails the size check. The cast matters because isalpha and
  // toupper are undefined for negative char values, which bytes above 127 can be.
  if (letter.size() != 1 || !std::isalpha(static_cast<unsigned char>(letter[0])))
    throw ApiError(400, "Parameter 'letter' must be one letter from A to Z");
  // Capitals are what letters() uses as keys; "b" and "B" therefore ask for the same rows.
  letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
  auto db = service.db.connect();
  auto rows = db->query(
      "SELECT id, gender, name, origin, meaning FROM name WHERE gender = ? AND letter = ? ORDER BY name", g, letter);
  sendJson(res, {{"names", names(rows)}});
}

// The sort keys are comparisons giving 0 or 1, and 0 sorts first. For "an", Anna has it at
// position 1 and gets 0, 0; Diana has it at position 3 and gets 1, 0; a name matched only by its
// origin gets 1, 1. Ties go by name.
void search(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto g = gender(req);
  auto text = asciiLower(trim(textParam(req, "q", 100).value_or("")));
  if (text.empty()) throw ApiError(400, "Parameter 'q' is required");
  auto db = service.db.connect();
  // Names that begin with the text first, then names containing it, then
  // matches in origin or meaning.
  auto rows = db->query(
      "SELECT id, gender, name, origin, meaning FROM name WHERE gender = ? AND instr(search_text, ?) > 0 "
      "ORDER BY instr(lower(name), ?) <> 1, instr(lower(name), ?) = 0, name LIMIT ?",
      g, text, text, text, kSearchLimit);
  sendJson(res, {{"names", names(rows)}});
}

}  // namespace

// theme() reads its slug from req.matches[1], so the slug must stay the first capture group of its
// pattern.
void addNameRoutes(httplib::Server& server, Service& service) {
  server.Get("/api/names/letters", bound(service, letters));
  server.Get("/api/names/themes", bound(service, themes));
  server.Get(R"(/api/names/theme/([a-z0-9-]{1,100}))", bound(service, theme));
  server.Get("/api/names/az", bound(service, az));
  server.Get("/api/names/search", bound(service, search));
}

}  // namespace quillarc::service
