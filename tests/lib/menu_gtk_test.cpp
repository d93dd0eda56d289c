/*
 * Checks the path from a shell menu to GTK at two levels. First, portable accelerator texts are
 * translated and the result is handed to GTK's own parser, so both the spelling and its meaning
 * are verified. Then a fixture registers a real GtkApplication, builds a shell app on a small
 * backend that forwards to the GTK binding, and installs a menu bar. Changes go in through the
 * menu items, the backend or activated actions, and the outcome is read back from GTK's action
 * group and accelerator table, the list of clicks and the quit counter.
 */
#include "shell/gtk/menu_gtk.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

// One translation: the portable text, the exact GTK spelling expected for it, and the key and
// modifiers GTK must read out of that spelling. The order of modifiers in the spelling counts:
// "CmdOrCtrl+Alt+Shift+Up" must give "<Control><Shift><Alt>Up", with Shift ahead of Alt.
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
  // Comparing strings alone would not show whether GTK knows the key name, so the produced text
  // goes through GTK's parser as well.
  ASSERT_TRUE(gtk_accelerator_parse(gtk->c_str(), &keyval, &modifiers)) << *gtk;
  EXPECT_EQ(keyval, GetParam().keyval);
  EXPECT_EQ(modifiers, GetParam().modifiers);
}

// The cases cover names that differ between the two syntaxes, such as Enter to Return, PageDown to
// Page_Down and Backquote to grave. Letters become lower case because GTK has separate key values
// for "s" and "S"; Shift is carried by the mask instead. CmdOrCtrl maps to Control here, while a
// plain Cmd maps to Super.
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

// Every key a recorded shortcut can end in binds: the shortcuts editor's
// list of named keys (web/planner/tools/shortcutKeyNames.json), letters,
// digits and F1 to F24.
TEST(GtkAccelerator, EveryKeyTheShortcutsEditorRecordsBinds) {
  // The list is found relative to this source file, so the test needs the source tree at the place
  // it was compiled from.
  auto path = std::filesystem::path(__FILE__).parent_path() / "../../web/planner/tools/shortcutKeyNames.json";
  std::ifstream in(path);
  ASSERT_TRUE(in) << path;
  auto names = nlohmann::json::parse(in).at("named").get<std::vector<std::string>>();
  for (char c = 'A'; c <= 'Z'; ++c) names.emplace_back(1, c);
  for (char c = '0'; c <= '9'; ++c) names.emplace_back(1, c);
  for (int n = 1; n <= 24; ++n) names.push_back("F" + std::to_string(n));
  for (const auto& name : names) {
    // The prefix holds Ctrl because the parser refuses a bare letter or digit, even with Shift;
    // with it, each name is judged as a key alone.
    auto parsed = shell::parse_accelerator("CmdOrCtrl+Shift+" + name);
    ASSERT_TRUE(parsed) << name;
    auto gtk = shell::gtk::gtk_accelerator(*parsed);
    ASSERT_TRUE(gtk) << name;
    guint keyval = 0;
    GdkModifierType modifiers{};
    EXPECT_TRUE(gtk_accelerator_parse(gtk->c_str(), &keyval, &modifiers)) << name << " as " << *gtk;
    // keyval starts at 0, so a value other than 0 shows that GTK recognised a key and not just the
    // modifiers.
    EXPECT_NE(keyval, 0u) << name;
  }
}

}  // namespace

namespace {

// A registered application (which needs a display) whose menu goes straight
// to the GTK binding.
class GtkMenuBinding : public testing::Test {
 protected:
  // Stands in for the desktop backend with no main loop: run calls on_ready at once and returns.
  // create_window aborts because these tests open no window. gtk_app is a plain pointer that the
  // fixture owns and must set before a menu is installed.
  struct Backend : shell::Backend {
    GtkApplication* gtk_app = nullptr;
    int run(shell::App&, std::function<void()> on_ready) override {
      on_ready();
      return 0;
    }
    shell::Window& create_window(shell::App&, const shell::WindowConfig&) override { std::abort(); }
    void set_menu(shell::App& app, std::shared_ptr<shell::Menu> bar) override {
      shell::gtk::install_menu_bar(gtk_app, app, std::move(bar));
    }
    void hold_menu_keys(bool held) override { shell::gtk::hold_accelerators(gtk_app, held); }
    void quit() override { ++quits; }
    int quits = 0;
  };

  void SetUp() override {
    // An application registers once; each test gets its own.
    static int count = 0;
    std::string id = "app.quillarc.menutest" + std::to_string(++count);
    // The counter gives ids ending in menutest1, menutest2 and so on within this process.
    // NON_UNIQUE keeps the application from claiming its id on the session bus, so parallel runs
    // do not hand over to each other.
    gtk_app = gtk_application_new(id.c_str(), G_APPLICATION_NON_UNIQUE);
    ASSERT_TRUE(g_application_register(G_APPLICATION(gtk_app), nullptr, nullptr));
    backend.gtk_app = gtk_app;
    app = shell::Builder().build(shell::Context{}, backend);
  }
  void TearDown() override {
    // The app goes first, since its backend still points to gtk_app. If registration failed in
    // SetUp, app is null and the reset does nothing.
    app.reset();
    g_object_unref(gtk_app);
  }

  // Installs a small bar; the test keeps only the items it names.
  void install() {
    // Save starts disabled and the card item enabled but unchecked, so the tests can watch each of
    // them change.
    save = shell::MenuItem::normal("file-save", "Save", false, "CmdOrCtrl+S");
    card = shell::MenuItem::check("card-mini-stacked", "Mini · Stacked", true, false);
    auto file = shell::Menu::create("File", {save, shell::separator(), shell::MenuItem::normal("file-new", "New Project", true, "CmdOrCtrl+N")});
    auto view = shell::Menu::create("View", {card, shell::separator(), shell::standard(shell::StandardItem::Kind::Fullscreen)});
    auto app_menu = shell::Menu::create("Quillarc", {shell::standard(shell::StandardItem::Kind::Services),
                                                     shell::standard(shell::StandardItem::Kind::Quit, "Quit Quillarc")});
    // The outer menu has an empty title and serves as the bar itself; its three submenus are the
    // top-level entries that are counted later.
    app->set_menu(shell::Menu::create("", {app_menu, file, view}),
                  [this](shell::App&, const std::string& id) { clicks.push_back(id); });
  }

  // Expects the prefixed action name, such as "app.file-save", whereas the helpers below ask the
  // action group itself and take the bare "file-save". GTK returns a null-terminated array that
  // the caller frees; with no accelerators it is empty, which gives an empty vector.
  std::vector<std::string> accels(const char* action) {
    std::vector<std::string> out;
    char** list = gtk_application_get_accels_for_action(gtk_app, action);
    for (char** a = list; *a; ++a) out.emplace_back(*a);
    g_strfreev(list);
    return out;
  }
  bool enabled(const char* name) { return g_action_group_get_action_enabled(G_ACTION_GROUP(gtk_app), name); }
  bool checked(const char* name) {
    // An action without state, or a missing one, yields null and counts as unchecked. The returned
    // variant is a reference that the caller must release.
    GVariant* state = g_action_group_get_action_state(G_ACTION_GROUP(gtk_app), name);
    bool value = state && g_variant_get_boolean(state);
    if (state) g_variant_unref(state);
    return value;
  }
  void activate(const char* name) { g_action_group_activate_action(G_ACTION_GROUP(gtk_app), name, nullptr); }

  GtkApplication* gtk_app = nullptr;
  Backend backend;
  std::unique_ptr<shell::App> app;
  std::shared_ptr<shell::MenuItem> save, card;
  std::vector<std::string> clicks;
};

TEST_F(GtkMenuBinding, OneActionPerItemAndStandardItemsWithoutEquivalentLeftOut) {
  install();
  for (const char* name : {"file-save", "file-new", "card-mini-stacked", "std.quit", "std.fullscreen"}) {
    EXPECT_TRUE(g_action_group_has_action(G_ACTION_GROUP(gtk_app), name)) << name;
  }
  // Services has no GTK counterpart, so no action may be left behind for it.
  EXPECT_FALSE(g_action_group_has_action(G_ACTION_GROUP(gtk_app), "std.services"));
  EXPECT_FALSE(enabled("file-save"));
  EXPECT_EQ(accels("app.file-save"), std::vector<std::string>{"<Control>s"});
  // The Quit item was created without naming an accelerator; Ctrl+Q comes with the standard item.
  EXPECT_EQ(accels("app.std.quit"), std::vector<std::string>{"<Control>q"});
  GMenuModel* bar = gtk_application_get_menubar(gtk_app);
  ASSERT_TRUE(bar);
  EXPECT_EQ(g_menu_model_get_n_items(bar), 3);
}

TEST_F(GtkMenuBinding, ChangesOfTheModelReachTheActions) {
  install();
  save->set_enabled(true);
  EXPECT_TRUE(enabled("file-save"));
  card->set_checked(true);
  EXPECT_TRUE(checked("card-mini-stacked"));
  // set_accelerator returns an error text, so nullopt means success. GTK lists the modifiers in
  // its own order when asked, hence Shift before Control here, unlike the string that
  // gtk_accelerator builds.
  EXPECT_EQ(save->set_accelerator("CmdOrCtrl+Alt+Shift+Up"), std::nullopt);
  EXPECT_EQ(accels("app.file-save"), std::vector<std::string>{"<Shift><Control><Alt>Up"});
  // A refused text returns a reason and must leave the binding in GTK as it was.
  EXPECT_NE(save->set_accelerator("CmdOrCtrl+Nonsense"), std::nullopt);
  EXPECT_EQ(accels("app.file-save"), std::vector<std::string>{"<Shift><Control><Alt>Up"});
  EXPECT_EQ(save->set_accelerator(std::nullopt), std::nullopt);
  EXPECT_TRUE(accels("app.file-save").empty());
}

TEST_F(GtkMenuBinding, HeldKeysLeaveEveryActionWithoutAcceleratorsUntilReleased) {
  install();
  backend.hold_menu_keys(true);
  backend.hold_menu_keys(true);  // a second hold keeps what the first took
  for (const char* action : {"app.file-save", "app.file-new", "app.std.quit"}) EXPECT_TRUE(accels(action).empty()) << action;
  // A change while held takes effect on release, and is not undone by it.
  EXPECT_EQ(save->set_accelerator("CmdOrCtrl+Shift+1"), std::nullopt);
  // The model has accepted the new accelerator, but GTK must not see it while the keys are held.
  EXPECT_TRUE(accels("app.file-save").empty());

  backend.hold_menu_keys(false);
  // Shift+1 types "!", which is what GTK matches the key press by.
  EXPECT_EQ(accels("app.file-save"), (std::vector<std::string>{"<Shift><Control>1", "<Shift><Control>exclam"}));
  EXPECT_EQ(accels("app.file-new"), std::vector<std::string>{"<Control>n"});
  EXPECT_EQ(accels("app.std.quit"), std::vector<std::string>{"<Control>q"});
  // Releasing when nothing is held must leave the restored accelerators alone.
  backend.hold_menu_keys(false);
  EXPECT_EQ(accels("app.file-new"), std::vector<std::string>{"<Control>n"});
}

TEST_F(GtkMenuBinding, ActivationSendsTheIdAndTogglesCheckItems) {
  install();
  save.reset();  // the bar alone keeps the items alive
  activate("file-new");
  activate("file-save");  // disabled: nothing
  activate("card-mini-stacked");
  // The disabled Save is missing, and the other two ids arrive in the order of activation.
  EXPECT_EQ(clicks, (std::vector<std::string>{"file-new", "card-mini-stacked"}));
  EXPECT_TRUE(card->checked());
  EXPECT_TRUE(checked("card-mini-stacked"));
  // Quit goes to the backend's quit instead of the click callback.
  activate("std.quit");
  EXPECT_EQ(backend.quits, 1);
  EXPECT_EQ(clicks.size(), 2u);  // standard items send no menu events
}

}  // namespace
