// The embedded asset table: its size, the cost of finding an entry, and the
// cost of answering a request (lookup rule plus decompression).
// Run: build/bench/shell/bench_asset_table

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "lib/embedded_assets.h"

namespace {

// The table is built once, on the first call, and every benchmark shares it. Calling this before a
// timing loop keeps the building out of the measurement.
const shell::AssetTable& table() {
  static const shell::AssetTable t = quillarc::embedded_asset_table();
  return t;
}

std::vector<std::string> all_keys() {
  std::vector<std::string> keys;
  for (const auto& e : table().entries) keys.emplace_back(e.key);
  return keys;
}

void BM_Get(benchmark::State& state) {
  auto keys = all_keys();
  size_t i = 0;
  for (auto _ : state) {
    // The index wraps round, so the lookups cycle through all keys in table order. The modulo
    // needs a table with at least one entry.
    benchmark::DoNotOptimize(table().get(keys[i++ % keys.size()]));
  }
}
BENCHMARK(BM_Get);

void BM_ResolveRootDocument(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(shell::resolve_asset(table(), "/planner"));
}
BENCHMARK(BM_ResolveRootDocument);

// Largest means compressed size: e.size is the length of the entry's slice of the blob. Between
// equal sizes the first entry wins.
void BM_ResolveLargestEntry(benchmark::State& state) {
  std::string largest;
  uint32_t size = 0;
  for (const auto& e : table().entries)
    if (e.size > size) size = e.size, largest = std::string(e.key);
  state.SetLabel(largest);
  for (auto _ : state) benchmark::DoNotOptimize(shell::resolve_asset(table(), largest));
}
BENCHMARK(BM_ResolveLargestEntry);

void BM_TableSize(benchmark::State& state) {
  size_t expanded = 0;
  for (const auto& e : table().entries) {
    auto body = shell::brotli_decompress(table().blob.subspan(e.offset, e.size));
    expanded += body ? body->size() : 0;
  }
  // All the decompression is done before this loop, so the time reported means nothing here. The
  // counters are the result, and one iteration is enough.
  for (auto _ : state) benchmark::DoNotOptimize(expanded);
  state.counters["entries"] = static_cast<double>(table().entries.size());
  state.counters["compressed_bytes"] = static_cast<double>(table().blob.size());
  state.counters["expanded_bytes"] = static_cast<double>(expanded);
}
BENCHMARK(BM_TableSize)->Iterations(1);

}  // namespace
