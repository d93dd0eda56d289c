// quillarc-service: the local stand-in for the remote content and account
// service. Listens on loopback, keeps its database in the data directory and
// stops cleanly on SIGTERM or SIGINT.
#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sodium.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "accounts.h"
#include "connection_pool.h"
#include "database.h"
#include "options.h"
#include "outbox.h"
#include "schema.h"
#include "seed.h"
#include "service.h"

using namespace quillarc::service;

namespace {

// Connections served at once. Each holds a thread for as long as it lasts,
// kept alive or not, so the cap is well above what the interface opens (two
// windows, parallel look-ups) and what a crowd of clients needs; the work
// inside them is bounded on its own (the password checks of sign-ins).
constexpr size_t kMaxConnections = 512;
// How long a kept-alive connection may sit idle, and how many requests it
// may carry, before the service closes it, so that idle clients give their
// threads back and no one client keeps one for long.
constexpr time_t kKeepAliveSeconds = 1;
constexpr size_t kKeepAliveRequests = 50;

std::filesystem::path prepareDatabase(const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  auto file = dataDir / "service.db";
  Connection db(file);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace);
  createSchema(db);
  seedContent(db);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "quillarc-service: " << error << "\n" << kUsage;
    return 2;
  }
  if (sodium_init() < 0) {
    std::cerr << "quillarc-service: libsodium could not start\n";
    return 1;
  }

  std::filesystem::path file;
  try {
    file = prepareDatabase(options->dataDir);
  } catch (const std::exception& e) {
    std::cerr << "quillarc-service: cannot prepare the database in " << options->dataDir << ": " << e.what() << "\n";
    return 1;
  }
  Database database(file);

  if (options->printOutbox) {
    auto db = database.connect();
    printOutbox(*db, std::cout);
    return 0;
  }

  // Signals are taken by one thread with sigwait, which may stop the server;
  // every other thread (the server's pool included) has them blocked.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  if (options->followOutbox) {
    auto db = database.connect();
    // Looks for new mail twice a second until SIGTERM or SIGINT arrives.
    followOutbox(*db, std::cout, [&signals] {
      timespec interval{0, 500'000'000};
      return sigtimedwait(&signals, nullptr, &interval) < 0;
    });
    return 0;
  }

  // The link base and the service's own origin are known once it listens.
  Service service{database, {options->allowedOrigins, {}, {}, options->latestVersion, options->downloadUrl}};
  httplib::Server server;
  server.new_task_queue = [] { return new ConnectionPool(kMaxConnections); };
  server.set_keep_alive_timeout(kKeepAliveSeconds);
  server.set_keep_alive_max_count(kKeepAliveRequests);
  auto workers = options->signInWorkers > 0 ? static_cast<size_t>(options->signInWorkers) : defaultSignInWorkers();
  limitSignIns(workers, options->signInQueue >= 0 ? static_cast<size_t>(options->signInQueue) : 4 * workers);
  // Answers go out as header and body writes; without this, Nagle's
  // algorithm holds the body until the peer's delayed ACK (about 40 ms).
  server.set_tcp_nodelay(true);
  // The library's default socket options include SO_REUSEPORT, which would
  // let a second service bind the same port and take half the requests;
  // SO_REUSEADDR alone still allows a quick restart.
  int listeningSocket = -1;
  server.set_socket_options([&listeningSocket](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listeningSocket = sock;
  });
  installRoutes(server, service);

  int port = options->port;
  if (port == 0) {
    port = server.bind_to_any_port(options->host);
  } else if (!server.bind_to_port(options->host, port)) {
    port = -1;
  }
  if (port < 0) {
    std::cerr << "quillarc-service: cannot listen on " << options->host << ":" << options->port << "\n";
    return 1;
  }
  // The library listens with a backlog of 5: a burst of parallel connections
  // from the interface would have connections dropped and retried a second
  // later. Listening again on the bound socket raises the backlog.
  if (listeningSocket >= 0) listen(listeningSocket, SOMAXCONN);
  service.config.ownOrigin =
      "http://" + (options->host == "::1" ? "[::1]" : options->host) + ":" + std::to_string(port);
  service.config.linkBase = options->linkBase.empty() ? service.config.ownOrigin : options->linkBase;

  // stop() does nothing before the server runs, so a signal that arrives
  // while it is still starting keeps asking until the server has ended.
  std::atomic<bool> finished = false, signalled = false;
  std::thread signalWaiter([&] {
    int received = 0;
    sigwait(&signals, &received);
    if (finished) return;
    signalled = true;
    while (!finished) {
      server.stop();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  std::cout << "quillarc-service listening on " << service.config.ownOrigin << std::endl;
  bool ok = server.listen_after_bind();
  finished = true;
  // The server also ends when it fails; then wake the waiter so it can finish.
  if (!signalled) pthread_kill(signalWaiter.native_handle(), SIGTERM);
  signalWaiter.join();
  std::cout << "quillarc-service stopped" << std::endl;
  return ok || signalled ? 0 : 1;
}
