/*
 * Opens links and reveals files outside the web view on a page's request. The injected script
 * catches left clicks on links that ask for a new window, or are made with Ctrl or Shift, and
 * posts their absolute URL as an `open_url` call. `handle` checks the URL or path against its
 * scope before passing it to the platform's opener, and turns the opener's optional error into the
 * reply.
 */
#include "opener_plugin.h"

#include "args.h"
#include "platform.h"
#include "url_scope.h"

namespace shell {
namespace {

// Listens on the window in the bubbling phase, so that a click the page has
// handled itself (default prevented) is left alone.
constexpr const char* kLinkScript = R"JS((() => {
  const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.quillarc;
  if (!handler) return;
  const schemes = ["http:", "https:", "mailto:", "tel:"];
  window.addEventListener("click", (e) => {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    const link = e.target instanceof Element ? e.target.closest("a") : null;
    const href = link && link.getAttribute("href");
    if (!href) return;
    if (link.target !== "_blank" && !e.ctrlKey && !e.shiftKey) return;
    let url;
    try {
      url = new URL(href, document.baseURI);
    } catch {
      return;
    }
    if (!schemes.includes(url.protocol)) return;
    e.preventDefault();
    handler.postMessage({ cmd: "plugin:opener|open_url", args: { url: url.href } }).catch(() => {});
  });
})();)JS";

class OpenerPlugin : public Plugin {
 public:
  explicit OpenerPlugin(std::shared_ptr<FsScope> scope) : scope_(std::move(scope)) {}
  std::string name() const override { return "opener"; }
  std::vector<std::string> init_scripts() const override { return {kLinkScript}; }

  // False means the command is not one of this plugin's; a refused call still returns true.
  bool handle(Invocation& inv) override {
    if (inv.command != "open_url" && inv.command != "reveal_item_in_dir") return false;
    Opener* opener = facility<Opener>(inv.app);
    if (inv.command == "open_url") {
      auto url = arg<std::string>(inv, "url");
      if (!url) return true;
      // The script's own scheme list covers link clicks only, so the URL is checked here for every
      // call.
      if (!url_in_scope(*url)) {
        inv.reply(Result::error("forbidden url: " + *url));
        return true;
      }
      if (!opener) {
        inv.reply(Result::error("no opener on this platform"));
        return true;
      }
      answer(inv, opener->open_url(inv.window, *url));
    } else {
      auto path = arg<std::string>(inv, "path");
      if (!path) return true;
      if (path->empty() || path->front() != '/') {
        inv.reply(Result::error(invalid_args(inv.command, "path", "expected an absolute path")));
        return true;
      }
      // Checked for reading, so links are followed to the end and hidden names beneath a root are
      // refused.
      auto checked = scope_->check(*path);
      if (!checked.path) {
        inv.reply(Result::error(checked.error));
        return true;
      }
      if (!opener) {
        inv.reply(Result::error("no opener on this platform"));
        return true;
      }
      // Passes on the resolved path, so the item revealed is the one that was checked.
      answer(inv, opener->reveal_item(inv.window, checked.path->string()));
    }
    return true;
  }

 private:
  static void answer(Invocation& inv, const std::optional<std::string>& error) {
    inv.reply(error ? Result::error(*error) : Result::ok());
  }

  std::shared_ptr<FsScope> scope_;
};

}  // namespace

std::unique_ptr<Plugin> make_opener_plugin(std::shared_ptr<FsScope> scope) {
  return std::make_unique<OpenerPlugin>(std::move(scope));
}

}  // namespace shell
