#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app.h"

namespace shell {

constexpr const char* kNewUrlEvent = "deep-link://new-url";

// The "deep-link" commands. No URL scheme is registered: the plugin carries
// the files the program is opened with, as file URLs: those it was started
// with (`get_current`) and those handed over while it runs, announced to the
// pages that listen as "deep-link://new-url".
class DeepLinkPlugin : public Plugin {
 public:
  std::string name() const override { return "deep-link"; }
  bool handle(Invocation& inv) override;

  void set_start_urls(std::vector<std::string> urls) { start_urls_ = std::move(urls); }
  // Files handed over while the program runs; answers whether a page took them.
  bool deliver(App& app, const std::vector<std::string>& urls);

 private:
  std::vector<std::string> start_urls_;
};

std::unique_ptr<DeepLinkPlugin> make_deep_link_plugin();

// The deep-link plugin of the application, if it has one.
DeepLinkPlugin* deep_link_plugin(App& app);

}  // namespace shell
