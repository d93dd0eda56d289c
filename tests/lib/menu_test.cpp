#include "shell/core/menu.h"

#include <gtest/gtest.h>

namespace {

using shell::Accelerator;
using shell::MenuItem;

struct AcceleratorCase {
  const char* text;
  std::optional<Accelerator> expected;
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

TEST_P(ParseAccelerator, ReadsThePortableSyntax) {
  EXPECT_EQ(shell::parse_accelerator(GetParam().text), GetParam().expected) << GetParam().text;
}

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
                    AcceleratorCase{"", std::nullopt},
                    AcceleratorCase{"CmdOrCtrl+", std::nullopt},
                    AcceleratorCase{"CmdOrCtrl+Shift", std::nullopt},
                    AcceleratorCase{"CmdOrCtrl+Bogus", std::nullopt},
                    AcceleratorCase{"CmdOrCtrl+!", std::nullopt},
                    AcceleratorCase{"Hyper+K", std::nullopt},
                    AcceleratorCase{"K+CmdOrCtrl", std::nullopt},
                    AcceleratorCase{"CmdOrCtrl++K", std::nullopt},
                    AcceleratorCase{"CmdOrCtrl+F25", std::nullopt},
                    AcceleratorCase{"CmdOrCtrl+F0", std::nullopt}));

TEST(MenuItem, RefusedAcceleratorKeepsTheItemsOwnAndIsNotObserved) {
  auto item = MenuItem::normal("file-export", "Export…", false, "CmdOrCtrl+E");
  std::vector<MenuItem::Change> changes;
  item->set_observer([&](const MenuItem&, MenuItem::Change c) { changes.push_back(c); });

  EXPECT_NE(item->set_accelerator("CmdOrCtrl+Nope"), std::nullopt);
  EXPECT_EQ(item->accelerator(), "CmdOrCtrl+E");
  EXPECT_TRUE(changes.empty());

  EXPECT_EQ(item->set_accelerator(std::nullopt), std::nullopt);
  EXPECT_EQ(item->accelerator(), std::nullopt);
  EXPECT_EQ(item->set_accelerator("CmdOrCtrl+Shift+E"), std::nullopt);
  EXPECT_EQ(item->accelerator(), "CmdOrCtrl+Shift+E");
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
  EXPECT_EQ(heard, (std::vector<std::pair<std::string, MenuItem::Change>>{
                       {"card-full-fanned", MenuItem::Change::Checked}, {"file-save", MenuItem::Change::Enabled}}));
}

TEST(MenuItem, InvalidStoredAcceleratorGivesNoneAtCreation) {
  EXPECT_EQ(MenuItem::normal("file-export", "Export…", false, "CmdOrCtrl+Nope")->accelerator(), std::nullopt);
}

}  // namespace
