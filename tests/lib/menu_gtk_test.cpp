#include "shell/gtk/menu_gtk.h"

#include <gtest/gtest.h>

namespace {

struct GtkCase {
  const char* text;
  const char* gtk;
  guint keyval;
  GdkModifierType modifiers;
};

class GtkAccelerator : public testing::TestWithParam<GtkCase> {};

TEST_P(GtkAccelerator, TranslatesToTextGtkParsesToTheSameKeys) {
  auto parsed = shell::parse_accelerator(GetParam().text);
  ASSERT_TRUE(parsed);
  auto gtk = shell::gtk::gtk_accelerator(*parsed);
  ASSERT_TRUE(gtk);
  EXPECT_EQ(*gtk, GetParam().gtk);
  guint keyval = 0;
  GdkModifierType modifiers{};
  ASSERT_TRUE(gtk_accelerator_parse(gtk->c_str(), &keyval, &modifiers)) << *gtk;
  EXPECT_EQ(keyval, GetParam().keyval);
  EXPECT_EQ(modifiers, GetParam().modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GtkAccelerator,
    testing::Values(
        GtkCase{"CmdOrCtrl+Shift+S", "<Control><Shift>s", GDK_KEY_s, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)},
        GtkCase{"CmdOrCtrl+Alt+Shift+Up", "<Control><Shift><Alt>Up", GDK_KEY_Up,
                GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK | GDK_ALT_MASK)},
        GtkCase{"CmdOrCtrl+Alt+Left", "<Control><Alt>Left", GDK_KEY_Left,
                GdkModifierType(GDK_CONTROL_MASK | GDK_ALT_MASK)},
        GtkCase{"CmdOrCtrl+1", "<Control>1", GDK_KEY_1, GDK_CONTROL_MASK},
        GtkCase{"CmdOrCtrl+Comma", "<Control>comma", GDK_KEY_comma, GDK_CONTROL_MASK},
        GtkCase{"Ctrl+Shift+BracketLeft", "<Control><Shift>bracketleft", GDK_KEY_bracketleft,
                GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)},
        GtkCase{"CmdOrCtrl+Enter", "<Control>Return", GDK_KEY_Return, GDK_CONTROL_MASK},
        GtkCase{"Cmd+PageDown", "<Super>Page_Down", GDK_KEY_Page_Down, GDK_SUPER_MASK},
        GtkCase{"Shift+F12", "<Shift>F12", GDK_KEY_F12, GDK_SHIFT_MASK},
        GtkCase{"CmdOrCtrl+Backquote", "<Control>grave", GDK_KEY_grave, GDK_CONTROL_MASK}));

}  // namespace
