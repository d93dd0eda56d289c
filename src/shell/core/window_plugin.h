#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app.h"
#include "platform.h"

namespace shell {

// The "window" commands (show, focus, close, theme, sizes, dragging, the
// window list) and the "webview" commands (a new window with its web view,
// printing). Windows are named by `label`; the platform does the work
// through WindowControl.
std::unique_ptr<Plugin> make_window_plugin();
std::unique_ptr<Plugin> make_webview_plugin();

// What create_webview_window is given.
struct WebviewOptions {
  WindowConfig window;
  bool resizable = true;
  bool transparent = false;
  std::optional<Theme> theme;
};

// Reads the `options` object; the error names the field. The address must be
// a path inside the application: web views show only the program's pages.
struct ParsedWebviewOptions {
  std::optional<WebviewOptions> options;
  std::string error;
};
ParsedWebviewOptions parse_webview_options(const Json& options);

}  // namespace shell
