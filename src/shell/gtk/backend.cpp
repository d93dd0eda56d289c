#include "backend.h"

#include <cstring>

#include "shell/core/asset_table.h"
#include "web_window.h"

namespace shell::gtk {
namespace {

void serve_asset(WebKitURISchemeRequest* request, gpointer app_ptr) {
  auto* app = static_cast<App*>(app_ptr);
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto asset = resolve_asset(app->context().assets, path ? path : "/");
  if (!asset) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", path ? path : "");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto* body = new std::string(std::move(asset->body));
  GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, body);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  gsize size = g_bytes_get_size(bytes);
  g_bytes_unref(bytes);
  GObjectPtr<WebKitURISchemeResponse> response(
      webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_content_type(response.get(), asset->content_type.c_str());
  webkit_uri_scheme_response_set_status(response.get(), 200, nullptr);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

GtkBackend::GtkBackend(BackendOptions options)
    : options_(std::move(options)),
      application_(gtk_application_new(options_.application_id.c_str(), G_APPLICATION_NON_UNIQUE)) {}

GtkBackend::~GtkBackend() { windows_.clear(); }

std::string GtkBackend::page_url(const std::string& path) const {
  std::string p = path;
  if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
  return options_.scheme + "://localhost" + p;
}

bool GtkBackend::is_local_page(const char* uri) const {
  if (!uri) return false;
  std::string prefix = options_.scheme + "://localhost/";
  return std::strncmp(uri, prefix.c_str(), prefix.size()) == 0;
}

void GtkBackend::setup_web_context(App& app) {
  web_context_ = GObjectPtr<WebKitWebContext>(webkit_web_context_new());
  std::string cache_dir = options_.storage_dir + "/cache";
  network_session_ =
      GObjectPtr<WebKitNetworkSession>(webkit_network_session_new(options_.storage_dir.c_str(), cache_dir.c_str()));

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, options_.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, options_.scheme.c_str());
  webkit_web_context_register_uri_scheme(web_context_.get(), options_.scheme.c_str(), serve_asset, &app, nullptr);

  if (options_.automation) {
    webkit_web_context_set_automation_allowed(web_context_.get(), TRUE);
    g_signal_connect(web_context_.get(), "automation-started",
                     G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
                       auto* backend = static_cast<GtkBackend*>(self);
                       WebKitApplicationInfo* info = webkit_application_info_new();
                       webkit_application_info_set_name(info, backend->app_->context().config.product_name.c_str());
                       webkit_automation_session_set_application_info(session, info);
                       webkit_application_info_unref(info);
                       g_signal_connect(session, "create-web-view",
                                        G_CALLBACK(+[](WebKitAutomationSession*, gpointer self) -> WebKitWebView* {
                                          auto* b = static_cast<GtkBackend*>(self);
                                          auto it = b->windows_.find("main");
                                          return it == b->windows_.end() ? nullptr : it->second->web_view();
                                        }),
                                        self);
                     }),
                     this);
  }
}

int GtkBackend::run(App& app, std::function<void()> on_ready) {
  app_ = &app;
  on_ready_ = std::move(on_ready);
  g_signal_connect(application_.get(), "activate", G_CALLBACK(+[](GApplication*, gpointer self) {
                     auto* backend = static_cast<GtkBackend*>(self);
                     if (backend->ready_) {
                       auto it = backend->windows_.find("main");
                       if (it != backend->windows_.end()) it->second->present();
                       return;
                     }
                     backend->ready_ = true;
                     backend->setup_web_context(*backend->app_);
                     backend->on_ready_();
                   }),
                   this);
  return g_application_run(G_APPLICATION(application_.get()), 0, nullptr);
}

Window& GtkBackend::create_window(App& app, const WindowConfig& config) {
  bool automation = options_.automation && config.label == "main";
  auto window = std::make_unique<WebWindow>(*this, app, config, network_session_.get(), automation);
  Window& ref = *window;
  windows_[config.label] = std::move(window);
  return ref;
}

void GtkBackend::window_closed(App& app, const std::string& label) {
  app.forget_window(label);
  windows_.erase(label);
}

void GtkBackend::set_menu(App&, std::shared_ptr<Menu>) {}

void GtkBackend::quit() { g_application_quit(G_APPLICATION(application_.get())); }

}  // namespace shell::gtk
