/*
 * Gathers long texts part by part in a map ordered by window, then id. `take_part` hands out the
 * shared string to append to and marks the entry as being read; `part_read` then clears the mark
 * and moves the text out after the last part.
 */
#include "incoming_texts.h"

namespace shell {

std::shared_ptr<std::string> IncomingTexts::take_part(const std::string& window, const std::string& id, int part,
                                                      int parts) {
  Key key{window, id};
  auto found = texts_.find(key);
  // A repeated part 0 is refused too, and drops the text already begun.
  bool due = part == 0 ? found == texts_.end() && parts > 0
                       : found != texts_.end() && !found->second.reading && found->second.next == part &&
                             found->second.parts == parts;
  if (!due) {
    if (found != texts_.end()) texts_.erase(found);
    return nullptr;
  }
  if (part == 0) found = texts_.emplace(key, Text{std::make_shared<std::string>(), parts}).first;
  found->second.reading = true;
  return found->second.content;
}

IncomingTexts::PartRead IncomingTexts::part_read(const std::string& window, const std::string& id,
                                                 const std::shared_ptr<std::string>& text) {
  auto found = texts_.find({window, id});
  // The pointer tells this text from a newer one begun under the same id after a drop.
  if (found == texts_.end() || found->second.content != text || !found->second.reading) return {true, std::nullopt};
  Text& entry = found->second;
  entry.reading = false;
  if (++entry.next < entry.parts) return {};
  std::string whole = std::move(*entry.content);
  texts_.erase(found);
  return {false, std::move(whole)};
}

void IncomingTexts::drop(const std::string& window, const std::string& id) { texts_.erase({window, id}); }

void IncomingTexts::forget(const std::string& window) {
  // The empty id sorts first, so the walk starts at the window's first text.
  for (auto it = texts_.lower_bound({window, std::string()}); it != texts_.end() && it->first.first == window;) {
    it = texts_.erase(it);
  }
}

}  // namespace shell
