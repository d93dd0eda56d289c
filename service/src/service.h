#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "database.h"

namespace quillarc::service {

struct ServiceConfig {
  // Origins whose pages may call the service with credentials (CORS).
  std::vector<std::string> allowedOrigins;
  // Where the links in outgoing mail point.
  std::string linkBase;
  // The address the service listens on: the origin of its own pages, whose
  // forms post back to it.
  std::string ownOrigin;
  // What GET /api/version answers.
  std::string latestVersion;
  std::string downloadUrl;
};

struct Service {
  Database& db;
  ServiceConfig config;
};

using ServiceHandler = void (*)(Service&, const httplib::Request&, httplib::Response&);
// The handler as the server calls it, with refusals turned into JSON answers.
httplib::Server::Handler bound(Service& service, ServiceHandler handler);

// Installs CORS, the error answers and every endpoint on the server.
void installRoutes(httplib::Server& server, Service& service);

void addAccountRoutes(httplib::Server& server, Service& service);
void addTechniqueRoutes(httplib::Server& server, Service& service);
void addPsychologyRoutes(httplib::Server& server, Service& service);
void addAtlasRoutes(httplib::Server& server, Service& service);
void addNameRoutes(httplib::Server& server, Service& service);
void addHelpRoutes(httplib::Server& server, Service& service);
void addAppRoutes(httplib::Server& server, Service& service);
void addPhotoRoutes(httplib::Server& server, Service& service);
void addEmailLinkPages(httplib::Server& server, Service& service);

// Seconds since the epoch.
std::int64_t now();

}  // namespace quillarc::service
