#include "backend.h"

#include <glib-unix.h>
#include <signal.h>

#include <cstring>

#include "body_calls.h"
#include "dialog_gtk.h"
#include "menu_gtk.h"
#include "opener_gtk.h"
#include "scheme_response.h"
#include "shell/core/asset_table.h"
#include "shell/core/content_policy.h"
#include "shell/core/deep_link_plugin.h"
#include "test_probe.h"
#include "web_window.h"

namespace shell::gtk {
namespace {

// How long a page may hold the program once the session has asked it to end:
// long enough to write what it has pending, shorter than a session waits
// before it kills what is left.
constexpr guint kSessionEndAnswerSeconds = 10;

struct SchemeContext {
  GtkBackend* backend;
  App* app;
  const std::string* policy;
};

void serve_asset(WebKitURISchemeRequest* request, gpointer data) {
  auto* context = static_cast<SchemeContext*>(data);
  if (is_body_call(request)) {
    serve_body_call(*context->backend, *context->app, request);
    return;
  }
  const char* path = webkit_uri_scheme_request_get_path(request);
  auto asset = resolve_asset(context->app->context().assets, path ? path : "/");
  if (!asset) {
    GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", path ? path : "");
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
    return;
  }
  auto response = scheme_response(std::move(asset->body), 200, asset->content_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy", context->policy->c_str());
  soup_message_headers_append(headers, "Content-Type", asset->content_type.c_str());
  soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
  webkit_uri_scheme_response_set_http_headers(response.get(), headers);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

GApplicationFlags application_flags(bool automation) {
  auto flags = G_APPLICATION_HANDLES_OPEN;
  return automation ? GApplicationFlags(flags | G_APPLICATION_NON_UNIQUE) : flags;
}

// The local files among those the desktop hands over, as file URLs.
std::vector<std::string> file_urls(GFile** files, int count) {
  std::vector<std::string> urls;
  for (int i = 0; i < count; ++i) {
    if (!g_file_is_native(files[i])) continue;
    char* uri = g_file_get_uri(files[i]);
    if (uri && std::strncmp(uri, "file://", 7) == 0) urls.emplace_back(uri);
    g_free(uri);
  }
  return urls;
}

}  // namespace

GtkBackend::GtkBackend(BackendOptions options)
    : options_(std::move(options)),
      content_policy_(content_security_policy(options_.connect_to)),
      application_(gtk_application_new(options_.application_id.c_str(), application_flags(options_.automation))) {
  // Known to the command line so that it is not taken for a file.
  g_application_add_main_option(G_APPLICATION(application_.get()), "automation", 0, G_OPTION_FLAG_NONE,
                                G_OPTION_ARG_NONE, "Let WebKitWebDriver drive the program", nullptr);
}

GtkBackend::~GtkBackend() { windows_.clear(); }

std::string GtkBackend::page_url(const std::string& path) const {
  std::string p = path;
  if (p.empty() || p.front() != '/') p.insert(p.begin(), '/');
  return options_.scheme + "://localhost" + p;
}

bool GtkBackend::is_local_page(const char* uri) const {
  if (!uri) return false;
  std::string origin = options_.scheme + "://localhost";
  if (std::strncmp(uri, origin.c_str(), origin.size()) != 0) return false;
  char next = uri[origin.size()];
  return next == '\0' || next == '/' || next == '?' || next == '#';
}

WebWindow* GtkBackend::find(const std::string& label) const {
  auto it = windows_.find(label);
  return it == windows_.end() ? nullptr : it->second.get();
}

WebWindow* GtkBackend::window_of(WebKitWebView* view) const {
  for (const auto& [label, window] : windows_) {
    if (window->web_view() == view) return window.get();
  }
  return nullptr;
}

void GtkBackend::setup_web_context(App& app) {
  web_context_ = GObjectPtr<WebKitWebContext>(webkit_web_context_new());
  std::string cache_dir = options_.storage_dir + "/cache";
  // One network session for every window, so that they share local storage.
  network_session_ =
      GObjectPtr<WebKitNetworkSession>(webkit_network_session_new(options_.storage_dir.c_str(), cache_dir.c_str()));

  WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_.get());
  webkit_security_manager_register_uri_scheme_as_secure(security, options_.scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, options_.scheme.c_str());
  auto* scheme_context = new SchemeContext{this, &app, &content_policy_};
  webkit_web_context_register_uri_scheme(web_context_.get(), options_.scheme.c_str(), serve_asset, scheme_context,
                                         +[](gpointer p) { delete static_cast<SchemeContext*>(p); });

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
                                          WebWindow* main = static_cast<GtkBackend*>(self)->find("main");
                                          return main ? main->web_view() : nullptr;
                                        }),
                                        self);
                     }),
                     this);
  }
}

// The web views' own checking of editable text, in both English spellings,
// switched on when a page first edits text (see WebWindow). Setting the
// languages reads both dictionaries on this thread (several hundred
// milliseconds and some 17 MiB, which the start screen does not need), so it
// waits until the loop has nothing else to do.
void GtkBackend::start_spell_checking() {
  if (spell_checking_) return;
  spell_checking_ = true;
  g_idle_add_full(
      G_PRIORITY_LOW,
      +[](gpointer self) -> gboolean {
        WebKitWebContext* context = static_cast<GtkBackend*>(self)->web_context();
        static const gchar* const languages[] = {"en_GB", "en_US", nullptr};
        webkit_web_context_set_spell_checking_languages(context, languages);
        webkit_web_context_set_spell_checking_enabled(context, TRUE);
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

void GtkBackend::start(const std::vector<std::string>& start_urls) {
  ready_ = true;
  if (DeepLinkPlugin* deep_link = deep_link_plugin(*app_)) deep_link->set_start_urls(start_urls);
  setup_web_context(*app_);
  if (!options_.test_probe.empty()) start_test_probe(*this, options_.test_probe);
  on_ready_();
}

// Files the desktop hands over: those of the first start, or, while the
// program runs, those of a later start, which the pages that listen receive.
void GtkBackend::files_opened(GFile** files, int count) {
  std::vector<std::string> urls = file_urls(files, count);
  if (!ready_) {
    start(urls);
    return;
  }
  if (DeepLinkPlugin* deep_link = deep_link_plugin(*app_)) deep_link->deliver(*app_, urls);
  if (WebWindow* main = find("main")) main->present();
}

int GtkBackend::run(App& app, std::function<void()> on_ready) {
  app_ = &app;
  on_ready_ = std::move(on_ready);
  g_signal_connect(application_.get(), "activate", G_CALLBACK(+[](GApplication*, gpointer self) {
                     auto* backend = static_cast<GtkBackend*>(self);
                     if (!backend->ready_) return backend->start({});
                     if (WebWindow* main = backend->find("main")) main->present();
                   }),
                   this);
  g_signal_connect(application_.get(), "open",
                   G_CALLBACK(+[](GApplication*, GFile** files, gint count, gchar*, gpointer self) {
                     static_cast<GtkBackend*>(self)->files_opened(files, count);
                   }),
                   this);
  // A session that ends the program with SIGTERM quits it as the menu's
  // Quit does, so the windows' state is stored; but nobody may be there to
  // answer the page, so it holds the program only for a while.
  guint on_sigterm = g_unix_signal_add(
      SIGTERM,
      +[](gpointer self) -> gboolean {
        auto* backend = static_cast<GtkBackend*>(self);
        quit_application(*backend->app_, backend->application_.get(), kSessionEndAnswerSeconds);
        return G_SOURCE_CONTINUE;
      },
      this);
  std::vector<char*> argv;
  for (auto& arg : options_.args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int code = g_application_run(G_APPLICATION(application_.get()), static_cast<int>(argv.size() - 1), argv.data());
  g_source_remove(on_sigterm);
  // Windows still open when the loop ends close now; their state was stored
  // when Quit was chosen.
  std::vector<std::string> open;
  for (const auto& [label, w] : windows_) open.push_back(label);
  for (const auto& label : open) {
    if (WebWindow* w = find(label)) w->destroy_now();
  }
  return code;
}

Window& GtkBackend::create_window(App& app, const WindowConfig& config) {
  auto window = std::make_unique<WebWindow>(*this, app, config, network_session_.get(), options_.automation);
  Window& ref = *window;
  windows_[config.label] = std::move(window);
  return ref;
}

void GtkBackend::window_closed(App& app, const std::string& label) {
  app.forget_window(label);
  incoming_texts_.forget(label);
  windows_.erase(label);
}

void GtkBackend::set_menu(App& app, std::shared_ptr<Menu> bar) {
  install_menu_bar(application_.get(), app, std::move(bar));
}

void GtkBackend::hold_menu_keys(bool held) { hold_accelerators(application_.get(), held); }

void GtkBackend::quit() {
  // Stored now, while the windows are still shown.
  for (const auto& [label, w] : windows_) w->store_state();
  g_application_quit(G_APPLICATION(application_.get()));
}

namespace {

GtkWindow* gtk_parent(Window& parent) {
  auto* w = dynamic_cast<WebWindow*>(&parent);
  return w ? w->gtk_window() : nullptr;
}

}  // namespace

void GtkBackend::open(Window& parent, const OpenDialogOptions& options,
                      std::function<void(std::optional<std::vector<std::string>>)> done) {
  show_open_dialog(gtk_parent(parent), options, std::move(done));
}

void GtkBackend::save(Window& parent, const SaveDialogOptions& options,
                      std::function<void(std::optional<std::string>)> done) {
  show_save_dialog(gtk_parent(parent), options, std::move(done));
}

void GtkBackend::message(Window& parent, const MessageOptions& options, std::function<void()> done) {
  show_message_dialog(gtk_parent(parent), options, std::move(done));
}

void GtkBackend::confirm(Window& parent, const ConfirmOptions& options, std::function<void(bool)> done) {
  show_confirm_dialog(gtk_parent(parent), options, std::move(done));
}

std::optional<std::string> GtkBackend::open_url(Window&, const std::string& url) { return open_with_desktop(url); }

std::optional<std::string> GtkBackend::reveal_item(Window&, const std::string& path) {
  return reveal_in_file_manager(path);
}

// An idle source attached to the default context from any thread. Not
// g_main_context_invoke: from a thread that finds the context free between
// two iterations it would run the task there and then, off the loop.
void GtkBackend::post(std::function<void()> task) {
  using Task = std::function<void()>;
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      +[](gpointer data) -> gboolean {
        (*static_cast<Task*>(data))();
        return G_SOURCE_REMOVE;
      },
      new Task(std::move(task)), +[](gpointer data) { delete static_cast<Task*>(data); });
}

}  // namespace shell::gtk
