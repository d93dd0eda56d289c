// The program's own calls: the newest version and the visit reports.
#include <ctime>

#include "http_util.h"
#include "request_body.h"
#include "service.h"

namespace quillarc::service {

namespace {

constexpr size_t kMaxPagePath = 512;

void version(Service& service, const httplib::Request&, httplib::Response& res) {
  sendJson(res, {{"version", service.config.latestVersion}, {"downloadUrl", service.config.downloadUrl}});
}

// Counts visits per page and day; nothing about the visitor is kept.
void trackVisit(Service& service, const httplib::Request& req, httplib::Response& res) {
  auto body = jsonObjectBody(req);
  auto page = requiredText(body, "page");
  if (page.empty() || page[0] != '/' || page.size() > kMaxPagePath || hasControlCharacters(page))
    throw ApiError(400, "Field 'page' must be a route path");
  std::time_t t = now();
  char day[16];
  std::strftime(day, sizeof day, "%Y-%m-%d", std::gmtime(&t));
  auto db = service.db.connect();
  db->run("INSERT INTO visit (page, day, count) VALUES (?, ?, 1) "
          "ON CONFLICT(page, day) DO UPDATE SET count = count + 1",
          page, std::string(day));
  sendJson(res, {{"success", true}});
}

}  // namespace

void addAppRoutes(httplib::Server& server, Service& service) {
  server.Get("/api/version", bound(service, version));
  server.Post("/api/track-visit", withBody(bound(service, trackVisit)));
}

}  // namespace quillarc::service
