#pragma once

#include <stdexcept>

#include "database.h"
#include "seed_files.h"

namespace quillarc::service {

// A seed file that does not hold what the service needs; names the file and
// the record.
struct SeedError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Fills the content tables from the seed files (by default the ones compiled
// into the program) when the database holds no content yet or content from a
// different seed. Account tables are not touched.
void seedContent(Connection& db, const std::vector<SeedFile>& files = seedFiles());

// The catalogue number shown for a technique id, e.g. "T-007".
std::string techniqueNumber(std::int64_t id);

}  // namespace quillarc::service
