#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillarc::service {

struct Options {
  std::string host = "127.0.0.1";
  int port = 8787;
  std::filesystem::path dataDir;
  std::vector<std::string> allowedOrigins;
  // Where the mailed links point; empty means the address the service
  // listens on, whose own pages answer them.
  std::string linkBase;
  bool printOutbox = false;
  bool followOutbox = false;
  // What GET /api/version answers; by default this build's own version, so
  // the interface sees no update.
  std::string latestVersion;
  std::string downloadUrl = "https://quillarc.app/download";
  // Password checks at once and sign-ins waiting beyond them; 0 for the
  // defaults (one worker per core, four waiting per worker).
  int signInWorkers = 0;
  int signInQueue = -1;
};

// The default data directory: $XDG_DATA_HOME, else ~/.local/share, then
// "quillarc-service".
std::filesystem::path defaultDataDir();

// Parses the command line; on a mistake, returns nullopt and sets `error`.
// Only loopback hosts are accepted: the service is for this machine alone.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace quillarc::service
