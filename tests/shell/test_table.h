/*
 * Builds an in-memory asset table from a map of keys to contents: a perfect hash fixes the order
 * of the keys, and the Brotli-compressed files are packed into one blob that the entries point
 * into.
 */
#pragma once

#include <brotli/encode.h>

#include <map>
#include <string>
#include <vector>

#include "shell/core/asset_table.h"

// An asset table built in memory the way the generator builds it.
class TestTable {
 public:
  explicit TestTable(const std::map<std::string, std::string>& files) {
    for (const auto& [key, content] : files) keys_.push_back(key);
    std::vector<std::string_view> views(keys_.begin(), keys_.end());
    hash_ = shell::build_perfect_hash(views);
    // Entries follow the hash's order, not the map's, so that a slot number leads to the right
    // entry.
    for (uint32_t index : hash_.order) {
      const std::string& content = files.at(keys_[index]);
      // Goes in as the buffer's capacity and comes out as the compressed length.
      size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
      std::vector<uint8_t> out(size);
      BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                            reinterpret_cast<const uint8_t*>(content.data()), &size, out.data());
      // The offset is read before the bytes are appended: if the first file takes 40 bytes, the
      // second starts at 40.
      entries_.push_back({keys_[index], static_cast<uint32_t>(blob_.size()), static_cast<uint32_t>(size)});
      blob_.insert(blob_.end(), out.begin(), out.begin() + static_cast<long>(size));
    }
  }

  shell::AssetTable table() const { return {hash_.seed, hash_.displacements, entries_, blob_}; }

 private:
  std::vector<std::string> keys_;
  shell::PerfectHash hash_;
  std::vector<shell::AssetEntry> entries_;
  std::vector<uint8_t> blob_;
};
