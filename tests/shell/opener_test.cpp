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
  EXPECT_EQ(app.call("plugin:opener|reveal_item_in_dir", {{"path", "Novel.qlrc"}}).error,
            "invalid args `path` for command `reveal_item_in_dir`: expected an absolute path");
  EXPECT_TRUE(app.call("plugin:opener|reveal_item_in_dir", {{"path", "/tmp/Novel.qlrc"}}).ok);
  EXPECT_EQ(app.backend.handed,
            (std::vector<std::string>{"https://example.com", "mailto:editor@example.com", "reveal /tmp/Novel.qlrc"}));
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

  std::string policy = shell::content_security_policy({"http://127.0.0.1:8787/", "https://x.test; script-src *"});
  EXPECT_NE(policy.find("connect-src 'self' http://127.0.0.1:8787;"), std::string::npos) << policy;
  EXPECT_NE(policy.find("script-src 'self';"), std::string::npos) << policy;
  EXPECT_NE(policy.find("img-src 'self' data: blob: https:;"), std::string::npos) << policy;
  EXPECT_EQ(policy.find("unsafe-eval"), std::string::npos) << policy;
}

}  // namespace
