/*
 * Remembers window geometry by label in a map that is loaded from the file once, when the plugin
 * is constructed. A created window gets its entry applied; a closing window updates its entry, and
 * the whole map is then written out. Entries of windows not opened in this run therefore survive a
 * save.
 */
#include "window_state.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "atomic_write.h"

namespace shell {
namespace {

constexpr int kLargest = 100000;

bool read_size(const Json& entry, const char* field, int& out) {
  // A missing field becomes null and fails the type test below.
  const Json& v = entry.value(field, Json());
  // The type is tested before the value is read, so 800.0 or "800" is refused without an
  // exception. The limits also ensure that the value fits an int.
  if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > kLargest) return false;
  out = v.get<int>();
  return true;
}

bool read_flag(const Json& entry, const char* field, bool& out) {
  const Json& v = entry.value(field, Json());
  if (!v.is_boolean()) return false;
  out = v.get<bool>();
  return true;
}

}  // namespace

WindowStates parse_window_states(const std::string& text) {
  WindowStates states;
  // With exceptions turned off, a syntax error gives a discarded value, which is not an object and
  // so yields an empty map.
  Json file = Json::parse(text, nullptr, false);
  if (!file.is_object()) return states;
  for (const auto& [label, entry] : file.items()) {
    WindowGeometry g;
    // All six fields must be valid. A geometry filled only in part is dropped with its entry,
    // while the other entries are still read.
    if (entry.is_object() && read_size(entry, "width", g.width) && read_size(entry, "height", g.height) &&
        read_flag(entry, "maximized", g.maximized) && read_flag(entry, "fullscreen", g.fullscreen) &&
        read_flag(entry, "visible", g.visible) && read_flag(entry, "decorated", g.decorated)) {
      states[label] = g;
    }
  }
  return states;
}

std::string serialize_window_states(const WindowStates& states) {
  Json file = Json::object();
  for (const auto& [label, g] : states) {
    file[label] = {{"width", g.width},         {"height", g.height},   {"maximized", g.maximized},
                   {"fullscreen", g.fullscreen}, {"visible", g.visible}, {"decorated", g.decorated}};
  }
  // A label with invalid UTF-8 gets replacement characters; by default, dump would throw.
  return file.dump(2, ' ', false, Json::error_handler_t::replace);
}

WindowStatePlugin::WindowStatePlugin(std::filesystem::path file) : file_(std::move(file)) {
  std::ifstream in(file_);
  // Without a readable file the map stays empty and windows open as configured.
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  states_ = parse_window_states(text.str());
}

void WindowStatePlugin::on_window_created(App&, Window& window) {
  auto it = states_.find(window.label());
  auto* control = facility<WindowControl>(window);
  if (it == states_.end() || !control) return;
  WindowGeometry g = it->second;
  // Every window is opened to be seen, and nothing shows a new window later:
  // restored hidden, the main window would leave the program running with no
  // window, the dashboard would open unseen.
  g.visible = true;
  // Only the copy was changed; the map keeps the stored visibility until this window closes.
  control->apply(g);
}

void WindowStatePlugin::on_window_closing(App&, Window& window) {
  auto* control = facility<WindowControl>(window);
  if (!control) return;
  WindowGeometry g = control->geometry();
  // A window without a usable size keeps its earlier entry; parsing would refuse such a size
  // anyway.
  if (g.width < 1 || g.height < 1) return;
  states_[window.label()] = g;
  std::error_code ec;
  // Passing an error code keeps a failure here from throwing; its value is not read.
  std::filesystem::create_directories(file_.parent_path(), ec);
  // The geometry is a convenience: a failed save is reported and forgotten.
  if (auto error = atomic_write(file_, serialize_window_states(states_))) {
    std::fprintf(stderr, "cannot save the window state to %s: %s\n", file_.c_str(), error->c_str());
  }
}

std::unique_ptr<Plugin> make_window_state_plugin(const std::filesystem::path& config_dir) {
  return std::make_unique<WindowStatePlugin>(config_dir / kWindowStateFile);
}

}  // namespace shell
