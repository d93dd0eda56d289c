#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gobject_ptr.h"
#include "shell/core/app.h"
#include "shell/core/incoming_texts.h"
#include "shell/core/platform.h"

namespace shell::gtk {

struct BackendOptions {
  std::string application_id;
  std::string scheme = "quillarc";  // pages are served as <scheme>://localhost/<path>
  std::string storage_dir;          // the web view's local storage and caches
  bool automation = false;          // let WebKitWebDriver drive the web views
  std::vector<std::string> args;    // the command line, program name first
  std::vector<std::string> connect_to;  // origins the pages may connect to beside their own
  // Under automation: the file every page's refused content and uncaught
  // errors are written to, one line each, so a test can fail on them.
  std::string page_faults;
  // Tests that drive the program with real input: the Unix socket of the
  // page probe (see test_probe.h); empty, no probe.
  std::string test_probe;
};

class WebWindow;

// GTK 4 and WebKitGTK: the event loop, windows with one web view each, the
// custom scheme that serves the asset table (and takes the calls whose long
// text comes in parts, as request bodies), the script-message channel through which
// pages call commands, native dialogs, the desktop opener and
// tasks posted to the loop from other threads.
// One program runs per user: a second start hands its files to the first
// (runs under automation stay apart, so tests can run several at once).
class GtkBackend : public Backend, public Dialogs, public Opener, public EventLoop {
 public:
  explicit GtkBackend(BackendOptions options);
  ~GtkBackend() override;

  int run(App& app, std::function<void()> on_ready) override;
  Window& create_window(App& app, const WindowConfig& config) override;
  void set_menu(App& app, std::shared_ptr<Menu> bar) override;
  void hold_menu_keys(bool held) override;
  void quit() override;

  void open(Window& parent, const OpenDialogOptions& options,
            std::function<void(std::optional<std::vector<std::string>>)> done) override;
  void save(Window& parent, const SaveDialogOptions& options,
            std::function<void(std::optional<std::string>)> done) override;
  void message(Window& parent, const MessageOptions& options, std::function<void()> done) override;
  void confirm(Window& parent, const ConfirmOptions& options, std::function<void(bool)> done) override;

  std::optional<std::string> open_url(Window& parent, const std::string& url) override;
  std::optional<std::string> reveal_item(Window& parent, const std::string& path) override;

  void post(std::function<void()> task) override;

  GtkApplication* application() const { return application_.get(); }
  WebKitWebContext* web_context() const { return web_context_.get(); }
  const BackendOptions& options() const { return options_; }
  const std::string& content_policy() const { return content_policy_; }

  std::string page_url(const std::string& path) const;
  bool is_local_page(const char* uri) const;
  WebWindow* find(const std::string& label) const;
  // The open window that shows `view`, if any.
  WebWindow* window_of(WebKitWebView* view) const;
  void window_closed(App& app, const std::string& label);
  // The long texts whose parts the windows' pages are sending.
  IncomingTexts& incoming_texts() { return incoming_texts_; }
  // Switches on the web views' own spell checking, once; see backend.cpp.
  void start_spell_checking();

 private:
  void start(const std::vector<std::string>& start_urls);
  void files_opened(GFile** files, int count);
  void setup_web_context(App& app);

  BackendOptions options_;
  std::string content_policy_;
  GObjectPtr<GtkApplication> application_;
  GObjectPtr<WebKitWebContext> web_context_;
  GObjectPtr<WebKitNetworkSession> network_session_;
  std::map<std::string, std::unique_ptr<WebWindow>> windows_;
  IncomingTexts incoming_texts_;
  App* app_ = nullptr;
  std::function<void()> on_ready_;
  bool ready_ = false;
  bool spell_checking_ = false;
};

}  // namespace shell::gtk
