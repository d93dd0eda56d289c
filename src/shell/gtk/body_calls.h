#pragma once

#include <webkit/webkit.h>

namespace shell {
class App;
}

namespace shell::gtk {

class GtkBackend;

// The path of the program's scheme to which a page posts a command whose one
// long text argument comes as request bodies, a part in each.
inline constexpr const char* kBodyCallPath = "/.bridge";

// Whether a request of the program's scheme is such a command call.
bool is_body_call(WebKitURISchemeRequest* request);

// Answers a command call whose text argument `field` comes in parts, each the body of a request
// POST /.bridge?cmd=…&field=…&args=<JSON object>&text=<id>&parts=<count>&part=<from 0>. The page
// sends the parts one at a time, so no one request of megabytes holds up the commands sent
// behind it in the engine. Each body is read on a thread of its own and appended to its text
// there, so the event loop copies none of it. A part before the last is answered null (200);
// at the last the command is dispatched for the request's window as a script message would be,
// and answered with its JSON (200) or its error text (500).
void serve_body_call(GtkBackend& backend, App& app, WebKitURISchemeRequest* request);

}  // namespace shell::gtk
