/*
 * Runs a request and answer loop over a Unix socket, driven by GLib's asynchronous callbacks.
 * start_test_probe opens the listener, and each accepted client gets a heap-allocated Connection
 * that is handed from callback to callback. read_next waits for a line, run_script runs it in the
 * chosen window, answer writes the result, and read_next is called again. A connection thus has
 * one read or script pending at a time, and its answers come in the order of its requests.
 */
#include "test_probe.h"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <glib/gstdio.h>

#include <string>

#include "backend.h"
#include "gobject_ptr.h"
#include "shell/core/json.h"
#include "web_window.h"

namespace shell::gtk {
namespace {

struct Connection {
  GtkBackend* backend;
  GObjectPtr<GSocketConnection> socket;
  GObjectPtr<GDataInputStream> lines;
};

void read_next(Connection* connection);

void answer(Connection* connection, const Json& reply) {
  // Bytes that are not valid UTF-8 are replaced, since dump would otherwise throw. Line breaks
  // inside strings are escaped, so the added newline is the only one in the answer.
  std::string line = reply.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection->socket.get()));
  // Answers are small and the test reads each before it asks again.
  g_output_stream_write_all(out, line.data(), line.size(), nullptr, nullptr, nullptr);
}

void run_script(Connection* connection, const std::string& request) {
  // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
  // gets the error answer below.
  Json parsed = Json::parse(request, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("script") || !parsed["script"].is_string()) {
    answer(connection, {{"ok", false}, {"error", "a request is {\"window\": label, \"script\": body}"}});
    return read_next(connection);
  }
  std::string label = parsed.value("window", std::string("main"));
  WebWindow* window = connection->backend->find(label);
  if (!window) {
    answer(connection, {{"ok", false}, {"error", "no window " + label}});
    return read_next(connection);
  }
  // The inner function lets the script use return, and the line break before its closing brace
  // keeps a trailing line comment from swallowing the rest. A promise is awaited, and undefined
  // becomes null because JSON.stringify has no text for it. The script "return 1 + 1" is answered
  // with json "2".
  std::string body = "return Promise.resolve((() => {" + parsed["script"].get<std::string>() +
                     "\n})()).then((value) => JSON.stringify(value === undefined ? null : value));";
  webkit_web_view_call_async_javascript_function(
      window->web_view(), body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      +[](GObject* view, GAsyncResult* result, gpointer data) {
        auto* connection = static_cast<Connection*>(data);
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error);
        if (value) {
          char* json = jsc_value_to_string(value);
          answer(connection, {{"ok", true}, {"json", json}});
          g_free(json);
          g_object_unref(value);
        } else {
          answer(connection, {{"ok", false}, {"error", error ? error->message : "the script failed"}});
          g_clear_error(&error);
        }
        read_next(connection);
      },
      connection);
}

void read_next(Connection* connection) {
  g_data_input_stream_read_line_async(
      connection->lines.get(), G_PRIORITY_DEFAULT, nullptr,
      +[](GObject* stream, GAsyncResult* result, gpointer data) {
        auto* connection = static_cast<Connection*>(data);
        gsize length = 0;
        char* line = g_data_input_stream_read_line_finish_utf8(G_DATA_INPUT_STREAM(stream), result, &length, nullptr);
        if (!line) {
          delete connection;  // the test closed it, or sent a line that is not text
          return;
        }
        std::string request(line, length);
        g_free(line);
        run_script(connection, request);
      },
      connection);
}

gboolean on_incoming(GSocketService*, GSocketConnection* socket, GObject*, gpointer backend) {
  // The connection takes its own reference, because the socket must stay open after this handler
  // returns.
  auto* connection = new Connection{static_cast<GtkBackend*>(backend), GObjectPtr<GSocketConnection>::ref(socket), {}};
  connection->lines =
      GObjectPtr<GDataInputStream>(g_data_input_stream_new(g_io_stream_get_input_stream(G_IO_STREAM(socket))));
  read_next(connection);
  return TRUE;
}

}  // namespace

void start_test_probe(GtkBackend& backend, const std::string& socket_path) {
  // A socket file left by an earlier run would make binding to the same path fail.
  g_unlink(socket_path.c_str());
  GSocketService* service = g_socket_service_new();
  GObjectPtr<GSocketAddress> address(g_unix_socket_address_new(socket_path.c_str()));
  GError* error = nullptr;
  if (!g_socket_listener_add_address(G_SOCKET_LISTENER(service), address.get(), G_SOCKET_TYPE_STREAM,
                                     G_SOCKET_PROTOCOL_DEFAULT, nullptr, nullptr, &error)) {
    g_printerr("test probe: cannot listen on %s: %s\n", socket_path.c_str(), error->message);
    g_clear_error(&error);
    g_object_unref(service);
    return;
  }
  g_signal_connect(service, "incoming", G_CALLBACK(on_incoming), &backend);
  // The service lives as long as the program.
  g_socket_service_start(service);
}

}  // namespace shell::gtk
