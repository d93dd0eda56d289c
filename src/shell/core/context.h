#pragma once

#include <string>
#include <vector>

#include "asset_table.h"
#include "capability.h"

namespace shell {

struct WindowConfig {
  std::string label;
  std::string url;  // a path inside the application, served from the asset table
  std::string title;
  int width = 800;
  int height = 600;
  int min_width = 0;
  int min_height = 0;
  bool create_at_start = true;
};

struct AppConfig {
  std::string product_name;
  std::string version;
  std::string identifier;  // names the configuration and local data directories
  std::vector<WindowConfig> windows;
};

// Everything the shell needs that is fixed when the program is built.
struct Context {
  AppConfig config;
  Capability capability;
  AssetTable assets;
  std::vector<std::string> script_hashes;
};

}  // namespace shell
