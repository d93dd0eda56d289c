#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app.h"
#include "window.h"

namespace shell {

// Facilities a platform backend offers to the plugins beside the windows
// themselves. A backend implements the ones it has; a plugin finds them with
// `facility<T>(app)` or `facility<T>(window)` and answers an error when the
// platform lacks one.

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;  // without dots
};

struct OpenDialogOptions {
  std::string title;
  std::string default_path;
  std::vector<FileFilter> filters;
  bool multiple = false;
  bool directory = false;
};

struct SaveDialogOptions {
  std::string title;
  std::string default_path;
  std::vector<FileFilter> filters;
};

enum class MessageKind { info, warning, error };

struct MessageOptions {
  std::string message;
  std::string title;
  MessageKind kind = MessageKind::info;
};

struct ConfirmOptions {
  std::string message;
  std::string title;
  std::string ok_label = "OK";
  std::string cancel_label = "Cancel";
};

// Native dialogs, modal to the calling window. Each answers once, later, on
// the event loop; a cancelled file dialog answers nothing.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void open(Window& parent, const OpenDialogOptions& options,
                    std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
  virtual void save(Window& parent, const SaveDialogOptions& options,
                    std::function<void(std::optional<std::string>)> done) = 0;
  virtual void message(Window& parent, const MessageOptions& options, std::function<void()> done) = 0;
  virtual void confirm(Window& parent, const ConfirmOptions& options, std::function<void(bool)> done) = 0;
};

// Hands addresses and files to the desktop's default applications. Each
// answers the error text when it cannot.
class Opener {
 public:
  virtual ~Opener() = default;
  virtual std::optional<std::string> open_url(Window& parent, const std::string& url) = 0;
  virtual std::optional<std::string> reveal_item(Window& parent, const std::string& path) = 0;
};

enum class Theme { light, dark };

// What the window-state file keeps of one window. Sizes are logical pixels.
struct WindowGeometry {
  int width = 0;
  int height = 0;
  bool maximized = false;
  bool fullscreen = false;
  bool visible = true;
  bool decorated = true;
};

// Window control beyond what the core's Window offers.
class WindowControl {
 public:
  virtual ~WindowControl() = default;
  virtual void show() = 0;
  virtual void set_focus() = 0;
  // Asks the window to close, as its close button does: a page that
  // listens for the close request gets it instead.
  virtual void request_close() = 0;
  // Closes the window at once, without a close request.
  virtual void destroy() = 0;
  virtual void start_dragging() = 0;
  virtual void set_theme(std::optional<Theme> theme) = 0;
  virtual void set_resizable(bool resizable) = 0;
  virtual void set_transparent(bool transparent) = 0;
  virtual void print() = 0;
  virtual std::string title() const = 0;
  virtual std::optional<PhysicalSize> inner_size() const = 0;
  virtual WindowGeometry geometry() const = 0;
  virtual void apply(const WindowGeometry& geometry) = 0;
  virtual std::optional<Theme> theme() const = 0;
};

// Runs tasks on the event loop's thread; `post` may be called from any
// thread. Work done elsewhere (the file commands' thread) answers the page
// through it.
class EventLoop {
 public:
  virtual ~EventLoop() = default;
  virtual void post(std::function<void()> task) = 0;
};

// A plugin that wants to know when a window is about to close, while its
// geometry can still be read.
class WindowCloseObserver {
 public:
  virtual ~WindowCloseObserver() = default;
  virtual void on_window_closing(App& app, Window& window) = 0;
};

template <typename T>
T* facility(App& app) {
  return dynamic_cast<T*>(&app.backend());
}

template <typename T>
T* facility(Window& window) {
  return dynamic_cast<T*>(&window);
}

// Tells every plugin that watches closing windows.
inline void notify_window_closing(App& app, Window& window) {
  for (const auto& plugin : app.plugins()) {
    if (auto* observer = dynamic_cast<WindowCloseObserver*>(plugin.get())) observer->on_window_closing(app, window);
  }
}

}  // namespace shell
