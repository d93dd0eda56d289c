#include "web_window.h"

#include <memory>

#include "backend.h"

namespace shell::gtk {
namespace {

constexpr const char* kHandlerName = "quillarc";

// Answers one page call exactly once. If a command never answers, the page's
// promise is still settled, with an error, when the last copy goes.
class PendingReply {
 public:
  PendingReply(WebKitScriptMessageReply* reply, JSCContext* context)
      : reply_(webkit_script_message_reply_ref(reply)), context_(GObjectPtr<JSCContext>::ref(context)) {}
  ~PendingReply() {
    if (reply_) finish(Result::error("the command gave no answer"));
  }
  PendingReply(const PendingReply&) = delete;
  PendingReply& operator=(const PendingReply&) = delete;

  void finish(const Result& result) {
    if (!reply_) return;
    if (result.is_ok()) {
      GObjectPtr<JSCValue> value(jsc_value_new_from_json(context_.get(), result.value().dump().c_str()));
      webkit_script_message_reply_return_value(reply_, value.get());
    } else {
      webkit_script_message_reply_return_error_message(reply_, result.error_text().c_str());
    }
    webkit_script_message_reply_unref(reply_);
    reply_ = nullptr;
  }

 private:
  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
};

}  // namespace

WebWindow::WebWindow(GtkBackend& backend, App& app, const WindowConfig& config, WebKitNetworkSession* session,
                     bool controlled_by_automation)
    : backend_(backend), app_(app), label_(config.label), content_(webkit_user_content_manager_new()) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content_.get(), kHandlerName, nullptr);
  g_signal_connect(content_.get(), "script-message-with-reply-received::quillarc", G_CALLBACK(on_message), this);
  for (const auto& plugin : app.plugins()) {
    for (const auto& source : plugin->init_scripts()) {
      WebKitUserScript* script =
          webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
      webkit_user_content_manager_add_script(content_.get(), script);
      webkit_user_script_unref(script);
    }
  }

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", backend.web_context(), "network-session",
                                       session, "user-content-manager", content_.get(),
                                       "is-controlled-by-automation", controlled_by_automation, nullptr));

  window_ = GTK_WINDOW(gtk_application_window_new(backend.application()));
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_default_size(window_, config.width, config.height);
  gtk_widget_set_size_request(GTK_WIDGET(window_), config.min_width, config.min_height);
  gtk_window_set_child(window_, GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);

  webkit_web_view_load_uri(view_, backend.page_url(config.url).c_str());
  gtk_window_present(window_);
}

WebWindow::~WebWindow() {
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_window_destroy(window_);
  }
  g_signal_handlers_disconnect_by_data(content_.get(), this);
}

void WebWindow::eval(const std::string& script) {
  webkit_web_view_evaluate_javascript(view_, script.c_str(), static_cast<gssize>(script.size()), nullptr, nullptr,
                                      nullptr, nullptr, nullptr);
}

bool WebWindow::set_min_size(LogicalSize size) {
  gtk_widget_set_size_request(GTK_WIDGET(window_), size.width, size.height);
  return true;
}

bool WebWindow::set_size(LogicalSize size) {
  gtk_window_set_default_size(window_, size.width, size.height);
  return true;
}

std::optional<PhysicalSize> WebWindow::outer_size() const {
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(window_));
  int width = gtk_widget_get_width(GTK_WIDGET(window_));
  int height = gtk_widget_get_height(GTK_WIDGET(window_));
  if (width <= 0 || height <= 0) gtk_window_get_default_size(window_, &width, &height);
  return PhysicalSize{width * scale, height * scale};
}

std::optional<double> WebWindow::scale_factor() const {
  return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(window_)));
}

gboolean WebWindow::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                               gpointer self) {
  auto* w = static_cast<WebWindow*>(self);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));

  char* text = jsc_value_to_json(value, 0);
  Json message = text ? Json::parse(text, nullptr, false) : Json();
  g_free(text);
  if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()) {
    pending->finish(Result::error("malformed command message"));
    return TRUE;
  }
  Json args = message.value("args", Json::object());
  bool local = w->backend_.is_local_page(webkit_web_view_get_uri(w->view_));
  w->app_.dispatch(*w, local, message["cmd"].get<std::string>(), std::move(args),
                   [pending](Result result) { pending->finish(result); });
  return TRUE;
}

void WebWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* w = static_cast<WebWindow*>(self);
  w->window_ = nullptr;
  w->backend_.window_closed(w->app_, w->label_);  // deletes w
}

}  // namespace shell::gtk
