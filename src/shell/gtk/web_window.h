#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

#include "gobject_ptr.h"
#include "shell/core/app.h"
#include "shell/core/platform.h"

namespace shell::gtk {

class GtkBackend;

// One top-level window holding one web view. The web view stays on the
// application's own pages; links elsewhere go to the desktop's opener.
class WebWindow : public Window, public WindowControl {
 public:
  WebWindow(GtkBackend& backend, App& app, const WindowConfig& config, WebKitNetworkSession* session,
            bool controlled_by_automation);
  ~WebWindow() override;

  const std::string& label() const override { return label_; }
  void eval(const std::string& script) override;
  bool set_min_size(LogicalSize size) override;
  bool set_size(LogicalSize size) override;
  std::optional<PhysicalSize> outer_size() const override;
  std::optional<double> scale_factor() const override;

  void show() override;
  void set_focus() override;
  void request_close() override;
  void destroy() override;
  void start_dragging() override;
  void set_theme(std::optional<Theme> theme) override;
  void set_resizable(bool resizable) override;
  void set_transparent(bool transparent) override;
  void print() override;
  std::string title() const override;
  std::optional<PhysicalSize> inner_size() const override;
  WindowGeometry geometry() const override;
  void apply(const WindowGeometry& geometry) override;
  std::optional<Theme> theme() const override { return theme_; }

  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return view_; }
  void present() { gtk_window_present(window_); }
  // Destroys the window now (not from an idle callback), without storing
  // its state.
  void destroy_now();
  // Lets the plugins store what they keep of the window, which must still be
  // shown; called when the window is about to close.
  void store_state();

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);
  static void on_page_fault(WebKitUserContentManager*, JSCValue* value, gpointer self);
  static gboolean on_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer self);
  static gboolean on_close_request(GtkWindow*, gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self);
  static void on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static void on_editor_state_changed(WebKitEditorState* state, gpointer self);
  // Makes the window's size no larger than the free area of its screen.
  void fit_to_screen();
  // Runs `action` on this window from the event loop, if it is still open.
  void later(void (*action)(WebWindow&));

  GtkBackend& backend_;
  App& app_;
  std::string label_;
  GtkWindow* window_ = nullptr;  // owned by the application while open
  WebKitWebView* view_ = nullptr;
  GObjectPtr<WebKitUserContentManager> content_;
  std::optional<Theme> theme_;
  bool start_hidden_ = false;

  // The last press of a pointer button, from which a drag of the window starts.
  struct Press {
    GdkDevice* device = nullptr;
    int button = 0;
    double x = 0, y = 0;  // in surface coordinates
    guint32 time = 0;
  } press_;
};

}  // namespace shell::gtk
