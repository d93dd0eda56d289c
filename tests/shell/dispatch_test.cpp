/*
 * Sends commands through App::dispatch and checks the answer, from the capability check to the
 * handler's reply. Names of the form "plugin:name|command" go to a plugin, and other names to the
 * invoke handler. make_app sets up one of each, with a capability for the local page of main.
 * Handlers return whether they know the command, and the result itself travels through inv.reply.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "shell/core/args.h"

namespace {

// Returning false means the command is unknown here, which the caller sees as "not found".
// Returning true promises that a reply has been sent.
class EchoPlugin : public shell::Plugin {
 public:
  std::string name() const override { return "echo"; }
  bool handle(shell::Invocation& inv) override {
    if (inv.command != "say") return false;
    auto text = shell::arg<std::string>(inv, "text");
    // A missing or malformed argument has already been answered by shell::arg, so this returns
    // true without replying a second time.
    if (!text) return true;
    inv.reply(shell::Result::ok(*text));
    return true;
  }
};

std::unique_ptr<shell::App> make_app(FakeBackend& backend) {
  shell::Context context;
  context.config.product_name = "Quillarc";
  context.config.version = "1.7.5";
  context.capability.window = "main";
  // "echo|missing" is permitted although the plugin does not have it, so a call gets past the
  // capability and shows the "not found" answer. The app commands need no plugin registered here.
  context.capability.commands = {"echo|say", "echo|missing", "app|name", "app|version"};
  shell::Builder builder;
  builder.plugin(std::make_unique<EchoPlugin>());
  builder.invoke_handler([](shell::Invocation& inv) {
    if (inv.command != "ping") return false;
    inv.reply(shell::Result::ok("pong"));
    return true;
  });
  return builder.build(std::move(context), backend);
}

TEST(Dispatch, CommandsPassTheCapabilityOfTheCallingWindow) {
  FakeBackend backend;
  auto app = make_app(backend);
  FakeWindow main("main"), dashboard("dashboard");

  struct Case {
    FakeWindow* window;
    bool local;
    std::string command;
    shell::Json args;
    bool ok;
    std::string answer;
  };
  // The app's own commands, such as ping, are not in the capability list yet still need a local
  // page of main. A listed command that does not exist is "not found", while an unlisted one such
  // as app|identifier is "not allowed". A plugin name without a command part is "not found" as
  // well.
  const Case cases[] = {
      {&main, true, "plugin:echo|say", {{"text", "hi"}}, true, "hi"},
      {&main, true, "plugin:app|name", {}, true, "Quillarc"},
      {&main, true, "plugin:app|version", {}, true, "1.7.5"},
      {&dashboard, true, "plugin:echo|say", {{"text", "hi"}}, false, "echo.say not allowed on window \"dashboard\""},
      {&main, false, "plugin:echo|say", {{"text", "hi"}}, false, "echo.say not allowed on window \"main\""},
      {&main, true, "plugin:app|identifier", {}, false, "app.identifier not allowed on window \"main\""},
      {&main, true, "plugin:echo|missing", {}, false, "command plugin:echo|missing not found"},
      {&main, true, "plugin:echo", {}, false, "command plugin:echo not found"},
      {&main, true, "plugin:echo|say", {}, false, "invalid args `text` for command `say`: missing field `text`"},
      {&main, true, "ping", {}, true, "pong"},
      {&dashboard, true, "ping", {}, false, "ping not allowed on window \"dashboard\""},
      {&main, false, "ping", {}, false, "ping not allowed on window \"main\""},
      {&main, true, "pong", {}, false, "command pong not found"},
  };
  for (const auto& c : cases) {
    Answer a = call(*app, *c.window, c.local, c.command, c.args);
    ASSERT_TRUE(a.done) << c.command;
    EXPECT_EQ(a.ok, c.ok) << c.command;
    // The value is read as a string only on success, because get throws on JSON that is not a
    // string.
    EXPECT_EQ(a.ok ? a.value.get<std::string>() : a.error, c.answer) << c.command;
  }
}

TEST(Dispatch, MalformedArgumentsNameTheArgument) {
  FakeBackend backend;
  auto app = make_app(backend);
  FakeWindow main("main");
  // A number is not turned into text. The check covers the part of the message naming the argument
  // and command, and leaves the wording of the reason open.
  Answer a = call(*app, main, true, "plugin:echo|say", {{"text", 5}});
  EXPECT_FALSE(a.ok);
  EXPECT_NE(a.error.find("invalid args `text` for command `say`"), std::string::npos) << a.error;
}

}  // namespace
