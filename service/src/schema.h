#pragma once

#include "database.h"

namespace quillarc::service {

// Creates every table that does not exist yet. Content tables are refilled
// from the seed; account tables are kept across starts and seed changes.
void createSchema(Connection& db);

}  // namespace quillarc::service
