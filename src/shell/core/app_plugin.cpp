/*
 * Answers the page's questions about the program from the configuration fixed at build time, with
 * one reply for each known command.
 */
#include "app_plugin.h"

namespace shell {
namespace {

class AppPlugin : public Plugin {
 public:
  std::string name() const override { return "app"; }

  bool handle(Invocation& inv) override {
    const AppConfig& config = inv.app.context().config;
    if (inv.command == "name") {
      inv.reply(Result::ok(config.product_name));
    } else if (inv.command == "version") {
      inv.reply(Result::ok(config.version));
    } else if (inv.command == "identifier") {
      inv.reply(Result::ok(config.identifier));
    } else if (inv.command == "vantry_version") {
      inv.reply(Result::ok(kShellVersion));
    } else if (inv.command == "bundle_type") {
      // Null is still an answer, so the command counts as handled.
      inv.reply(Result::ok(nullptr));
    } else {
      // No reply is sent here; false tells the caller that this plugin did not take the command.
      return false;
    }
    return true;
  }
};

}  // namespace

std::unique_ptr<Plugin> make_app_plugin() { return std::make_unique<AppPlugin>(); }

}  // namespace shell
