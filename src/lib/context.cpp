/*
 * Gathers the program's constants, permitted commands and embedded interface into the context the
 * shell starts from.
 */
#include "context.h"

#include "capability.h"
#include "embedded_assets.h"

namespace quillarc {

shell::Context build_context() {
  shell::Context context;
  context.config.product_name = kProductName;
  context.config.version = kVersion;
  context.config.identifier = kIdentifier;
  context.config.windows.push_back(shell::WindowConfig{
      .label = "main",
      .url = "index.html",
      .title = kProductName,
      .width = 1280,
      .height = 800,
      .min_width = 900,
      .min_height = 600,
      .create_at_start = true,
  });
  context.capability = main_window_capability();
  context.assets = embedded_asset_table();
  context.script_hashes = embedded_script_hashes();
  return context;
}

}  // namespace quillarc
