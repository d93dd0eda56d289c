#pragma once

#include <webkit/webkit.h>

#include <cstddef>

namespace shell {
class App;
}

namespace shell::gtk {

class GtkBackend;

// The path of the program's scheme to which a page posts a command whose one
// long text argument comes as request bodies, a part in each.
inline constexpr const char* kBodyCallPath = "/.bridge";

// The most bytes one part's body may hold. The page sends at most 256 Ki
// UTF-16 units a part, at most three bytes each in UTF-8.
inline constexpr size_t kMaxPartBytes = 1024 * 1024;

// The refusals of a command call that this shell cannot take.
inline constexpr const char* kArgumentsTooDeep = "the command's arguments are nested too deeply";
inline constexpr const char* kPartTooLong = "a part of the command's text is longer than 1 MiB";
inline constexpr const char* kNotTextBody = "a command's text must be sent as a string";
inline constexpr const char* kNotUtf8Text = "a command's text must be UTF-8";

// Whether a request of the program's scheme is such a command call.
bool is_body_call(WebKitURISchemeRequest* request);

// Answers a command call whose text argument `field` comes in parts, each the body of a request
// POST /.bridge?cmd=…&field=…&args=<JSON object>&text=<id>&parts=<count>&part=<from 0>. The page
// sends the parts one at a time, so no one request of megabytes holds up the commands sent
// behind it in the engine. Each body is read on a thread of its own and appended to its text
// there, so the event loop copies none of it. A part before the last is answered null (200);
// at the last the command is dispatched for the request's window as a script message would be,
// and answered with its JSON (200) or its error text (500). A body that is
// not a string's text, a part over kMaxPartBytes or not UTF-8 and arguments
// nested too deep are refused with their error texts.
void serve_body_call(GtkBackend& backend, App& app, WebKitURISchemeRequest* request);

}  // namespace shell::gtk
