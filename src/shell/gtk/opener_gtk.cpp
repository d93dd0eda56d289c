/*
 * Hands files and addresses to the desktop by starting xdg-open or by calling the file manager
 * over the session bus. Revealing an item falls back to opening its parent folder, at once without
 * a bus or later from the reply callback. That callback needs a running GLib main loop, as does
 * the child watch.
 */
#include "opener_gtk.h"

#include <gio/gio.h>

#include <filesystem>

namespace shell::gtk {

std::optional<std::string> open_with_desktop(const std::string& target) {
  gchar* argv[] = {const_cast<gchar*>("xdg-open"), const_cast<gchar*>(target.c_str()), nullptr};
  GPid pid = 0;
  GError* error = nullptr;
  // Without the do-not-reap flag GLib would reap the child itself, leaving the watch below nothing
  // to wait for.
  if (!g_spawn_async(nullptr, argv, nullptr, GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD), nullptr,
                     nullptr, &pid, &error)) {
    std::string text = error->message;
    g_error_free(error);
    return text;
  }
  g_child_watch_add(pid, +[](GPid child, gint, gpointer) { g_spawn_close_pid(child); }, nullptr);
  return std::nullopt;
}

std::optional<std::string> reveal_in_file_manager(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::string("No such file or directory");
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (!bus) {
    g_error_free(error);
    return open_with_desktop(std::filesystem::path(path).parent_path().string());
  }
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  const gchar* uris[] = {uri, nullptr};
  // Heap copy, because the reply arrives after this function has returned; the callback deletes it
  // on both outcomes. For "/tmp/a/b.txt" it holds "/tmp/a".
  auto* folder = new std::string(std::filesystem::path(path).parent_path().string());
  g_dbus_connection_call(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1", "org.freedesktop.FileManager1",
      "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
      +[](GObject* source, GAsyncResult* result, gpointer data) {
        auto* folder = static_cast<std::string*>(data);
        GError* error = nullptr;
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        if (reply) {
          g_variant_unref(reply);
        } else {
          g_error_free(error);
          open_with_desktop(*folder);
        }
        delete folder;
      },
      folder);
  // The variant copied the URI and the pending call keeps its own reference to the bus, so both
  // can go now.
  g_free(uri);
  g_object_unref(bus);
  return std::nullopt;
}

}  // namespace shell::gtk
