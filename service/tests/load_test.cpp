// The service under load: sign-ins beyond what it hashes at once are refused
// at once with 429 and Retry-After, look-ups answer while sign-ins queue,
// idle kept-alive connections are closed, and a service killed while it
// writes keeps every write it acknowledged.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "accounts.h"
#include "service_process.h"

using namespace quillarc::service::testing;

namespace {

// Sign-ins from `clients` threads, each on its own kept-alive connection,
// over and over until `stop`; the statuses they were answered with.
struct SignInFlood {
  SignInFlood(const ServiceProcess& service, const std::string& email, int clients) {
    for (int c = 0; c < clients; ++c)
      threads.emplace_back([&, email] {
        httplib::Client client("127.0.0.1", service.port());
        client.set_keep_alive(true);
        client.set_read_timeout(120, 0);
        auto body = json{{"email", email}, {"password", "correct horse battery"}}.dump();
        while (!stop) {
          auto res = client.Post("/api/auth/login", body, "application/json");
          std::lock_guard lock(mutex);
          if (!res) {
            ++unanswered;
            continue;
          }
          ++statuses[res->status];
          if (res->status == 429) {
            retryAfter = res->get_header_value("Retry-After");
            busyText = json::parse(res->body, nullptr, false).value("error", "");
          }
        }
      });
  }
  ~SignInFlood() { end(); }
  void end() {
    stop = true;
    for (auto& t : threads) t.join();
    threads.clear();
  }
  int refused() {
    std::lock_guard lock(mutex);
    return statuses[429];
  }

  std::atomic<bool> stop = false;
  std::vector<std::thread> threads;
  std::mutex mutex;
  std::map<int, int> statuses;
  int unanswered = 0;
  std::string retryAfter;
  std::string busyText;
};

// Waits, with a generous deadline, until `done` holds.
bool eventually(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

TEST(Load, SignInsBeyondTheQueueAreRefusedAndLookUpsAnswerMeanwhile) {
  ServiceProcess service({"--sign-in-workers", "1", "--sign-in-queue", "1"});
  Api api(service);
  std::string token = signedInUser(service, api, "crowd@example.com");

  SignInFlood flood(service, "crowd@example.com", 24);
  ASSERT_TRUE(eventually([&] { return flood.refused() > 0; })) << "no sign-in was refused";
  // While the sign-ins still come and queue, searches and card fetches are answered.
  for (const char* path : {"/api/techniques?search=scene&page=1&limit=20", "/api/techniques/batch?ids=1,2,3",
                           "/api/auth/me"}) {
    EXPECT_EQ(api.get(path, token).status, 200) << path;
  }
  flood.end();

  EXPECT_EQ(flood.unanswered, 0);
  for (const auto& [status, count] : flood.statuses) EXPECT_TRUE(status == 200 || status == 429) << status;
  EXPECT_GT(flood.statuses[200], 0) << "sign-ins within the queue go through";
  EXPECT_EQ(flood.retryAfter, std::to_string(quillarc::service::kSignInRetryAfterSeconds));
  EXPECT_EQ(flood.busyText, quillarc::service::kSignInBusy);
  EXPECT_EQ(api.post("/api/auth/login", {{"email", "crowd@example.com"}, {"password", "correct horse battery"}}).status,
            200)
      << "once the crowd has gone, a sign-in goes through";
}

// A raw connection to the service.
struct Connection {
  explicit Connection(int port) : fd(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~Connection() { close(fd); }
  // Sends one kept-alive request and reads until its answer has come.
  std::string ask(const std::string& path) {
    std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
    if (send(fd, request.data(), request.size(), 0) < 0) return {};
    std::string answer;
    char buffer[4096];
    while (answer.find("\r\n\r\n") == std::string::npos || answer.back() != '}') {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 60'000) <= 0) break;
      auto n = read(fd, buffer, sizeof buffer);
      if (n <= 0) break;
      answer.append(buffer, static_cast<size_t>(n));
    }
    return answer;
  }
  // Whether the service closes the connection, within a generous deadline.
  bool closedByService() {
    char byte;
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 60'000) == 1 && read(fd, &byte, 1) == 0;
  }
  int fd;
  bool connected = false;
};

TEST(Load, IdleKeptAliveConnectionsAreClosedAndDoNotHoldUpOthers) {
  ServiceProcess service;
  std::vector<std::unique_ptr<Connection>> idle;
  for (int i = 0; i < 64; ++i) {
    idle.push_back(std::make_unique<Connection>(service.port()));
    ASSERT_TRUE(idle.back()->connected);
    ASSERT_EQ(idle.back()->ask("/api/version").rfind("HTTP/1.1 200", 0), 0u);
  }
  // Kept alive: a second request on the same connection is answered.
  ASSERT_EQ(idle.front()->ask("/api/version").rfind("HTTP/1.1 200", 0), 0u);
  // A new client is answered while they all sit idle.
  Api api(service);
  EXPECT_EQ(api.get("/api/techniques?search=scene&page=1&limit=5").status, 200);
  for (auto& connection : idle) EXPECT_TRUE(connection->closedByService());
}

TEST(Load, AServiceKilledWhileItWritesKeepsEveryWriteItAcknowledged) {
  char pattern[] = "/tmp/quillarc-service-kill-XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  std::filesystem::path dataDir = pattern;
  {
    ServiceProcess service({}, dataDir);
    std::atomic<bool> stop = false;
    std::atomic<int> acknowledged = 0;
    std::mutex mutex;
    std::map<std::string, int> byPage;
    std::vector<std::thread> writers;
    for (int w = 0; w < 8; ++w)
      writers.emplace_back([&, w] {
        httplib::Client client("127.0.0.1", service.port());
        client.set_keep_alive(true);
        std::string page = "/writer-" + std::to_string(w);
        auto body = json{{"page", page}}.dump();
        while (!stop) {
          auto res = client.Post("/api/track-visit", body, "application/json");
          if (!res) break;  // the service has gone
          if (res->status != 200) continue;
          ++acknowledged;
          std::lock_guard lock(mutex);
          ++byPage[page];
        }
      });
    ASSERT_TRUE(eventually([&] { return acknowledged >= 400; }));
    service.killNow();  // while the writers still write
    stop = true;
    for (auto& t : writers) t.join();

    ServiceProcess reopened({}, dataDir);
    Api api(reopened);
    EXPECT_EQ(api.get("/api/version").status, 200) << "the database opens again";
    // The file's header gives its journal: 2 in both version bytes is the
    // write-ahead log, in which a commit is whole once it is written.
    std::ifstream header(reopened.databaseFile(), std::ios::binary);
    char versions[2] = {};
    header.seekg(18).read(versions, 2);
    EXPECT_EQ(versions[0], 2);
    EXPECT_EQ(versions[1], 2);
    for (const auto& [page, count] : byPage) {
      EXPECT_GE(reopened.count("SELECT COALESCE(SUM(count), 0) FROM visit WHERE page = '" + page + "'"), count)
          << page;
    }
  }
  std::filesystem::remove_all(dataDir);
}

}  // namespace
