/*
 * Wraps a string as a WebKit response without copying its bytes: the response reads from a stream
 * over the string's own memory.
 */
#include "scheme_response.h"

namespace shell::gtk {

GObjectPtr<WebKitURISchemeResponse> scheme_response(std::string body, int status, const char* content_type) {
  // The string moves to the heap so its address stays fixed; the last reference to the bytes
  // deletes it.
  auto* kept = new std::string(std::move(body));
  GBytes* bytes = g_bytes_new_with_free_func(kept->data(), kept->size(),
                                             [](gpointer p) { delete static_cast<std::string*>(p); }, kept);
  GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
  gsize size = g_bytes_get_size(bytes);
  g_bytes_unref(bytes);
  GObjectPtr<WebKitURISchemeResponse> response(webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(size)));
  webkit_uri_scheme_response_set_status(response.get(), status, nullptr);
  webkit_uri_scheme_response_set_content_type(response.get(), content_type);
  return response;
}

}  // namespace shell::gtk
