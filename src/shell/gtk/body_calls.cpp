#include "body_calls.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend.h"
#include "gobject_ptr.h"
#include "scheme_response.h"
#include "shell/core/app.h"
#include "shell/core/utf8.h"
#include "web_window.h"

namespace shell::gtk {
namespace {

void respond(WebKitURISchemeRequest* request, int status, const char* content_type, std::string text) {
  auto response = scheme_response(std::move(text), status, content_type);
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

// Answers the request exactly once; a command that never answers still
// settles the page's promise, with an error, when the last copy goes.
class PendingRequest {
 public:
  explicit PendingRequest(WebKitURISchemeRequest* request) : request_(GObjectPtr<WebKitURISchemeRequest>::ref(request)) {}
  ~PendingRequest() { finish(Result::error("the command gave no answer")); }
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;

  void finish(const Result& result) {
    if (!request_) return;
    if (result.is_ok()) {
      respond(request_.get(), 200, "application/json", json_text(result.value()));
    } else {
      respond(request_.get(), 500, "text/plain; charset=utf-8", result.error_text());
    }
    request_ = GObjectPtr<WebKitURISchemeRequest>();
  }

 private:
  GObjectPtr<WebKitURISchemeRequest> request_;
};

struct BodyCall {
  GtkBackend* backend;
  App* app;
  std::shared_ptr<PendingRequest> pending;
  std::string window;
  std::string command;
  std::string field;
  Json args;
  std::string text_id;
  int part = 0;
  int parts = 0;
  GObjectPtr<GInputStream> body;
  std::shared_ptr<std::string> text;  // the text this part's body is appended to
  std::string read_error;
};

// A part's number, or -1 when it is no number.
int number_of(const std::string& text) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(text);
}

// The command, the name of the text argument, the other arguments and which
// part of which text the body is, from the request's query; the error text
// when they are not all there.
std::optional<std::string> read_query(const char* uri, BodyCall& call) {
  const std::string malformed = "malformed command request";
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_ENCODED_QUERY, nullptr);
  if (!parsed) return malformed;
  const char* query = g_uri_get_query(parsed);
  GHashTable* params = query ? g_uri_parse_params(query, -1, "&", G_URI_PARAMS_WWW_FORM, nullptr) : nullptr;
  g_uri_unref(parsed);
  if (!params) return malformed;
  auto param = [params](const char* name) {
    const auto* value = static_cast<const char*>(g_hash_table_lookup(params, name));
    return value ? std::string(value) : std::string();
  };
  call.command = param("cmd");
  call.field = param("field");
  std::string args = param("args");
  bool too_deep = nests_too_deep(args);
  call.args = too_deep ? Json() : parse_outside_json(args).value_or(Json());
  call.text_id = param("text");
  call.part = number_of(param("part"));
  call.parts = number_of(param("parts"));
  g_hash_table_unref(params);
  if (too_deep) return kArgumentsTooDeep;
  bool whole = !call.command.empty() && !call.field.empty() && call.args.is_object() && !call.text_id.empty() &&
               call.part >= 0 && call.parts > 0;
  return whole ? std::nullopt : std::optional(malformed);
}

// Whether the body is the text of a string, the only body this shell reads:
// the engine gives a string body this content type, spelled so, and any
// other body (a Blob, a File, form data, a buffer) another or none. The
// engine cannot hand a Blob's bytes to the program's scheme: asked for such
// a body, it looks the Blob up in a registry this process does not have and
// crashes. The type is all the shell can see of a body before asking, so a
// body is refused by its type before it is touched. A script that gives a
// Blob a string's type itself is not told apart; the page's policy runs the
// program's own scripts only, and they send strings.
bool is_text_body(WebKitURISchemeRequest* request) {
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* type = headers ? soup_message_headers_get_one(headers, "Content-Type") : nullptr;
  return type && std::strcmp(type, "text/plain;charset=UTF-8") == 0;
}

// On a thread of the pool: the body, appended to its text.
void read_body(GTask* task, gpointer, gpointer data, GCancellable*) {
  auto* call = static_cast<BodyCall*>(data);
  if (!call->body) {
    g_task_return_boolean(task, TRUE);
    return;
  }
  std::string& text = *call->text;
  const size_t start = text.size();
  constexpr size_t chunk = 64 * 1024;
  for (;;) {
    size_t end = text.size();
    if (end - start > kMaxPartBytes) {
      call->read_error = kPartTooLong;
      break;
    }
    text.resize(end + chunk);
    GError* error = nullptr;
    gssize read = g_input_stream_read(call->body.get(), text.data() + end, chunk, nullptr, &error);
    text.resize(end + static_cast<size_t>(read > 0 ? read : 0));
    if (read < 0) {
      call->read_error = error ? error->message : "the request body could not be read";
      g_clear_error(&error);
      break;
    }
    if (read == 0) break;
  }
  // A string's parts never split a character, so each part on its own is
  // UTF-8; bytes that are not were sent as something else.
  if (call->read_error.empty() && !is_valid_utf8(std::string_view(text).substr(start))) call->read_error = kNotUtf8Text;
  g_task_return_boolean(task, TRUE);
}

// Back on the event loop: once its text is whole, the command goes to the
// window that sent it, if that still shows the program's page.
void body_read(GObject*, GAsyncResult* result, gpointer) {
  auto* call = static_cast<BodyCall*>(g_task_get_task_data(G_TASK(result)));
  IncomingTexts& texts = call->backend->incoming_texts();
  if (!call->read_error.empty()) {
    texts.drop(call->window, call->text_id);
    call->pending->finish(Result::error(call->read_error));
    return;
  }
  WebWindow* window = call->backend->find(call->window);
  if (!window) {
    call->pending->finish(Result::error("the window that sent the command has closed"));
    return;
  }
  if (!call->backend->is_local_page(webkit_web_view_get_uri(window->web_view()))) {
    texts.drop(call->window, call->text_id);
    call->pending->finish(Result::error("command requests are taken only from the program's own pages"));
    return;
  }
  auto read = texts.part_read(call->window, call->text_id, call->text);
  if (read.dropped) {
    call->pending->finish(Result::error("the command's text was dropped before it was whole"));
    return;
  }
  if (!read.whole) {
    call->pending->finish(Result::ok(nullptr));
    return;
  }
  call->args[call->field] = std::move(*read.whole);
  call->app->dispatch(*window, true, call->command, std::move(call->args),
                      [pending = call->pending](Result answer) { pending->finish(answer); });
}

// Only a page of the program's own, shown in one of its windows, may post a
// command: the window must show one of its pages, and a request that names
// its origin (WebKit names it for a request from another origin, not for
// one from the same) must name the program's.
WebWindow* sender_of(GtkBackend& backend, WebKitURISchemeRequest* request) {
  WebWindow* window = backend.window_of(webkit_uri_scheme_request_get_web_view(request));
  if (!window || !backend.is_local_page(webkit_web_view_get_uri(window->web_view()))) return nullptr;
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* origin = headers ? soup_message_headers_get_one(headers, "Origin") : nullptr;
  return !origin || backend.is_local_page(origin) ? window : nullptr;
}

}  // namespace

bool is_body_call(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  return method && path && std::strcmp(method, "POST") == 0 && std::strcmp(path, kBodyCallPath) == 0;
}

void serve_body_call(GtkBackend& backend, App& app, WebKitURISchemeRequest* request) {
  auto call = std::make_unique<BodyCall>();
  call->backend = &backend;
  call->app = &app;
  call->pending = std::make_shared<PendingRequest>(request);
  WebWindow* window = sender_of(backend, request);
  if (!window) {
    call->pending->finish(Result::error("command requests are taken only from the program's own pages"));
    return;
  }
  if (auto error = read_query(webkit_uri_scheme_request_get_uri(request), *call)) {
    call->pending->finish(Result::error(*error));
    return;
  }
  if (!is_text_body(request)) {
    call->pending->finish(Result::error(kNotTextBody));
    return;
  }
  call->window = window->label();
  call->text = backend.incoming_texts().take_part(call->window, call->text_id, call->part, call->parts);
  if (!call->text) {
    call->pending->finish(Result::error("the parts of the command's text came out of order"));
    return;
  }
  call->body = GObjectPtr<GInputStream>(webkit_uri_scheme_request_get_http_body(request));
  GTask* task = g_task_new(nullptr, nullptr, body_read, nullptr);
  g_task_set_task_data(task, call.release(), [](gpointer data) { delete static_cast<BodyCall*>(data); });
  g_task_run_in_thread(task, read_body);
  g_object_unref(task);
}

}  // namespace shell::gtk
