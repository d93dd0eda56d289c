/*
 * Exercises what may leave the application: addresses and items handed to the desktop, and the
 * origins a page may connect to. The opener tests call the commands on a PluginApp and then
 * compare `backend.handed`, which records in order what got through, so a refused call that still
 * reached the desktop would show there. The policy test works on plain strings.
 */
#include <gtest/gtest.h>

#include "plugin_fakes.h"
#include "shell/core/content_policy.h"
#include "shell/core/url_scope.h"

namespace {

TEST(UrlScope, LetsTheOpenerHaveWebMailAndPhoneAddressesOnly) {
  struct Case {
    const char* url;
    bool in_scope;
  };
  const Case cases[] = {
      {"https://example.com/help", true},
      {"HTTP://example.com", true},
      {"mailto:editor@example.com", true},
      {"tel:+441234567", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"quillarc://localhost/planner", false},
      {"https:/example.com", false},
      {"https://", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n", false},
      {"/planner", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::url_in_scope(c.url), c.in_scope) << c.url;
}

TEST(Opener, HandsOnlyAddressesInScopeToTheDesktop) {
  ScratchDir home;
  PluginApp app(home.path);
  EXPECT_TRUE(app.call("plugin:opener|open_url", {{"url", "https://example.com"}}).ok);
  EXPECT_TRUE(app.call("plugin:opener|open_url", {{"url", "mailto:editor@example.com"}}).ok);
  EXPECT_EQ(app.call("plugin:opener|open_url", {{"url", "file:///etc/passwd"}}).error,
            "forbidden url: file:///etc/passwd");
  EXPECT_EQ(app.backend.handed, (std::vector<std::string>{"https://example.com", "mailto:editor@example.com"}));
}

// The file manager shows the item's folder, so an item outside the file
// scope would show what the page may not reach.
TEST(Opener, RevealsOnlyItemsInsideTheFileScope) {
  ScratchDir scratch;
  const std::filesystem::path home = scratch.path / "home";
  const std::filesystem::path outside = scratch.path / "elsewhere";
  std::filesystem::create_directories(home / "Documents");
  std::filesystem::create_directories(outside);
  std::filesystem::create_symlink(outside, home / "way-out");
  std::filesystem::create_symlink(home / "Documents", home / "docs");
  // The app's home is a subfolder of the scratch folder, which leaves room for a neighbour that is
  // really outside the scope.
  PluginApp app(home);
  const std::string novel = (home / "Documents/Novel.qlrc").string();
  struct Case {
    std::string path;
    std::string error;  // empty: revealed
  };
  // The novel is never created, so revealing does not depend on the item existing. A relative path
  // fails as a bad argument, with a different message from a scope refusal.
  const Case cases[] = {
      {novel, ""},
      {(home / "docs/Novel.qlrc").string(), ""},
      {"/etc/shadow", "forbidden path: /etc/shadow"},
      {(home / "way-out/secret.txt").string(), "forbidden path: " + (home / "way-out/secret.txt").string()},
      {(home / "../elsewhere").string(), "forbidden path: " + (home / "../elsewhere").string()},
      {(home / ".ssh/id_ed25519").string(), "forbidden path: " + (home / ".ssh/id_ed25519").string()},
      {"Novel.qlrc", "invalid args `path` for command `reveal_item_in_dir`: expected an absolute path"},
  };
  for (const auto& c : cases) {
    Answer a = app.call("plugin:opener|reveal_item_in_dir", {{"path", c.path}});
    EXPECT_EQ(a.ok, c.error.empty()) << c.path;
    EXPECT_EQ(a.error, c.error) << c.path;
  }
  // Two of the cases succeed, one directly and one through `docs`, and both hand over the same
  // resolved path.
  EXPECT_EQ(app.backend.handed, (std::vector<std::string>{"reveal " + novel, "reveal " + novel}))
      << "the item is revealed where its links lead";
}

TEST(ContentPolicy, ConnectsOnlyToTheApplicationAndTheServiceOrigin) {
  struct Case {
    const char* url;
    const char* origin;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8787", "http://127.0.0.1:8787"},
      {"https://api.example.com/v1/", "https://api.example.com"},
      {"https://user:pw@example.com", ""},
      {"https://example.com; script-src *", ""},
      {"ftp://example.com", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(shell::origin_of(c.url), c.origin) << c.url;

  // The second address has no usable origin and must leave no trace. The searches below include
  // the closing semicolon, so an extra source at the end of a directive would make them fail.
  std::string policy = shell::content_security_policy({"http://127.0.0.1:8787/", "https://x.test; script-src *"});
  EXPECT_NE(policy.find("connect-src 'self' http://127.0.0.1:8787;"), std::string::npos) << policy;
  EXPECT_NE(policy.find("script-src 'self';"), std::string::npos) << policy;
  // The service's placeholder photos are shown from its origin, even over plain http.
  EXPECT_NE(policy.find("img-src 'self' http://127.0.0.1:8787 data: blob: https:;"), std::string::npos) << policy;
  EXPECT_EQ(policy.find("unsafe-eval"), std::string::npos) << policy;
}

}  // namespace
