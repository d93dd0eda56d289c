/*
 * Exercises the joining of a long text that arrives in numbered parts. take_part hands out the
 * text to append to when the part is the one due, and part_read then closes that part and tells
 * whether the text is whole or was dropped. A part out of turn costs the whole text, not just
 * itself. Texts are kept per window and id.
 */
#include "shell/core/incoming_texts.h"

#include <gtest/gtest.h>

namespace {

using shell::IncomingTexts;

// Takes part `part` of `parts` and appends `body` as the reading thread does; answers what came of it.
IncomingTexts::PartRead send(IncomingTexts& texts, const std::string& window, const std::string& id, int part,
                             int parts, const std::string& body) {
  // A null answer means the part was refused; it is reported as dropped, with no whole text.
  auto text = texts.take_part(window, id, part, parts);
  if (!text) return {true, std::nullopt};
  *text += body;
  return texts.part_read(window, id, text);
}

// Parts count from 0, so part 2 of 3 is the last and only its answer carries the joined text.
// Asking for part 1 afterwards finds nothing begun under that id.
TEST(IncomingTexts, JoinsThePartsInOrderAndForgetsTheWholeText) {
  IncomingTexts texts;
  EXPECT_FALSE(send(texts, "main", "1", 0, 3, "The tide ").whole);
  EXPECT_FALSE(send(texts, "main", "1", 1, 3, "turned at ").whole);
  auto last = send(texts, "main", "1", 2, 3, "the harbour");
  EXPECT_FALSE(last.dropped);
  EXPECT_EQ(last.whole, "The tide turned at the harbour");
  EXPECT_EQ(texts.take_part("main", "1", 1, 3), nullptr) << "a whole text is forgotten";

  EXPECT_EQ(send(texts, "main", "2", 0, 1, "one part").whole, "one part");
}

TEST(IncomingTexts, KeepsTheTextsOfWindowsAndIdsApart) {
  IncomingTexts texts;
  send(texts, "main", "1", 0, 2, "main's ");
  send(texts, "dashboard", "1", 0, 2, "dashboard's ");
  send(texts, "main", "2", 0, 2, "other ");
  EXPECT_EQ(send(texts, "dashboard", "1", 1, 2, "text").whole, "dashboard's text");
  EXPECT_EQ(send(texts, "main", "1", 1, 2, "text").whole, "main's text");
  EXPECT_EQ(send(texts, "main", "2", 1, 2, "text").whole, "other text");
}

// Once part 0 of 3 is in, only part 1 of 3 is due. The second take_part asks for exactly that one,
// so its null answer can only come from the text being gone. Each case needs fresh texts for the
// same reason.
TEST(IncomingTexts, RefusesAPartNotDueAndDropsItsText) {
  struct Case {
    const char* what;
    int part;
    int parts;
  };
  for (const Case& c : {Case{"a part skipped", 2, 3}, Case{"a part sent again", 0, 3}, Case{"another count of parts", 1, 4},
                        Case{"a part past the last", 3, 3}, Case{"a negative part", -1, 3}}) {
    IncomingTexts texts;
    send(texts, "main", "1", 0, 3, "first ");
    EXPECT_EQ(texts.take_part("main", "1", c.part, c.parts), nullptr) << c.what;
    EXPECT_EQ(texts.take_part("main", "1", 1, 3), nullptr) << c.what << ": the text is dropped";
  }
  IncomingTexts texts;
  EXPECT_EQ(texts.take_part("main", "1", 1, 2), nullptr) << "a text starts with its first part";
  EXPECT_EQ(texts.take_part("main", "1", 0, 0), nullptr) << "a text has a part at least";
}

TEST(IncomingTexts, RefusesAPartWhileTheOneBeforeIsStillBeingRead) {
  IncomingTexts texts;
  auto first = texts.take_part("main", "1", 0, 2);
  // The text is written through below, so a null must end the test here.
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(texts.take_part("main", "1", 1, 2), nullptr);
  *first += "read meanwhile";
  EXPECT_TRUE(texts.part_read("main", "1", first).dropped) << "the text went with the refused part";
}

TEST(IncomingTexts, AWindowsPageGoingDropsItsTextsEvenWhileAPartIsRead) {
  IncomingTexts texts;
  send(texts, "main", "1", 0, 2, "left half sent");
  auto reading = texts.take_part("main", "2", 0, 2);
  send(texts, "dashboard", "1", 0, 2, "kept ");
  // Forgetting `main` must not pull the text away from a thread still appending to it: `reading`
  // stays usable, and only part_read reports the loss. The dashboard's text, with the same id, is
  // unaffected.
  texts.forget("main");

  EXPECT_EQ(texts.take_part("main", "1", 1, 2), nullptr);
  *reading += "still appended by its thread";
  EXPECT_TRUE(texts.part_read("main", "2", reading).dropped);
  EXPECT_EQ(send(texts, "dashboard", "1", 1, 2, "text").whole, "kept text");
  EXPECT_EQ(send(texts, "main", "1", 0, 1, "a new page's text").whole, "a new page's text") << "ids may start again";
}

}  // namespace
