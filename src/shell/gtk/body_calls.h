#pragma once

#include <webkit/webkit.h>

namespace shell {
class App;
}

namespace shell::gtk {

class GtkBackend;

// The path of the program's scheme to which a page posts a command whose one
// long text argument is the request body.
inline constexpr const char* kBodyCallPath = "/.bridge";

// Whether a request of the program's scheme is such a command call.
bool is_body_call(WebKitURISchemeRequest* request);

// Answers a command call posted as a request, POST /.bridge?cmd=…&field=…&args=<JSON object>,
// the body being the text of argument `field`. The body is read on a thread of its own, so a
// write of megabytes neither copies its text on the event loop nor holds up the commands sent
// after it; the command is then dispatched for the request's window as a script message would
// be. The answer is the command's JSON (200) or its error text (500).
void serve_body_call(GtkBackend& backend, App& app, WebKitURISchemeRequest* request);

}  // namespace shell::gtk
