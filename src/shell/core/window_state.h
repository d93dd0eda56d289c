#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app.h"
#include "platform.h"

namespace shell {

constexpr const char* kWindowStateFile = ".window-state.json";

using WindowStates = std::map<std::string, WindowGeometry>;  // by window label

// The window-state file: one object per window label with "width",
// "height" (logical pixels), "maximized", "fullscreen", "visible" and
// "decorated". A file that cannot be read, or an entry that is malformed,
// counts as absent, so a damaged file means a first start.
WindowStates parse_window_states(const std::string& text);
std::string serialize_window_states(const WindowStates& states);

// The window-state plugin: restores each window's state when it is created
// and stores it when the window is about to close. A window is never
// restored hidden. It has no commands.
class WindowStatePlugin : public Plugin, public WindowCloseObserver {
 public:
  explicit WindowStatePlugin(std::filesystem::path file);
  std::string name() const override { return "window-state"; }
  bool handle(Invocation&) override { return false; }
  void on_window_created(App& app, Window& window) override;
  void on_window_closing(App& app, Window& window) override;

 private:
  std::filesystem::path file_;
  WindowStates states_;
};

std::unique_ptr<Plugin> make_window_state_plugin(const std::filesystem::path& config_dir);

}  // namespace shell
