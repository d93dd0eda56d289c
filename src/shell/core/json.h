#pragma once

#include <nlohmann/json.hpp>

namespace shell {
// Ordered, so that records keep their fields in the order they were written.
using Json = nlohmann::ordered_json;
}
