/*
 * Answers for the files the program was started with and passes later ones on as an event, without
 * adding them to the start list.
 */
#include "deep_link_plugin.h"

#include "event_plugin.h"

namespace shell {

bool DeepLinkPlugin::handle(Invocation& inv) {
  if (inv.command != "get_current") return false;
  // No files gives null, not an empty list.
  inv.reply(Result::ok(start_urls_.empty() ? Json() : Json(start_urls_)));
  return true;
}

bool DeepLinkPlugin::deliver(App& app, const std::vector<std::string>& urls) {
  if (urls.empty()) return false;
  EventPlugin* events = event_plugin(app);
  // Without an event plugin nothing is delivered, and the caller sees false.
  return events && events->emit(app, kNewUrlEvent, urls);
}

std::unique_ptr<DeepLinkPlugin> make_deep_link_plugin() { return std::make_unique<DeepLinkPlugin>(); }

DeepLinkPlugin* deep_link_plugin(App& app) {
  for (const auto& p : app.plugins()) {
    if (auto* deep_link = dynamic_cast<DeepLinkPlugin*>(p.get())) return deep_link;
  }
  return nullptr;
}

}  // namespace shell
