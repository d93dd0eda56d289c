#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "shell/core/app.h"
#include "gobject_ptr.h"

namespace shell::gtk {

struct BackendOptions {
  std::string application_id;
  std::string scheme = "quillarc";  // pages are served as <scheme>://localhost/<path>
  std::string storage_dir;          // the web view's local storage and caches
  bool automation = false;          // let WebKitWebDriver drive the main web view
};

class WebWindow;

// GTK 4 and WebKitGTK: the event loop, windows with one web view each, the
// custom scheme that serves the asset table, and the script-message channel
// through which pages call commands.
class GtkBackend : public Backend {
 public:
  explicit GtkBackend(BackendOptions options);
  ~GtkBackend() override;

  int run(App& app, std::function<void()> on_ready) override;
  Window& create_window(App& app, const WindowConfig& config) override;
  void set_menu(App& app, std::shared_ptr<Menu> bar) override;
  void quit() override;

  GtkApplication* application() const { return application_.get(); }
  WebKitWebContext* web_context() const { return web_context_.get(); }
  const BackendOptions& options() const { return options_; }

  std::string page_url(const std::string& path) const;
  bool is_local_page(const char* uri) const;
  void window_closed(App& app, const std::string& label);

 private:
  void setup_web_context(App& app);

  BackendOptions options_;
  GObjectPtr<GtkApplication> application_;
  GObjectPtr<WebKitWebContext> web_context_;
  GObjectPtr<WebKitNetworkSession> network_session_;
  std::map<std::string, std::unique_ptr<WebWindow>> windows_;
  App* app_ = nullptr;
  std::function<void()> on_ready_;
  bool ready_ = false;
};

}  // namespace shell::gtk
