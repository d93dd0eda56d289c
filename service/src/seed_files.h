#pragma once

#include <string_view>
#include <vector>

namespace quillarc::service {

// A seed file compiled into the program: its path below seed/ and its text.
struct SeedFile {
  std::string_view path;
  std::string_view text;
};

const std::vector<SeedFile>& seedFiles();

}  // namespace quillarc::service
