#include "web_window.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#ifdef GDK_WINDOWING_X11
#include <gdk/x11/gdkx.h>
#endif

#include "backend.h"
#include "shell/core/event_plugin.h"
#include "shell/core/url_scope.h"
#include "shell/core/window_fit.h"

namespace shell::gtk {
namespace {

constexpr const char* kHandlerName = "quillarc";

// The windows keep the desktop's own title bar above the page, so the pages
// draw no title bar of their own and lay nothing out beneath one.
constexpr const char* kSystemTitleBarScript = "document.documentElement.setAttribute('data-system-title-bar', '');";

// Under automation, what a page's policy refuses and the errors nobody
// caught go to the shell from the document's start, reloads included. The
// engine's notice that some size observations wait for the next frame is no
// error: nothing was thrown and none of them is lost.
constexpr const char* kFaultHandlerName = "quillarcPageFault";
constexpr const char* kFaultScript = R"JS((() => {
  const handler = window.webkit.messageHandlers.quillarcPageFault;
  const report = (text) => handler.postMessage(location.pathname + ": " + text);
  document.addEventListener("securitypolicyviolation", (e) =>
    report(`refused by ${e.effectiveDirective}: ${e.blockedURI || "inline"} at ${e.sourceFile}:${e.lineNumber} ${e.sample}`), true);
  const described = (error) => (error instanceof Error ? `${error.message}\n${error.stack}` : String(error));
  // The engine's note that resize observations were put off to the next
  // frame is no error of the page; it comes as one only to be seen.
  const deferredObservations = (e) => e.error == null && /^ResizeObserver loop/.test(e.message);
  window.addEventListener("error", (e) => {
    if (e instanceof ErrorEvent && !deferredObservations(e)) report(`uncaught error at ${e.filename}:${e.lineno}:${e.colno}: ${e.error == null ? e.message : described(e.error)}`);
  }, true);
  window.addEventListener("unhandledrejection", (e) => report(`unhandled rejection: ${described(e.reason)}`));
})();)JS";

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
      GObjectPtr<JSCValue> value(script_value(result.value()));
      webkit_script_message_reply_return_value(reply_, value.get());
    } else {
      webkit_script_message_reply_return_error_message(reply_, result.error_text().c_str());
    }
    webkit_script_message_reply_unref(reply_);
    reply_ = nullptr;
  }

 private:
  // A text answer (a file's contents) becomes a script string as it is,
  // without being written out as JSON and parsed again.
  JSCValue* script_value(const Json& value) const {
    if (!value.is_string()) return jsc_value_new_from_json(context_.get(), json_text(value).c_str());
    const auto& text = value.get_ref<const std::string&>();
    GBytes* bytes = g_bytes_new_static(text.data(), text.size());
    JSCValue* string = jsc_value_new_string_from_bytes(context_.get(), bytes);
    g_bytes_unref(bytes);
    return string;
  }

  WebKitScriptMessageReply* reply_;
  GObjectPtr<JSCContext> context_;
};

std::optional<Json> json_of(JSCValue* value) {
  char* text = jsc_value_to_json(value, 0);
  if (!text) return std::nullopt;
  auto json = parse_outside_json(text);
  g_free(text);
  return json;
}

std::string text_of(JSCValue* string) {
  GBytes* bytes = jsc_value_to_string_as_bytes(string);
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  std::string text(data ? data : "", size);
  g_bytes_unref(bytes);
  return text;
}

// A command's arguments from the page's script value. Text fields (file
// contents, megabytes at times) are taken as strings; only the other fields
// go through JSON. Nothing when a field cannot be JSON.
std::optional<Json> arguments_of(JSCValue* args) {
  if (jsc_value_is_undefined(args)) return Json::object();
  if (!jsc_value_is_object(args) || jsc_value_is_array(args) || jsc_value_is_function(args)) return json_of(args);
  Json fields = Json::object();
  gchar** names = jsc_value_object_enumerate_properties(args);
  bool whole = true;
  for (gchar** name = names; whole && name && *name; ++name) {
    GObjectPtr<JSCValue> field(jsc_value_object_get_property(args, *name));
    if (jsc_value_is_string(field.get())) {
      fields[*name] = text_of(field.get());
    } else if (jsc_value_is_undefined(field.get()) || jsc_value_is_function(field.get())) {
      continue;  // JSON leaves these out
    } else if (auto json = json_of(field.get())) {
      fields[*name] = std::move(*json);
    } else {
      whole = false;
    }
  }
  g_strfreev(names);
  if (!whole) return std::nullopt;
  return fields;
}

// Documents that are not pages but may stand in a frame or an empty view.
bool is_blank(const char* uri) {
  return uri && (std::strcmp(uri, "about:blank") == 0 || std::strcmp(uri, "about:srcdoc") == 0);
}

// The desktop's own theme preference, kept so that a window theme of null
// can return to it. GTK has one theme preference for the whole application.
gboolean desktop_prefers_dark() {
  static const gboolean initial = [] {
    gboolean dark = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark;
  }();
  return initial;
}

// The free area of the screen a window opens on, in logical pixels: that of
// the main window's monitor while it is shown, else of the first monitor. On
// X11 the desktop's panels are left out; elsewhere the compositor keeps the
// window clear of them. Nothing known gives an empty area.
LogicalSize screen_area(GtkBackend& backend, GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  GdkMonitor* monitor = nullptr;
  if (WebWindow* main = backend.find("main")) {
    if (GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(main->gtk_window()))) {
      monitor = gdk_display_get_monitor_at_surface(display, surface);
    }
  }
  GObjectPtr<GdkMonitor> first;
  if (!monitor) {
    first = GObjectPtr<GdkMonitor>(GDK_MONITOR(g_list_model_get_item(gdk_display_get_monitors(display), 0)));
    monitor = first.get();
  }
  if (!monitor) return {};
  GdkRectangle area{};
#ifdef GDK_WINDOWING_X11
  if (GDK_IS_X11_MONITOR(monitor)) {
    gdk_x11_monitor_get_workarea(monitor, &area);
    return {area.width, area.height};
  }
#endif
  gdk_monitor_get_geometry(monitor, &area);
  return {area.width, area.height};
}

struct Later {
  GtkBackend* backend;
  std::string label;
  void (*action)(WebWindow&);
};

}  // namespace

WebWindow::WebWindow(GtkBackend& backend, App& app, const WindowConfig& config, WebKitNetworkSession* session,
                     bool controlled_by_automation)
    : backend_(backend), app_(app), label_(config.label), content_(webkit_user_content_manager_new()) {
  webkit_user_content_manager_register_script_message_handler_with_reply(content_.get(), kHandlerName, nullptr);
  g_signal_connect(content_.get(), "script-message-with-reply-received::quillarc", G_CALLBACK(on_message), this);
  auto add_script = [this](const char* source) {
    WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content_.get(), script);
    webkit_user_script_unref(script);
  };
  add_script(kSystemTitleBarScript);
  if (!backend.options().page_faults.empty()) {
    webkit_user_content_manager_register_script_message_handler(content_.get(), kFaultHandlerName, nullptr);
    g_signal_connect(content_.get(), "script-message-received::quillarcPageFault", G_CALLBACK(on_page_fault), this);
    add_script(kFaultScript);
  }
  for (const auto& plugin : app.plugins()) {
    for (const auto& source : plugin->init_scripts()) add_script(source.c_str());
  }

  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", backend.web_context(), "network-session",
                                       session, "user-content-manager", content_.get(),
                                       "is-controlled-by-automation", controlled_by_automation, nullptr));
  g_signal_connect(view_, "decide-policy", G_CALLBACK(on_decide_policy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_web_process_terminated), this);
  g_signal_connect(webkit_web_view_get_editor_state(view_), "changed", G_CALLBACK(on_editor_state_changed), this);

  window_ = GTK_WINDOW(gtk_application_window_new(backend.application()));
  gtk_window_set_title(window_, config.title.c_str());
  gtk_window_set_default_size(window_, config.width, config.height);
  gtk_widget_set_size_request(GTK_WIDGET(window_), config.min_width, config.min_height);
  gtk_window_set_child(window_, GTK_WIDGET(view_));
  g_signal_connect(window_, "destroy", G_CALLBACK(on_destroy), this);
  g_signal_connect(window_, "close-request", G_CALLBACK(on_close_request), this);
  // The window's title follows the page's document title, so pages name the
  // window without a window command.
  g_signal_connect(view_, "notify::title", G_CALLBACK(+[](WebKitWebView* view, GParamSpec*, gpointer self) {
                     const char* title = webkit_web_view_get_title(view);
                     if (title && *title) gtk_window_set_title(static_cast<WebWindow*>(self)->window_, title);
                   }),
                   this);

  // Presses are only watched, never taken: the web view gets them as before.
  GtkEventController* presses = gtk_event_controller_legacy_new();
  gtk_event_controller_set_propagation_phase(presses, GTK_PHASE_CAPTURE);
  g_signal_connect(presses, "event", G_CALLBACK(on_event), this);
  gtk_widget_add_controller(GTK_WIDGET(window_), presses);

  webkit_web_view_load_uri(view_, backend.page_url(config.url).c_str());
  // Shown once the plugins have seen the new window (the window state may
  // change its size first), and no larger than the screen it opens on.
  later([](WebWindow& w) {
    w.fit_to_screen();
    if (!w.start_hidden_) w.present();
  });
}

WebWindow::~WebWindow() {
  if (window_) {
    g_signal_handlers_disconnect_by_data(window_, this);
    g_signal_handlers_disconnect_by_data(view_, this);
    gtk_window_destroy(window_);
  }
  g_signal_handlers_disconnect_by_data(content_.get(), this);
}

void WebWindow::later(void (*action)(WebWindow&)) {
  g_idle_add_full(
      G_PRIORITY_DEFAULT_IDLE,
      +[](gpointer data) -> gboolean {
        auto* job = static_cast<Later*>(data);
        if (WebWindow* w = job->backend->find(job->label)) job->action(*w);
        return G_SOURCE_REMOVE;
      },
      new Later{&backend_, label_, action}, +[](gpointer data) { delete static_cast<Later*>(data); });
}

void WebWindow::fit_to_screen() {
  int width = 0, height = 0, min_width = 0, min_height = 0;
  gtk_window_get_default_size(window_, &width, &height);
  gtk_widget_get_size_request(GTK_WIDGET(window_), &min_width, &min_height);
  LogicalSize fitted = shell::fit_to_screen({width, height}, {min_width, min_height}, screen_area(backend_, window_));
  gtk_window_set_default_size(window_, fitted.width, fitted.height);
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

std::optional<PhysicalSize> WebWindow::inner_size() const {
  int scale = gtk_widget_get_scale_factor(GTK_WIDGET(view_));
  int width = gtk_widget_get_width(GTK_WIDGET(view_));
  int height = gtk_widget_get_height(GTK_WIDGET(view_));
  if (width <= 0 || height <= 0) return outer_size();
  return PhysicalSize{width * scale, height * scale};
}

std::optional<double> WebWindow::scale_factor() const {
  return static_cast<double>(gtk_widget_get_scale_factor(GTK_WIDGET(window_)));
}

void WebWindow::show() {
  start_hidden_ = false;
  gtk_widget_set_visible(GTK_WIDGET(window_), TRUE);
}

void WebWindow::set_focus() { gtk_window_present(window_); }

void WebWindow::request_close() {
  later([](WebWindow& w) { gtk_window_close(w.window_); });
}

void WebWindow::destroy() {
  later([](WebWindow& w) {
    w.store_state();
    w.destroy_now();
  });
}

void WebWindow::destroy_now() { gtk_window_destroy(window_); }

// GTK hides a window before it destroys it, so what the plugins keep of a
// window is read here, while it is still shown.
void WebWindow::store_state() { notify_window_closing(app_, *this); }

void WebWindow::start_dragging() {
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window_));
  if (!press_.device || !surface || !GDK_IS_TOPLEVEL(surface)) return;
  gdk_toplevel_begin_move(GDK_TOPLEVEL(surface), press_.device, press_.button, press_.x, press_.y, press_.time);
}

void WebWindow::set_theme(std::optional<Theme> theme) {
  theme_ = theme;
  gboolean dark = theme ? *theme == Theme::dark : desktop_prefers_dark();
  g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", dark, nullptr);
}

void WebWindow::set_resizable(bool resizable) { gtk_window_set_resizable(window_, resizable); }

void WebWindow::set_transparent(bool transparent) {
  GdkRGBA clear{0, 0, 0, 0};
  GdkRGBA white{1, 1, 1, 1};
  webkit_web_view_set_background_color(view_, transparent ? &clear : &white);
}

void WebWindow::print() {
  later([](WebWindow& w) {
    GObjectPtr<WebKitPrintOperation> operation(webkit_print_operation_new(w.view_));
    webkit_print_operation_run_dialog(operation.get(), w.window_);
  });
}

std::string WebWindow::title() const {
  const char* title = gtk_window_get_title(window_);
  return title ? title : "";
}

WindowGeometry WebWindow::geometry() const {
  WindowGeometry g;
  // The default size follows the user's resizing and stays the unmaximized
  // size while the window is maximized or full screen.
  gtk_window_get_default_size(window_, &g.width, &g.height);
  if (g.width <= 0 || g.height <= 0) {
    g.width = gtk_widget_get_width(GTK_WIDGET(window_));
    g.height = gtk_widget_get_height(GTK_WIDGET(window_));
  }
  g.maximized = gtk_window_is_maximized(window_);
  g.fullscreen = gtk_window_is_fullscreen(window_);
  g.visible = gtk_widget_get_visible(GTK_WIDGET(window_));
  g.decorated = gtk_window_get_decorated(window_);
  return g;
}

void WebWindow::apply(const WindowGeometry& g) {
  gtk_window_set_default_size(window_, g.width, g.height);
  if (g.maximized) gtk_window_maximize(window_);
  if (g.fullscreen) gtk_window_fullscreen(window_);
  gtk_window_set_decorated(window_, g.decorated);
  start_hidden_ = !g.visible;
}

gboolean WebWindow::on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                               gpointer self) {
  auto* w = static_cast<WebWindow*>(self);
  auto pending = std::make_shared<PendingReply>(reply, jsc_value_get_context(value));

  std::optional<Json> args;
  GObjectPtr<JSCValue> command;
  if (jsc_value_is_object(value)) {
    command = GObjectPtr<JSCValue>(jsc_value_object_get_property(value, "cmd"));
    GObjectPtr<JSCValue> fields(jsc_value_object_get_property(value, "args"));
    args = arguments_of(fields.get());
  }
  if (!command || !jsc_value_is_string(command.get()) || !args) {
    pending->finish(Result::error("malformed command message"));
    return TRUE;
  }
  bool local = w->backend_.is_local_page(webkit_web_view_get_uri(w->view_));
  w->app_.dispatch(*w, local, text_of(command.get()), std::move(*args),
                   [pending](Result result) { pending->finish(result); });
  return TRUE;
}

void WebWindow::on_page_fault(WebKitUserContentManager*, JSCValue* value, gpointer self) {
  auto* w = static_cast<WebWindow*>(self);
  std::ofstream(w->backend_.options().page_faults, std::ios::app) << w->label_ << " " << text_of(value) << "\n";
}

gboolean WebWindow::on_event(GtkEventControllerLegacy*, GdkEvent* event, gpointer self) {
  if (gdk_event_get_event_type(event) != GDK_BUTTON_PRESS) return FALSE;
  auto* w = static_cast<WebWindow*>(self);
  double x = 0, y = 0;
  gdk_event_get_position(event, &x, &y);
  w->press_ = {gdk_event_get_device(event), static_cast<int>(gdk_button_event_get_button(event)), x, y,
               gdk_event_get_time(event)};
  return FALSE;
}

gboolean WebWindow::on_close_request(GtkWindow*, gpointer self) {
  auto* w = static_cast<WebWindow*>(self);
  if (divert_close_request(w->app_, *w)) return TRUE;
  w->store_state();
  return FALSE;
}

void WebWindow::on_destroy(GtkWidget*, gpointer self) {
  auto* w = static_cast<WebWindow*>(self);
  w->window_ = nullptr;
  w->backend_.window_closed(w->app_, w->label_);  // deletes w
}

gboolean WebWindow::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  auto* w = static_cast<WebWindow*>(self);
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && (w->backend_.is_local_page(uri) || is_blank(uri))) {
    webkit_policy_decision_use(decision);
    return TRUE;
  }
  // Nothing leaves the application's pages; an address the user clicked
  // that the opener may open goes to the default application instead.
  webkit_policy_decision_ignore(decision);
  if (uri && webkit_navigation_action_is_user_gesture(action) && url_in_scope(uri)) {
    (void)w->backend_.open_url(*w, uri);
  }
  return TRUE;
}

// A page whose process ended listens for nothing: a close request it can no
// longer answer must not keep the window, or the program, open.
void WebWindow::on_web_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  auto* w = static_cast<WebWindow*>(self);
  if (EventPlugin* events = event_plugin(w->app_)) events->forget(w->label_);
}

void WebWindow::on_load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* w = static_cast<WebWindow*>(self);
  // A new document listens for no shell events until it asks, and the texts
  // the page before it left half sent are dropped.
  if (event == WEBKIT_LOAD_COMMITTED) {
    if (EventPlugin* events = event_plugin(w->app_)) events->forget(w->label_);
    w->backend_.incoming_texts().forget(w->label_);
  }
}

// The spelling dictionaries are needed once text can be edited: the caret
// (or a selection) in an editable field, where paste is possible, comes
// before any word there is checked or any suggestion asked for.
void WebWindow::on_editor_state_changed(WebKitEditorState* state, gpointer self) {
  if (webkit_editor_state_is_paste_available(state)) static_cast<WebWindow*>(self)->backend_.start_spell_checking();
}

}  // namespace shell::gtk
