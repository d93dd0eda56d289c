#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "app.h"

namespace shell {

constexpr const char* kCloseRequestedEvent = "window://close-requested";

// Script that hands an event to the page's listeners (`window.__quillarcEmit`);
// a page that has none ignores it.
std::string emit_script(const std::string& event, const Json& payload);

// The "event" commands: a page says which shell events it listens for, and
// the shell delivers those events to that window only.
class EventPlugin : public Plugin {
 public:
  std::string name() const override { return "event"; }
  bool handle(Invocation& inv) override;

  bool listens(const std::string& label, const std::string& event) const;
  // A new document in the window listens for nothing until it asks.
  void forget(const std::string& label);
  // Delivers the event to every window whose page listens for it; answers
  // whether any did.
  bool emit(App& app, const std::string& event, const Json& payload);

 private:
  std::map<std::string, std::set<std::string>> listening_;  // by window label
};

// The event plugin of the application, if it has one.
EventPlugin* event_plugin(App& app);

// The close request of a window: when its page listens for it, the page gets
// the event and the window stays open (answers true); otherwise the window
// may close.
bool divert_close_request(App& app, Window& window);

}  // namespace shell
