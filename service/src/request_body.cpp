#include "request_body.h"

#include <memory>
#include <string>

#include "http_util.h"

namespace quillarc::service {

bool carriesBody(const httplib::Request& req) {
  if (req.has_header("Transfer-Encoding")) return true;
  return req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0";
}

bool isJsonContentType(std::string_view type) {
  constexpr std::string_view json = "application/json";
  if (type.size() < json.size() || asciiLower(type.substr(0, json.size())) != json) return false;
  auto rest = type.substr(json.size());
  auto next = rest.find_first_not_of(" \t");
  return next == std::string_view::npos || rest[next] == ';';
}

httplib::Server::HandlerWithContentReader withBody(httplib::Server::Handler handler) {
  return [handler = std::move(handler)](const httplib::Request& req, httplib::Response& res,
                                        const httplib::ContentReader& reader) {
    httplib::Request withItsBody = req;
    if (carriesBody(req)) {
      if (!isJsonContentType(req.get_header_value("Content-Type")))
        return refuseAndClose(res, 415, "Content-Type must be application/json");
      bool tooLarge = false;
      bool complete = reader([&](const char* data, std::size_t size) {
        if (withItsBody.body.size() + size > kMaxBody) {
          tooLarge = true;
          return false;
        }
        withItsBody.body.append(data, size);
        return true;
      });
      if (tooLarge) return refuseAndClose(res, 413, "Request body too large");
      if (!complete) return refuseAndClose(res, 400, "Request body could not be read");
    }
    handler(withItsBody, res);
  };
}

void refuseAndClose(httplib::Response& res, int status, std::string_view message) {
  res.status = status;
  res.set_header("Connection", "close");
  auto text = std::make_shared<const std::string>(json{{"error", message}}.dump());
  // The library ends a connection when a content provider gives up; this one
  // gives up only after it has written the whole answer.
  res.set_content_provider(text->size(), "application/json; charset=utf-8",
                           [text](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                             sink.write(text->data() + offset, length);
                             return false;
                           });
}

}  // namespace quillarc::service
