/*
 * Gives n distinct keys n slots without a collision and without a free slot left over. The build
 * spreads the keys over small buckets and searches, bucket by bucket, for a displacement pair that
 * moves all its keys to free slots; if one bucket fails, everything restarts with the next seed. A
 * lookup repeats the same hash and formula, so it needs the seed, displacements and slot count of
 * that build. A key outside the set also gets a slot, so the caller must compare the stored key.
 */
#include "perfect_hash.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace shell {
namespace {

uint64_t fmix64(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

constexpr uint32_t kKeysPerBucket = 5;

}  // namespace

KeyHashes hash_key(std::string_view key, uint64_t seed) {
  // The seed changes the start value, so a new seed regroups the buckets as well as the slots.
  uint64_t h = 0xcbf29ce484222325ULL ^ seed;
  for (unsigned char c : key) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  uint64_t a = fmix64(h);
  uint64_t b = fmix64(a ^ 0x9e3779b97f4a7c15ULL);
  return {static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(a), static_cast<uint32_t>(b)};
}

static uint32_t displaced(const KeyHashes& h, Displacement d, uint32_t slots) {
  // The 64-bit sum cannot overflow even with all four values at their maximum. With f1 = 7, f2 =
  // 3, the pair {2, 1} and 5 slots, 14 % 5 gives slot 4. The slot count must not be zero.
  return static_cast<uint32_t>((static_cast<uint64_t>(h.f1) + static_cast<uint64_t>(d.d1) * h.f2 + d.d2) % slots);
}

uint32_t slot_of(std::string_view key, uint64_t seed, std::span<const Displacement> displacements, uint32_t slots) {
  KeyHashes h = hash_key(key, seed);
  return displaced(h, displacements[h.bucket % displacements.size()], slots);
}

static bool try_build(const std::vector<std::string_view>& keys, uint64_t seed, PerfectHash& out) {
  const uint32_t n = static_cast<uint32_t>(keys.size());
  // Rounds up: 11 keys give 15 / 5 = 3 buckets.
  const uint32_t bucket_count = (n + kKeysPerBucket - 1) / kKeysPerBucket;
  std::vector<KeyHashes> hashes(n);
  std::vector<std::vector<uint32_t>> buckets(bucket_count);
  for (uint32_t i = 0; i < n; ++i) {
    hashes[i] = hash_key(keys[i], seed);
    buckets[hashes[i].bucket % bucket_count].push_back(i);
  }
  std::vector<uint32_t> by_size(bucket_count);
  std::iota(by_size.begin(), by_size.end(), 0);
  // Large buckets go first, while many slots are free. A bucket of one key always fits later,
  // since d1 = 0 with d2 from 0 to n - 1 reaches every slot.
  std::stable_sort(by_size.begin(), by_size.end(),
                   [&](uint32_t a, uint32_t b) { return buckets[a].size() > buckets[b].size(); });

  std::vector<Displacement> displacements(bucket_count, {0, 0});
  std::vector<int64_t> taken(n, -1);
  std::vector<uint32_t> trial;
  for (uint32_t b : by_size) {
    const auto& members = buckets[b];
    if (members.empty()) continue;
    bool placed = false;
    for (uint32_t d1 = 0; d1 < n && !placed; ++d1) {
      for (uint32_t d2 = 0; d2 < n && !placed; ++d2) {
        trial.clear();
        bool ok = true;
        for (uint32_t k : members) {
          uint32_t s = displaced(hashes[k], {d1, d2}, n);
          // The trial list catches two keys of the same bucket meeting in one slot; taken changes
          // only once the whole bucket fits.
          if (taken[s] >= 0 || std::find(trial.begin(), trial.end(), s) != trial.end()) {
            ok = false;
            break;
          }
          trial.push_back(s);
        }
        if (!ok) continue;
        for (size_t j = 0; j < members.size(); ++j) taken[trial[j]] = members[j];
        displacements[b] = {d1, d2};
        placed = true;
      }
    }
    if (!placed) return false;
  }
  out.seed = seed;
  out.displacements = std::move(displacements);
  out.order.assign(n, 0);
  // No -1 is left here, because n keys hold n different slots.
  for (uint32_t s = 0; s < n; ++s) out.order[s] = static_cast<uint32_t>(taken[s]);
  return true;
}

PerfectHash build_perfect_hash(const std::vector<std::string_view>& keys) {
  PerfectHash result;
  if (keys.empty()) {
    // One pair keeps the bucket modulus in slot_of from being zero.
    result.displacements = {{0, 0}};
    return result;
  }
  for (uint64_t seed = 1; seed < 1000; ++seed) {
    // Equal keys hash alike under every seed, so a duplicate ends in the exception.
    if (try_build(keys, seed * 0x9e3779b97f4a7c15ULL, result)) return result;
  }
  throw std::runtime_error("no perfect hash found for the asset keys");
}

}  // namespace shell
