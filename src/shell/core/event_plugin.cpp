/*
 * Keeps a table from window label to the event names its page asked for, and sends an event by
 * running a script in the window. Pages change the table through `handle`; `emit`, `emit_to` and
 * `divert_close_request` consult it before they run anything, so a page must listen first.
 * `forget` drops a label's whole entry.
 */
#include "event_plugin.h"

#include "args.h"

namespace shell {

std::string emit_script(const std::string& event, const Json& payload) {
  return "window.__quillarcEmit && window.__quillarcEmit(" + json_text(event) + "," + json_text(payload) + ");";
}

bool EventPlugin::handle(Invocation& inv) {
  if (inv.command == "listen" || inv.command == "unlisten") {
    auto event = arg<std::string>(inv, "event");
    if (!event) return true;
    // Creates an empty set for a new label, even on `unlisten`; lookups treat it like no entry.
    auto& events = listening_[inv.window.label()];
    if (inv.command == "listen") events.insert(*event);
    else events.erase(*event);
    inv.reply(Result::ok());
  } else if (inv.command == "emit") {
    auto event = arg<std::string>(inv, "event");
    if (!event) return true;
    emit(inv.app, *event, inv.args.value("payload", Json()));
    inv.reply(Result::ok());
  } else if (inv.command == "emit_to") {
    auto target = arg<std::string>(inv, "target");
    if (!target) return true;
    auto event = arg<std::string>(inv, "event");
    if (!event) return true;
    // An unknown window or one not listening is skipped, yet the command still answers ok.
    if (Window* w = inv.app.window(*target); w && listens(*target, *event)) {
      w->eval(emit_script(*event, inv.args.value("payload", Json())));
    }
    inv.reply(Result::ok());
  } else {
    return false;
  }
  return true;
}

bool EventPlugin::listens(const std::string& label, const std::string& event) const {
  auto it = listening_.find(label);
  return it != listening_.end() && it->second.count(event) != 0;
}

void EventPlugin::forget(const std::string& label) { listening_.erase(label); }

bool EventPlugin::emit(App& app, const std::string& event, const Json& payload) {
  bool delivered = false;
  for (const auto& [label, events] : listening_) {
    Window* w = app.window(label);
    // The table can hold a label whose window `app.window` no longer finds.
    if (!w || events.count(event) == 0) continue;
    w->eval(emit_script(event, payload));
    delivered = true;
  }
  return delivered;
}

EventPlugin* event_plugin(App& app) {
  for (const auto& p : app.plugins()) {
    if (auto* events = dynamic_cast<EventPlugin*>(p.get())) return events;
  }
  return nullptr;
}

bool divert_close_request(App& app, Window& window) {
  EventPlugin* events = event_plugin(app);
  if (!events || !events->listens(window.label(), kCloseRequestedEvent)) return false;
  // `nullptr` becomes a JSON null payload.
  window.eval(emit_script(kCloseRequestedEvent, nullptr));
  return true;
}

}  // namespace shell
