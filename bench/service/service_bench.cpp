// Starts quillarc-service on a free loopback port with a temporary data
// directory, then measures sign-in and technique search under concurrent
// load from this process. Every phase is bounded in requests and seconds.
//
//   quillarc-service-bench [--signins N] [--searches N] [--clients N] [--seconds S]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "service_process.h"

using namespace quillarc::service::testing;
using Clock = std::chrono::steady_clock;

namespace {

struct Settings {
  int signins = 200;
  int searches = 5000;
  int clients = 8;
  double seconds = 60;
};

struct Result {
  std::string name;
  int clients = 0;
  int done = 0;
  int failed = 0;
  double wallSeconds = 0;
  std::vector<double> latenciesMs;
};

// Runs `request(client, index)` `total` times over `clients` threads, each
// with its own keep-alive connection, stopping early at the time limit.
template <class Request>
Result runPhase(const std::string& name, const ServiceProcess& service, int total, int clients, double limitSeconds,
                Request request) {
  Result result;
  result.name = name;
  result.clients = clients;
  std::atomic<int> next{0};
  std::mutex mutex;
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds));
  auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&] {
      httplib::Client client("127.0.0.1", service.port());
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      std::vector<double> mine;
      int failures = 0;
      for (int i; (i = next++) < total && Clock::now() < deadline;) {
        auto begun = Clock::now();
        bool ok = request(client, i);
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
        failures += !ok;
      }
      std::lock_guard lock(mutex);
      result.latenciesMs.insert(result.latenciesMs.end(), mine.begin(), mine.end());
      result.failed += failures;
    });
  for (auto& t : threads) t.join();
  result.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  result.done = static_cast<int>(result.latenciesMs.size());
  return result;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  auto index = static_cast<size_t>(p / 100.0 * static_cast<double>(values.size() - 1) + 0.5);
  return values[std::min(index, values.size() - 1)];
}

void report(const Result& r) {
  std::printf("%-18s clients %3d  requests %6d  failed %4d  %8.1f req/s  p50 %7.2f ms  p95 %7.2f ms  p99 %7.2f ms  "
              "max %7.2f ms\n",
              r.name.c_str(), r.clients, r.done, r.failed, r.done / std::max(r.wallSeconds, 1e-9),
              percentile(r.latenciesMs, 50), percentile(r.latenciesMs, 95), percentile(r.latenciesMs, 99),
              r.latenciesMs.empty() ? 0.0 : *std::max_element(r.latenciesMs.begin(), r.latenciesMs.end()));
}

Settings parse(int argc, char** argv) {
  Settings s;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    double value = std::atof(argv[i + 1]);
    if (value <= 0) continue;
    if (flag == "--signins") s.signins = static_cast<int>(value);
    if (flag == "--searches") s.searches = static_cast<int>(value);
    if (flag == "--clients") s.clients = static_cast<int>(value);
    if (flag == "--seconds") s.seconds = value;
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  auto settings = parse(argc, argv);
  ServiceProcess service;
  Api api(service);

  const int users = settings.clients;
  std::vector<std::string> emails;
  std::string token;
  for (int u = 0; u < users; ++u) {
    emails.push_back("bench" + std::to_string(u) + "@example.com");
    token = signedInUser(service, api, emails.back(), "bench password 123");
  }
  std::printf("quillarc-service on 127.0.0.1:%d, %u cores, %d users\n", service.port(),
              std::thread::hardware_concurrency(), users);

  auto signins = runPhase("sign-in", service, settings.signins, settings.clients, settings.seconds,
                          [&](httplib::Client& client, int i) {
                            auto body = json{{"email", emails[static_cast<size_t>(i % users)]},
                                             {"password", "bench password 123"},
                                             {"rememberMe", i % 2 == 0}}
                                            .dump();
                            auto res = client.Post("/api/auth/login", body, "application/json");
                            return res && res->status == 200;
                          });
  report(signins);

  const std::vector<std::string> terms{"tension", "dialogue", "character", "scene", "reader", "dread",
                                       "voice",   "stakes",   "symbol",    "time",  "irony",  "the"};
  httplib::Headers auth{{"Authorization", "Bearer " + token}};
  for (int clients : {1, settings.clients, settings.clients * 2}) {
    auto searches = runPhase("technique search", service, settings.searches, clients, settings.seconds,
                             [&](httplib::Client& client, int i) {
                               auto path = "/api/techniques?search=" + terms[static_cast<size_t>(i) % terms.size()] +
                                           "&page=1&limit=20";
                               auto res = client.Get(path.c_str(), auth);
                               return res && res->status == 200;
                             });
    report(searches);
  }
  return service.stop() == 0 ? 0 : 1;
}
