/*
 * Reads request bodies under a type and size limit before a handler sees them. withBody and
 * withFormBody both go through readingBody and differ only in the accepted type and the wording of
 * its refusal. The type is checked before reading starts, the size as pieces arrive, and
 * completeness at the end. A failed check answers through refuseAndClose and the handler is not
 * called.
 */
#include "request_body.h"

#include <memory>
#include <string>

#include "http_util.h"

namespace quillarc::service {

// The length is compared as text, so only a plain "0" counts as no body.
bool carriesBody(const httplib::Request& req) {
  if (req.has_header("Transfer-Encoding")) return true;
  return req.has_header("Content-Length") && req.get_header_value("Content-Length") != "0";
}

namespace {

// Only the header is lowered, so media must be given in lower case. Blanks or ";" may follow it:
// "application/json; charset=utf-8" passes, "application/jsonp" does not.
bool hasMediaType(std::string_view type, std::string_view media) {
  if (type.size() < media.size() || asciiLower(type.substr(0, media.size())) != media) return false;
  auto rest = type.substr(media.size());
  auto next = rest.find_first_not_of(" \t");
  return next == std::string_view::npos || rest[next] == ';';
}

// The returned function outlives this call and holds typeRefusal only as a view, so pass text that
// lasts as long, such as a string literal.
httplib::Server::HandlerWithContentReader readingBody(httplib::Server::Handler handler,
                                                      bool (*acceptedType)(std::string_view),
                                                      std::string_view typeRefusal) {
  return [handler = std::move(handler), acceptedType, typeRefusal](
             const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    httplib::Request withItsBody = req;
    // A request that declares no body skips the type check too, and the handler gets an empty body
    // to deal with.
    if (carriesBody(req)) {
      if (!acceptedType(req.get_header_value("Content-Type"))) return refuseAndClose(res, 415, typeRefusal);
      bool tooLarge = false;
      bool complete = reader([&](const char* data, std::size_t size) {
        // Tested before appending, so the buffer stays within the limit: 65,000 bytes held plus
        // 600 more exceed 65,536 and stop the reading, while exactly 65,536 pass.
        if (withItsBody.body.size() + size > kMaxBody) {
          tooLarge = true;
          return false;
        }
        withItsBody.body.append(data, size);
        return true;
      });
      // Stopping the reader also makes it report failure, so this test must come first or a large
      // body would be answered 400.
      if (tooLarge) return refuseAndClose(res, 413, "Request body too large");
      if (!complete) return refuseAndClose(res, 400, "Request body could not be read");
    }
    handler(withItsBody, res);
  };
}

}  // namespace

bool isJsonContentType(std::string_view type) { return hasMediaType(type, "application/json"); }

bool isFormContentType(std::string_view type) { return hasMediaType(type, "application/x-www-form-urlencoded"); }

httplib::Server::HandlerWithContentReader withBody(httplib::Server::Handler handler) {
  return readingBody(std::move(handler), isJsonContentType, "Content-Type must be application/json");
}

httplib::Server::HandlerWithContentReader withFormBody(httplib::Server::Handler handler) {
  return readingBody(std::move(handler), isFormContentType, "Content-Type must be application/x-www-form-urlencoded");
}

void refuseAndClose(httplib::Response& res, int status, std::string_view message) {
  res.status = status;
  res.set_header("Connection", "close");
  // Shared ownership keeps the text alive for the provider below, which runs after this function
  // has returned.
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
