#pragma once

#include <string>

namespace shell::gtk {

class GtkBackend;

// For tests that drive the program with real input and no WebDriver: a Unix
// socket on which each line is a JSON request {"window": label, "script":
// body}; the body runs in that window's page as a function (it may return a
// promise) and the answer line is {"ok": true, "json": <its value as JSON>}
// or {"ok": false, "error": text}. Only started when a test asks for it.
void start_test_probe(GtkBackend& backend, const std::string& socket_path);

}  // namespace shell::gtk
