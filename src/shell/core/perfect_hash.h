#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace shell {

// A static perfect hash ("hash, displace"): every key hashes to a bucket,
// each bucket has a displacement pair, and together they give each key its
// own slot. Built once when the program is built; a lookup is one hash and
// one key comparison.
struct Displacement {
  uint32_t d1;
  uint32_t d2;
};

struct KeyHashes {
  uint32_t bucket;
  uint32_t f1;
  uint32_t f2;
};

KeyHashes hash_key(std::string_view key, uint64_t seed);

// Slot of a key among `slots` slots, given the bucket displacements.
uint32_t slot_of(std::string_view key, uint64_t seed, std::span<const Displacement> displacements,
                 uint32_t slots);

struct PerfectHash {
  uint64_t seed = 0;
  std::vector<Displacement> displacements;
  // order[slot] is the index, in the input, of the key stored in that slot.
  std::vector<uint32_t> order;
};

// Builds a perfect hash for distinct keys; tries further seeds until one works.
PerfectHash build_perfect_hash(const std::vector<std::string_view>& keys);

}  // namespace shell
