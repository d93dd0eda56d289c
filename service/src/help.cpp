// Help endpoints: the sections with their articles, and one article's HTML.
#include "content.h"
#include "http_util.h"
#include "service.h"

namespace quillarc::service {

namespace {

// The list carries the HTML of the first article only: the help page opens
// that one at once and asks for the others when they are chosen.
void sections(Service& service, const httplib::Request&, httplib::Response& res) {
  auto db = service.db.connect();
  auto rows = db->query("SELECT section_id, section_label, id, label, html FROM help_article "
                        "ORDER BY section_position, position");
  auto list = nlohmann::json::array();
  while (rows.step()) {
    if (list.empty() || list.back()["id"] != rows.text(0))
      list.push_back({{"id", rows.text(0)}, {"label", rows.text(1)}, {"articles", nlohmann::json::array()}});
    nlohmann::json article{{"id", rows.text(2)}, {"label", rows.text(3)}};
    if (list.size() == 1 && list.back()["articles"].empty()) article["html"] = rows.text(4);
    list.back()["articles"].push_back(article);
  }
  sendJson(res, list);
}

void article(Service& service, const httplib::Request& req, httplib::Response& res) {
  std::string id = req.matches[1];
  auto db = service.db.connect();
  auto row = db->query("SELECT html FROM help_article WHERE id = ?", id);
  if (!row.step()) throw ApiError(404, "Help article not found");
  sendJson(res, {{"html", row.text(0)}});
}

}  // namespace

void addHelpRoutes(httplib::Server& server, Service& service) {
  server.Get("/api/help", bound(service, sections));
  server.Get(R"(/api/help/([a-z0-9-]{1,100}))", bound(service, article));
}

}  // namespace quillarc::service
