#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "perfect_hash.h"

namespace shell {

struct AssetEntry {
  std::string_view key;  // the file's path in the built interface, beginning with "/"
  uint32_t offset;       // of its Brotli-compressed bytes in the blob
  uint32_t size;
};

// The interface compiled into the program: a perfect-hash table from path to
// Brotli-compressed file content. Entries are stored in slot order.
struct AssetTable {
  uint64_t seed = 0;
  std::span<const Displacement> displacements;
  std::span<const AssetEntry> entries;
  std::span<const uint8_t> blob;

  // The compressed bytes of the entry whose key equals `key` exactly.
  std::optional<std::span<const uint8_t>> get(std::string_view key) const;
};

struct AssetResponse {
  std::string body;  // decompressed
  std::string content_type;
};

// Answers a web-view request path by the asset rule: drop one trailing "/",
// percent-decode, then try the path, path + ".html", path + "/index.html",
// and finally the root document. Nothing when even the root is missing.
std::optional<AssetResponse> resolve_asset(const AssetTable& table, std::string_view request_path);

// Percent-decodes a path; invalid UTF-8 in the result is replaced by U+FFFD.
std::string percent_decode(std::string_view path);

std::string content_type_for(std::string_view path);

// Brotli decompression; nothing when the data is corrupt.
std::optional<std::string> brotli_decompress(std::span<const uint8_t> data);

}  // namespace shell
