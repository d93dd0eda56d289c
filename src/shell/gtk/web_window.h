#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <string>

#include "shell/core/app.h"
#include "gobject_ptr.h"

namespace shell::gtk {

class GtkBackend;

// One top-level window holding one web view.
class WebWindow : public Window {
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

  GtkWindow* gtk_window() const { return window_; }
  WebKitWebView* web_view() const { return view_; }
  void present() { gtk_window_present(window_); }

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);
  static void on_destroy(GtkWidget*, gpointer self);

  GtkBackend& backend_;
  App& app_;
  std::string label_;
  GtkWindow* window_ = nullptr;  // owned by the application while open
  WebKitWebView* view_ = nullptr;
  GObjectPtr<WebKitUserContentManager> content_;
};

}  // namespace shell::gtk
