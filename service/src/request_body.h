#pragma once

#include <httplib.h>

#include <cstddef>
#include <string_view>

namespace quillarc::service {

// The HTTP library's own body reader keeps a chunked or unframed body whole
// in memory, and leaves the body of a GET or DELETE unread, to be parsed as
// the next request. So every body is read here instead: only POST takes one,
// of at most kMaxBody bytes, and a request that brings more is answered at
// once and its connection closed, the rest never read.
constexpr std::size_t kMaxBody = 64 * 1024;

// Whether the request declares a body: Transfer-Encoding, or a
// Content-Length other than 0.
bool carriesBody(const httplib::Request& req);

// `application/json`, in any case, with or without parameters.
bool isJsonContentType(std::string_view type);
// `application/x-www-form-urlencoded`, likewise: what an HTML form posts.
bool isFormContentType(std::string_view type);

// A POST handler that reads the body first: more than kMaxBody is refused
// with 413, a body not declared JSON with 415, one that cannot be read with
// 400; otherwise `handler` is called with the request and its body.
httplib::Server::HandlerWithContentReader withBody(httplib::Server::Handler handler);
// The same for the service's own pages, whose forms post form fields.
httplib::Server::HandlerWithContentReader withFormBody(httplib::Server::Handler handler);

// Answers {"error": message} and ends the connection once the answer is
// sent, so that an unread body is never taken for another request.
void refuseAndClose(httplib::Response& res, int status, std::string_view message);

}  // namespace quillarc::service
