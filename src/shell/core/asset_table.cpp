/*
 * Serves the interface's files out of the program: resolve_asset turns a request path into up to
 * four keys, asks AssetTable::get for each in turn, and decompresses the first hit. get answers
 * with a view into the blob, not a copy, so the bytes live only as long as the blob does. The
 * content type is taken from the key that matched, not from the request.
 */
#include "asset_table.h"

#include <brotli/decode.h>

#include <array>
#include <cctype>
#include <utility>

#include "utf8.h"

namespace shell {

std::optional<std::span<const uint8_t>> AssetTable::get(std::string_view key) const {
  if (entries.empty() || displacements.empty()) return std::nullopt;
  const AssetEntry& e = entries[slot_of(key, seed, displacements, static_cast<uint32_t>(entries.size()))];
  // The hash gives unknown paths a slot as well, so only this comparison tells a stored key from a
  // stranger.
  if (e.key != key) return std::nullopt;
  return blob.subspan(e.offset, e.size);
}

static int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string percent_decode(std::string_view path) {
  std::string bytes;
  bytes.reserve(path.size());
  for (size_t i = 0; i < path.size(); ++i) {
    // A "%" without two hex digits after it is kept as it stands: "%41" gives "A", while "%4" and
    // "%zz" pass through unchanged.
    if (path[i] == '%' && i + 2 < path.size()) {
      int hi = hex_value(path[i + 1]), lo = hex_value(path[i + 2]);
      if (hi >= 0 && lo >= 0) {
        bytes += static_cast<char>(hi * 16 + lo);
        i += 2;
        continue;
      }
    }
    bytes += path[i];
  }
  return utf8_replaced(bytes);
}

std::string content_type_for(std::string_view path) {
  static const std::array<std::pair<std::string_view, std::string_view>, 22> types{{
      {".html", "text/html"},
      {".htm", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".json", "application/json"},
      {".txt", "text/plain"},
      {".aff", "text/plain"},
      {".dic", "text/plain"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".ttf", "font/ttf"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".webp", "image/webp"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".gif", "image/gif"},
      {".xml", "application/xml"},
      {".wasm", "application/wasm"},
      {".mp3", "audio/mpeg"},
  }};
  auto slash = path.rfind('/');
  // The dot is looked for in the last segment only, so "/v1.2/readme" has no extension, while
  // "/a.min.JS" gives ".js".
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string ext;
  for (char c : name.substr(dot)) ext += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [e, type] : types) {
    if (e == ext) return std::string(type);
  }
  return "application/octet-stream";
}

std::optional<std::string> brotli_decompress(std::span<const uint8_t> data) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  std::string out;
  size_t available_in = data.size();
  const uint8_t* next_in = data.data();
  std::array<uint8_t, 65536> buffer;
  BrotliDecoderResult result;
  // Each round drains up to 64 KiB of output, and the input position carries over between calls.
  // Truncated or empty data ends the loop still asking for input, which the check below turns into
  // nothing.
  do {
    size_t available_out = buffer.size();
    uint8_t* next_out = buffer.data();
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    out.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - available_out);
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT);
  BrotliDecoderDestroyInstance(state);
  if (result != BROTLI_DECODER_RESULT_SUCCESS) return std::nullopt;
  return out;
}

std::optional<AssetResponse> resolve_asset(const AssetTable& table, std::string_view request_path) {
  std::string_view raw = request_path;
  if (!raw.empty() && raw.back() == '/') raw.remove_suffix(1);
  std::string path = percent_decode(raw);
  if (path.empty()) path = "index.html";
  if (path.front() != '/') path.insert(path.begin(), '/');

  // "/notes/" tries "/notes", "/notes.html", "/notes/index.html" and "/index.html". A missing
  // "/x.png" therefore gets the root document, as text/html.
  for (const std::string& key : {path, path + ".html", path + "/index.html", std::string("/index.html")}) {
    if (auto bytes = table.get(key)) {
      auto body = brotli_decompress(*bytes);
      // A corrupt entry ends the search; later keys are not tried.
      if (!body) return std::nullopt;
      return AssetResponse{std::move(*body), content_type_for(key)};
    }
  }
  return std::nullopt;
}

}  // namespace shell
