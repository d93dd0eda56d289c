#pragma once

#include <webkit/webkit.h>

#include <string>

#include "gobject_ptr.h"

namespace shell::gtk {

// A response of the program's scheme carrying `body`, which it keeps until the web view has read it.
GObjectPtr<WebKitURISchemeResponse> scheme_response(std::string body, int status, const char* content_type);

}  // namespace shell::gtk
