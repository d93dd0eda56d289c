#pragma once

#include <httplib.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

#include "database.h"

namespace quillarc::service {

// Signed-out callers see only the Beginner techniques; this condition, with
// the caller's state bound to it, goes into every query that returns
// technique records.
inline constexpr const char* kVisibleTechnique = "(? OR t.tier = 'Beginner')";

bool signedIn(Connection& db, const httplib::Request& req);

// A WHERE clause built from fixed fragments and the values bound to them.
struct Filter {
  std::vector<std::string> conditions;
  std::vector<std::variant<std::int64_t, std::string>> values;

  template <class... Values>
  Filter& add(std::string condition, Values... bound) {
    conditions.push_back(std::move(condition));
    (values.emplace_back(bound), ...);
    return *this;
  }
  std::string sql() const;
  void bindTo(Statement& statement, int first = 1) const;
};

// Paging of list endpoints: `page` from 1, `limit` 1 to 100 (default 20).
struct Paging {
  std::int64_t page = 1;
  std::int64_t limit = 20;
  static Paging from(const httplib::Request& req);
  std::int64_t offset() const { return (page - 1) * limit; }
  nlohmann::json meta(std::int64_t total) const;
};

// Parses the stored records of the first column of every row.
nlohmann::json docs(Statement& rows);

}  // namespace quillarc::service
