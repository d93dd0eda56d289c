// Technique endpoints: one record, search and filter with paging, batch,
// the list of ids and the relation graph.
#include <charconv>
#include <map>
#include <set>

#include "content.h"
#include "http_util.h"
#include "service.h"

namespace quillarc::service {

namespace {

// parseIds holds requests to this and its refusal text spells out the same number, so change both
// together.
constexpr size_t kMaxBatch = 500;

// The row is read before the session is checked because the tier comes with it. An unknown id
// therefore answers 404 even to a signed-out caller, while a known one above Beginner answers 401.
void one(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto id = idFromPath(req.matches[1]);
  auto db = service.db.connect();
  auto row = db->query("SELECT t.doc, t.tier FROM technique t WHERE t.id = ?", id);
  if (!row.step()) throw ApiError(404, "Technique not found");
  if (row.text(1) != "Beginner" && !signedIn(*db, req))
    throw ApiError(401, "Sign in to see Intermediate and Advanced techniques");
  sendJson(res, {{"data", nlohmann::json::parse(row.text(0))}});
}

// The count and the page are two queries built from one filter, so the total in meta describes the
// same set of records that the pages walk through.
void list(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto paging = Paging::from(req);
  auto search = asciiLower(trim(textParam(req, "search").value_or("")));
  auto db = service.db.connect();

  Filter filter;
  // The fragment holds one placeholder, bound to 1 for a signed-in caller and 0 otherwise. It goes
  // through the filter so that the count and the page both apply it.
  filter.add(kVisibleTechnique, std::int64_t{signedIn(*db, req)});
  // instr looks for the text literally, so % and _ in a search are ordinary characters, as they
  // would not be with LIKE.
  if (!search.empty()) filter.add("instr(t.search_text, ?) > 0", search);
  if (auto category = intParam(req, "categoryId", 1, 1'000'000)) filter.add("t.category_id = ?", *category);
  if (auto v = intParam(req, "minSuspense", 1, 5)) filter.add("t.suspense >= ?", *v);
  if (auto v = intParam(req, "minEmpathy", 1, 5)) filter.add("t.empathy >= ?", *v);
  if (auto v = intParam(req, "minLogic", 1, 5)) filter.add("t.logic >= ?", *v);
  if (auto v = choiceParam(req, "cognitiveLoad", {"Low", "Medium", "High"})) filter.add("t.load = ?", *v);
  if (auto v = choiceParam(req, "pacingDelta", {"Acceleration", "Static", "Deceleration"}))
    filter.add("t.pacing = ?", *v);

  // An aggregate without GROUP BY yields exactly one row, so the result of step needs no check.
  auto count = db->query("SELECT count(*) FROM technique t" + filter.sql());
  filter.bindTo(count);
  count.step();
  auto total = count.integer(0);

  // Name matches come before matches elsewhere in the record.
  std::string order = search.empty() ? " ORDER BY t.id" : " ORDER BY instr(t.name_lc, ?) = 0, t.id";
  // For a name match the comparison with 0 gives 0, otherwise 1, which sorts the name matches
  // first. The id breaks ties and keeps pages stable.
  auto rows = db->query("SELECT t.doc FROM technique t" + filter.sql() + order + " LIMIT ? OFFSET ?");
  // Placeholders are numbered from 1 in the order of the SQL text. With a search and minLogic=3
  // the filter fills 1 to 3 (visibility, search, 3), the search is bound again at 4 for the
  // ordering, and limit and offset take 5 and 6. Without a search the ordering has no placeholder
  // and the last two move up.
  int next = static_cast<int>(filter.values.size()) + 1;
  filter.bindTo(rows);
  if (!search.empty()) rows.bind(next++, search);
  rows.bind(next, paging.limit);
  rows.bind(next + 1, paging.offset());
  sendJson(res, {{"data", docs(rows)}, {"meta", paging.meta(total)}});
}

// Refuses the whole list on the first bad item instead of skipping it. Duplicates are kept here
// and count towards the limit.
std::vector<std::int64_t> parseIds(const std::string& text) {
  std::vector<std::int64_t> ids;
  size_t start = 0;
  // The comparison includes the end of the text so that an empty last item is seen: for "1,2,"
  // start reaches 4, the size, and the item from 4 to 4 is refused. Empty text fails the same way.
  while (start <= text.size()) {
    auto end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::int64_t id = 0;
    auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, id);
    // The ptr test catches trailing characters such as "12x", and ec catches words and numbers
    // beyond 64 bits.
    if (start == end || ec != std::errc() || ptr != text.data() + end || id < 1)
      throw ApiError(400, "Parameter 'ids' must be technique ids joined by commas");
    ids.push_back(id);
    start = end + 1;
  }
  if (ids.size() > kMaxBatch) throw ApiError(400, "At most 500 ids can be asked for at once");
  return ids;
}

// Records come back in the order asked for. Ids that are unknown or hidden from the caller are
// left out without an error, so the answer can be shorter than the request.
void batch(Service& service, const httplib::Request& req, httplib::Response& res) {
  if (!req.has_param("ids")) throw ApiError(400, "Parameter 'ids' is required");
  auto ids = parseIds(req.get_param_value("ids"));
  auto db = service.db.connect();
  auto visible = std::int64_t{signedIn(*db, req)};
  auto data = nlohmann::json::array();
  std::set<std::int64_t> seen;
  for (auto id : ids) {
    // insert reports false for an id already seen, so a repeated id yields one record.
    if (!seen.insert(id).second) continue;
    auto row = db->query(std::string("SELECT t.doc FROM technique t WHERE t.id = ? AND ") + kVisibleTechnique, id,
                         visible);
    if (row.step()) data.push_back(nlohmann::json::parse(row.text(0)));
  }
  sendJson(res, {{"data", data}});
}

void ids(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto db = service.db.connect();
  auto rows = db->query(std::string("SELECT t.id, t.stage FROM technique t WHERE ") + kVisibleTechnique +
                            " ORDER BY t.id",
                        std::int64_t{signedIn(*db, req)});
  auto list = nlohmann::json::array();
  while (rows.step()) list.push_back({{"id", rows.integer(0)}, {"storyStage", rows.text(1)}});
  sendJson(res, {{"techniques", list}});
}

// Links are read first because counting them per technique gives the node sizes. The same
// visibility value goes into both queries, so hidden techniques don't count towards a visible
// node's size.
void graph(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto db = service.db.connect();
  auto visible = std::int64_t{signedIn(*db, req)};
  auto links = nlohmann::json::array();
  std::map<std::int64_t, int> degree;
  // Both ends must be visible. The shared fragment covers t, the first end, and the extra
  // condition applies the same rule to u, the second; without it a link could name a node missing
  // from the answer.
  auto linkRows = db->query(std::string("SELECT l.a, l.b FROM technique_link l "
                                        "JOIN technique t ON t.id = l.a JOIN technique u ON u.id = l.b "
                                        "WHERE ") +
                                kVisibleTechnique + " AND (? OR u.tier = 'Beginner') ORDER BY l.a, l.b",
                            visible, visible);
  while (linkRows.step()) {
    links.push_back({{"source", linkRows.integer(0)}, {"target", linkRows.integer(1)}});
    ++degree[linkRows.integer(0)];
    ++degree[linkRows.integer(1)];
  }
  auto nodes = nlohmann::json::array();
  auto rows = db->query(std::string("SELECT t.id, t.name, t.number, c.name, t.stage, t.lens_color FROM technique t "
                                    "JOIN category c ON c.id = t.category_id WHERE ") +
                            kVisibleTechnique + " ORDER BY t.id",
                        visible);
  while (rows.step()) {
    auto id = rows.integer(0);
    // A technique in three links gets val 4. One without links gets 1, as looking it up in the map
    // creates a zero.
    nodes.push_back({{"id", id},
                     {"name", rows.text(1)},
                     {"techniqueNumber", rows.text(2)},
                     {"categoryName", rows.text(3)},
                     {"storyStage", rows.text(4)},
                     {"lensColor", rows.text(5)},
                     {"val", 1 + degree[id]}});
  }
  sendJson(res, {{"nodes", nodes}, {"links", links}});
}

}  // namespace

void addTechniqueRoutes(httplib::Server& server, Service& service) {
  auto bind = [&service](ServiceHandler handler) { return bound(service, handler); };
  server.Get("/api/techniques", bind(list));
  server.Get("/api/techniques/batch", bind(batch));
  server.Get("/api/techniques/ids", bind(ids));
  server.Get("/api/techniques/graph", bind(graph));
  // The pattern admits digits only, so it can't capture batch, ids or graph.
  server.Get(R"(/api/techniques/(\d+))", bind(one));
}

}  // namespace quillarc::service
