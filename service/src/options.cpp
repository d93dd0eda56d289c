/*
 * Turns the command line into an Options value or an error text, which main prints with the usage
 * before it exits with 2. The arguments are walked once from left to right, and each value is
 * checked before it is stored, so the first mistake ends the parse and drops what was gathered.
 * Data directory, version and origins are filled in after the loop if still empty. The checks look
 * only at the text of a value: no directory is created and no address is contacted here.
 */
#include "options.h"

#include <charconv>
#include <cstdlib>
#include <regex>

#include "http_util.h"

namespace quillarc::service {

// The defaults in this text are plain words and must be kept in step with options.h, the end of
// parseOptions and main. The extern declaration in options.h gives this const external linkage,
// which main.cpp needs to link against it.
const char* const kUsage =
    "usage: quillarc-service [--host 127.0.0.1] [--port N] [--data-dir DIR] [--allow-origin ORIGIN]...\n"
    "                        [--link-base URL] [--latest-version VERSION] [--download-url URL]\n"
    "                        [--sign-in-workers N] [--sign-in-queue N] [--outbox | --follow-outbox]\n"
    "  --host            loopback address to listen on: 127.0.0.1 (default) or ::1\n"
    "  --port            port to listen on (default 8787; 0 picks a free one)\n"
    "  --data-dir        where the database lives (default $XDG_DATA_HOME/quillarc-service)\n"
    "  --allow-origin    an origin whose pages may call the service (repeatable; default\n"
    "                    quillarc://localhost and http://localhost:5173)\n"
    "  --link-base       where the mailed links point (default: the address the service listens on,\n"
    "                    whose own pages answer them)\n"
    "  --latest-version  the newest version /api/version names (default: this build's own)\n"
    "  --download-url    the address /api/version gives for it (default https://quillarc.app/download)\n"
    "  --sign-in-workers password checks run at once (default: one per core, at least 2)\n"
    "  --sign-in-queue   sign-ins that may wait for a turn beyond those; more are answered 429\n"
    "                    (default: four per worker)\n"
    "  --outbox          print the mail the service has sent and exit\n"
    "  --follow-outbox   print each mail the service sends from now on, as it is sent, until stopped\n";

// An empty variable counts as unset. With neither XDG_DATA_HOME nor HOME, the path is relative,
// ./.local/share/quillarc-service, and so depends on the working directory.
std::filesystem::path defaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::filesystem::path(xdg) / "quillarc-service";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "quillarc-service";
}

// A repeated option overwrites its earlier value, except --allow-origin, which adds to a list.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    const auto& arg = args[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option; call
    // it once per option. Whatever follows is taken, even another option: "--host --port" makes
    // "--port" the host, which the host check then refuses.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = arg + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (arg == "--outbox") {
      options.printOutbox = true;
    } else if (arg == "--follow-outbox") {
      options.followOutbox = true;
    } else if (arg == "--host") {
      auto host = value();
      if (!host) return std::nullopt;
      if (*host != "127.0.0.1" && *host != "::1") {
        error = "--host must be a loopback address (127.0.0.1 or ::1), not " + *host;
        return std::nullopt;
      }
      options.host = *host;
    } else if (arg == "--port") {
      auto text = value();
      if (!text) return std::nullopt;
      int port = -1;
      auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), port);
      // from_chars stops at the first character it cannot use, so "80x" yields 80 with end at the
      // x; comparing end with the end of the text refuses it. "-1" parses but fails the range.
      if (ec != std::errc() || end != text->data() + text->size() || port < 0 || port > 65535) {
        error = "--port must be a number from 0 to 65535";
        return std::nullopt;
      }
      options.port = port;
    } else if (arg == "--sign-in-workers" || arg == "--sign-in-queue") {
      auto text = value();
      if (!text) return std::nullopt;
      int count = -1;
      auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), count);
      bool workers = arg == "--sign-in-workers";
      // The lower bounds differ because of the defaults: 0 workers means "not given", while a
      // queue of 0 is a real choice, no waiting at all, and -1 stands for "not given".
      if (ec != std::errc() || end != text->data() + text->size() || count < (workers ? 1 : 0) || count > 256) {
        error = arg + (workers ? " must be a number from 1 to 256" : " must be a number from 0 to 256");
        return std::nullopt;
      }
      (workers ? options.signInWorkers : options.signInQueue) = count;
    } else if (arg == "--data-dir") {
      auto dir = value();
      if (!dir) return std::nullopt;
      // An empty path would look like a missing option after the loop and silently become the
      // default directory.
      if (dir->empty()) {
        error = "--data-dir must not be empty";
        return std::nullopt;
      }
      options.dataDir = *dir;
    } else if (arg == "--allow-origin") {
      auto origin = value();
      if (!origin) return std::nullopt;
      if (origin->empty() || *origin == "*" || origin->back() == '/' || origin->find("://") == std::string::npos) {
        error = "--allow-origin takes an exact origin such as quillarc://localhost";
        return std::nullopt;
      }
      options.allowedOrigins.push_back(*origin);
    } else if (arg == "--link-base") {
      auto base = value();
      if (!base) return std::nullopt;
      // Empty is refused because main reads an empty link base as "use the service's own origin".
      // That origin has no trailing slash either, so both sources have the same shape.
      if (base->empty() || base->size() > 2048 || base->back() == '/' || base->find("://") == std::string::npos ||
          hasControlCharacters(*base) || base->find(' ') != std::string::npos) {
        error = "--link-base takes an address without a trailing slash, such as http://127.0.0.1:8787";
        return std::nullopt;
      }
      options.linkBase = *base;
    } else if (arg == "--latest-version") {
      auto version = value();
      if (!version) return std::nullopt;
      // The length is checked first, so the expression runs on at most 32 characters. It must
      // match the whole text: "2" and "1.8.0" pass, "1.8." and "v1.8" do not.
      if (version->size() > 32 || !std::regex_match(*version, std::regex(R"(\d+(\.\d+)*)"))) {
        error = "--latest-version takes a version such as 1.8.0";
        return std::nullopt;
      }
      options.latestVersion = *version;
    } else if (arg == "--download-url") {
      auto url = value();
      if (!url) return std::nullopt;
      if (url->empty() || url->size() > 2048 || hasControlCharacters(*url)) {
        error = "--download-url takes an address of at most 2048 characters without control characters";
        return std::nullopt;
      }
      options.downloadUrl = *url;
    } else {
      error = "unknown option " + arg;
      return std::nullopt;
    }
  }
  // The loop refuses empty values for these three, so empty here means the option was not given.
  if (options.dataDir.empty()) options.dataDir = defaultDataDir();
  if (options.latestVersion.empty()) options.latestVersion = QUILLARC_SERVICE_VERSION;
  // A single --allow-origin replaces both built-in origins; whoever wants to keep them must name
  // them too.
  if (options.allowedOrigins.empty()) options.allowedOrigins = {"quillarc://localhost", "http://localhost:5173"};
  return options;
}

}  // namespace quillarc::service
