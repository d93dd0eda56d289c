#include <algorithm>
#include <chrono>
#include <iostream>

#include "http_util.h"
#include "request_body.h"
#include "service.h"

namespace quillarc::service {

namespace {

bool allowed(const Service& service, const std::string& origin) {
  auto& origins = service.config.allowedOrigins;
  return std::find(origins.begin(), origins.end(), origin) != origins.end();
}

}  // namespace

std::int64_t now() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

httplib::Server::Handler bound(Service& service, ServiceHandler handler) {
  return guarded([&service, handler](const httplib::Request& req, httplib::Response& res) {
    handler(service, req, res);
  });
}

void installRoutes(httplib::Server& server, Service& service) {
  server.set_pre_routing_handler([&service](const httplib::Request& req, httplib::Response& res) {
    // Only POST takes a body. The library would read the body of these
    // whole, and the service has no routes for them.
    if (req.method == "PUT" || req.method == "PATCH" || req.method == "PRI") {
      refuseAndClose(res, 405, "Method not allowed");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.method != "POST" && carriesBody(req)) {
      refuseAndClose(res, 413, "Request body too large");
      return httplib::Server::HandlerResponse::Handled;
    }
    // CORS: the exact origin of the application's pages, never "*", with
    // credentials. A request from any other page is refused outright, so a
    // foreign page cannot even make the service act on a simple request.
    auto origin = req.get_header_value("Origin");
    if (origin.empty()) return httplib::Server::HandlerResponse::Unhandled;
    if (!allowed(service, origin)) {
      // The service's own pages post their forms from its own address:
      // same-origin requests, which need no CORS headers.
      if (origin == service.config.ownOrigin) return httplib::Server::HandlerResponse::Unhandled;
      refuseAndClose(res, 403, "Origin not allowed");
      return httplib::Server::HandlerResponse::Handled;
    }
    res.set_header("Access-Control-Allow-Origin", origin);
    res.set_header("Access-Control-Allow-Credentials", "true");
    res.set_header("Vary", "Origin");
    if (req.method == "OPTIONS") {
      res.set_header("Access-Control-Allow-Methods", "GET, POST, DELETE, OPTIONS");
      res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
      res.set_header("Access-Control-Max-Age", "600");
      res.status = 204;
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  addAppRoutes(server, service);
  addAccountRoutes(server, service);
  addTechniqueRoutes(server, service);
  addPsychologyRoutes(server, service);
  addAtlasRoutes(server, service);
  addNameRoutes(server, service);
  addHelpRoutes(server, service);
  addPhotoRoutes(server, service);
  addEmailLinkPages(server, service);
  // Every POST route reads its body through withBody; any other POST is
  // refused here before the library could read its body.
  server.Post(".*", [](const httplib::Request&, httplib::Response& res, const httplib::ContentReader&) {
    refuseAndClose(res, 404, "Not found");
  });

  // Refusals made by the server itself (unknown path, malformed request)
  // get the same JSON shape as the handlers' own, which already have their
  // content type.
  server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty() || res.has_header("Content-Type")) return httplib::Server::HandlerResponse::Unhandled;
    const char* message = res.status == 404   ? "Not found"
                          : res.status == 405 ? "Method not allowed"
                                              : "Bad request";
    sendError(res, res.status, message);
    return httplib::Server::HandlerResponse::Handled;
  }));
  server.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      std::cerr << "quillarc-service: " << req.method << " " << req.path << " failed: " << e.what() << "\n";
    } catch (...) {
      std::cerr << "quillarc-service: " << req.method << " " << req.path << " failed\n";
    }
    sendError(res, 500, "Internal server error");
  });
}

}  // namespace quillarc::service
