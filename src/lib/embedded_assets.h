#pragma once

#include <string>
#include <vector>

#include "shell/core/asset_table.h"

namespace quillarc {

// The built interface compiled into the program (generated at build time).
shell::AssetTable embedded_asset_table();
std::vector<std::string> embedded_script_hashes();

}  // namespace quillarc
