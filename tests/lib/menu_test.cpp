/*
 * Tests the toolkit-independent part of menus: reading accelerator texts and the state kept by a
 * MenuItem. A table of texts runs through both parse_accelerator and read_accelerator, which must
 * agree on the result, while the second also gives a reason for a refusal. The item tests then
 * show how such a refusal surfaces through set_accelerator and at creation, and which calls reach
 * an observer.
 */
#include "shell/core/menu.h"

#include <gtest/gtest.h>

namespace {

using shell::Accelerator;
using shell::MenuItem;

// An accepted text leaves error empty. Searching for an empty string succeeds in whatever reason
// is given, so for those cases the check that no reason exists does the work.
struct AcceleratorCase {
  std::string_view text;
  std::optional<Accelerator> expected;
  const char* error = "";  // part of the reason a refused text is given
};

Accelerator acc(std::string key, bool primary, bool shift = false, bool alt = false) {
  Accelerator a;
  a.key = std::move(key);
  a.primary = primary;
  a.shift = shift;
  a.alt = alt;
  return a;
}

class ParseAccelerator : public testing::TestWithParam<AcceleratorCase> {};

TEST_P(ParseAccelerator, ReadsThePortableSyntaxAndSaysWhyATextIsRefused) {
  const AcceleratorCase& c = GetParam();
  EXPECT_EQ(shell::parse_accelerator(c.text), c.expected) << c.text;
  shell::AcceleratorReading reading = shell::read_accelerator(c.text);
  EXPECT_EQ(reading.accelerator, c.expected) << c.text;
  EXPECT_NE(reading.error.find(c.error), std::string::npos) << c.text << ": " << reading.error;
  // A reason is present exactly when no accelerator is: neither a silent refusal nor a result with
  // a complaint passes.
  EXPECT_EQ(reading.error.empty(), c.expected.has_value()) << c.text << ": " << reading.error;
}

// Views that end where a longer text goes on: nothing past the view is read.
constexpr std::string_view kBareModifierBeforeF1("CmdOrCtrl+F1", 10);
// Length 0 over "F1" must read as empty, and length 10 above covers just "CmdOrCtrl+". Code that
// took the pointer as a C string would find F1 in both and accept them.
constexpr std::string_view kEmptyBeforeF1("F1", 0);

// Names are matched without regard to case and come back in one spelling, so "cmdorctrl+shift+k"
// gives K and ArrowLeft gives Left. The last part must be a key and the parts before it modifiers,
// which is why "K+CmdOrCtrl" fails on K. Function keys run from F1 to F24, with F0 and F25 as the
// refused neighbours. F5 and Shift+Up may stand without Ctrl, Cmd or Alt, but S, Shift+D and Space
// may not, because typing needs them.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseAccelerator,
    testing::Values(AcceleratorCase{"CmdOrCtrl+Shift+S", acc("S", true, true)},
                    AcceleratorCase{"CmdOrCtrl+Alt+Shift+Up", acc("Up", true, true, true)},
                    AcceleratorCase{"cmdorctrl+shift+k", acc("K", true, true)},
                    AcceleratorCase{"CmdOrCtrl+4", acc("4", true)},
                    AcceleratorCase{"CmdOrCtrl+ArrowLeft", acc("Left", true)},
                    AcceleratorCase{"CmdOrCtrl+Comma", acc("Comma", true)},
                    AcceleratorCase{"Shift+F12", acc("F12", false, true)},
                    AcceleratorCase{"F5", acc("F5", false)},
                    AcceleratorCase{"", std::nullopt, "it is empty"},
                    AcceleratorCase{kEmptyBeforeF1, std::nullopt, "it is empty"},
                    AcceleratorCase{"CmdOrCtrl+", std::nullopt, "no key follows the last \"+\""},
                    AcceleratorCase{kBareModifierBeforeF1, std::nullopt, "no key follows the last \"+\""},
                    AcceleratorCase{"+", std::nullopt, "an empty name stands before a \"+\""},
                    AcceleratorCase{"+K", std::nullopt, "an empty name stands before a \"+\""},
                    AcceleratorCase{"CmdOrCtrl++K", std::nullopt, "an empty name stands before a \"+\""},
                    AcceleratorCase{"CmdOrCtrl+Shift", std::nullopt, "`Shift` is no key"},
                    AcceleratorCase{"CmdOrCtrl+Bogus", std::nullopt, "`Bogus` is no key"},
                    AcceleratorCase{"CmdOrCtrl+!", std::nullopt, "`!` is no key"},
                    AcceleratorCase{"Hyper+K", std::nullopt, "`Hyper` is no modifier"},
                    AcceleratorCase{"K+CmdOrCtrl", std::nullopt, "`K` is no modifier"},
                    AcceleratorCase{"CmdOrCtrl+F25", std::nullopt, "`F25` is no key"},
                    AcceleratorCase{"CmdOrCtrl+F0", std::nullopt, "`F0` is no key"},
                    AcceleratorCase{"S", std::nullopt, "`S` without Ctrl, Cmd or Alt is a key that text fields take"},
                    AcceleratorCase{"Shift+D", std::nullopt, "`D` without Ctrl, Cmd or Alt is a key that text fields take"},
                    AcceleratorCase{"F", std::nullopt, "`F` without Ctrl, Cmd or Alt is a key that text fields take"},
                    AcceleratorCase{"Space", std::nullopt, "`Space` without Ctrl, Cmd or Alt is a key that text fields take"},
                    AcceleratorCase{"Shift+Up", acc("Up", false, true)},
                    AcceleratorCase{"Alt+H", acc("H", false, false, true)}));

TEST(MenuItem, RefusedAcceleratorKeepsTheItemsOwnAndIsNotObserved) {
  auto item = MenuItem::normal("file-export", "Export…", false, "CmdOrCtrl+E");
  std::vector<MenuItem::Change> changes;
  item->set_observer([&](const MenuItem&, MenuItem::Change c) { changes.push_back(c); });

  // The message quotes the whole text first and then the part that failed, so a user can tell
  // which accelerator was meant.
  EXPECT_EQ(item->set_accelerator("CmdOrCtrl+Nope"), "invalid accelerator `CmdOrCtrl+Nope`: `Nope` is no key");
  EXPECT_EQ(item->set_accelerator(""), "invalid accelerator ``: it is empty");
  EXPECT_EQ(item->set_accelerator("CmdOrCtrl+"), "invalid accelerator `CmdOrCtrl+`: no key follows the last \"+\"");
  EXPECT_EQ(item->accelerator(), "CmdOrCtrl+E");
  EXPECT_TRUE(changes.empty());

  // Passing nullopt removes the accelerator and is a valid change, unlike the empty string above,
  // which is refused.
  EXPECT_EQ(item->set_accelerator(std::nullopt), std::nullopt);
  EXPECT_EQ(item->accelerator(), std::nullopt);
  EXPECT_EQ(item->set_accelerator("CmdOrCtrl+Shift+E"), std::nullopt);
  EXPECT_EQ(item->accelerator(), "CmdOrCtrl+Shift+E");
  // Two entries for five calls: the removal and the new accelerator. The three refusals left no
  // trace.
  EXPECT_EQ(changes, (std::vector{MenuItem::Change::Accelerator, MenuItem::Change::Accelerator}));
}

TEST(MenuItem, ObserverHearsRealChangesOnly) {
  auto check = MenuItem::check("card-full-fanned", "Full · Fanned", true, false);
  auto normal = MenuItem::normal("file-save", "Save", false);
  std::vector<std::pair<std::string, MenuItem::Change>> heard;
  auto observer = [&](const MenuItem& item, MenuItem::Change c) { heard.emplace_back(item.id(), c); };
  check->set_observer(observer);
  normal->set_observer(observer);

  check->set_checked(true);
  check->set_checked(true);
  normal->set_checked(true);  // a normal item has no check mark
  normal->set_enabled(true);
  normal->set_enabled(true);

  EXPECT_TRUE(check->checked());
  EXPECT_FALSE(normal->checked());
  // Five setter calls leave two entries: repeating a value is no change, and neither is checking a
  // normal item.
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, MenuItem::Change>>{
                       {"card-full-fanned", MenuItem::Change::Checked}, {"file-save", MenuItem::Change::Enabled}}));
}

TEST(MenuItem, InvalidStoredAcceleratorGivesNoneAtCreation) {
  for (const char* text : {"CmdOrCtrl+Nope", "", "CmdOrCtrl+"}) {
    // Creation returns only the item and has no way to report a reason, so an unreadable text
    // simply leaves it without an accelerator.
    EXPECT_EQ(MenuItem::normal("file-export", "Export…", false, text)->accelerator(), std::nullopt) << text;
  }
}

}  // namespace
