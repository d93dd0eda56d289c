/*
 * Reads paging from a request, joins conditions into a WHERE clause whose placeholders must stand
 * in the order of the bound values, and collects rows as JSON.
 */
#include "content.h"

#include "accounts.h"
#include "http_util.h"

namespace quillarc::service {

bool signedIn(Connection& db, const httplib::Request& req) { return sessionUser(db, req).has_value(); }

std::string Filter::sql() const {
  std::string out;
  for (auto& condition : conditions) out += (out.empty() ? " WHERE " : " AND ") + condition;
  return out;
}

void Filter::bindTo(Statement& statement, int first) const {
  for (auto& value : values) std::visit([&](auto& v) { statement.bind(first++, v); }, value);
}

Paging Paging::from(const httplib::Request& req) {
  Paging paging;
  paging.page = intParam(req, "page", 1, 1'000'000).value_or(1);
  paging.limit = intParam(req, "limit", 1, 100).value_or(20);
  return paging;
}

// Rounds the page count up: 41 records at limit 20 give (41 + 19) / 20 = 3 pages, no records give
// 0. The limit must not be 0.
nlohmann::json Paging::meta(std::int64_t total) const {
  return {{"total", total}, {"page", page}, {"limit", limit}, {"totalPages", (total + limit - 1) / limit}};
}

nlohmann::json docs(Statement& rows) {
  auto list = nlohmann::json::array();
  while (rows.step()) list.push_back(nlohmann::json::parse(rows.text(0)));
  return list;
}

}  // namespace quillarc::service
