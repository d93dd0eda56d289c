#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace shell {

// The long texts of command calls that arrive in parts, each part the body of
// a request of its own, so that a command sent behind a long text waits for
// one part at most instead of the whole text. Texts are kept by the window
// that sends them and their id within it. The parts of one text come one at a
// time and in order; any other part is refused and its text dropped.
//
// Used on the event loop only. A part's body is appended to the text by a
// reading thread, which alone touches the text from `take_part` until
// `part_read`; the event loop neither copies nor reads it meanwhile.
class IncomingTexts {
 public:
  // The text that part `part` (from 0) of the `parts` of text `id` is to be
  // appended to, or nothing when it is not the part due or the one before
  // it is still being read; then the text is dropped.
  std::shared_ptr<std::string> take_part(const std::string& window, const std::string& id, int part, int parts);

  struct PartRead {
    bool dropped = false;             // the text was dropped while its part was read
    std::optional<std::string> whole;  // the whole text, once its last part is in
  };
  // The part taken for `text` has been appended; a whole text is forgotten.
  PartRead part_read(const std::string& window, const std::string& id, const std::shared_ptr<std::string>& text);

  // Forgets one text, or every text of a window (its page has gone).
  void drop(const std::string& window, const std::string& id);
  void forget(const std::string& window);

 private:
  struct Text {
    std::shared_ptr<std::string> content;
    int parts = 0;
    int next = 0;  // the part due
    bool reading = false;
  };
  using Key = std::pair<std::string, std::string>;
  std::map<Key, Text> texts_;
};

}  // namespace shell
