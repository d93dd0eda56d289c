// Starts quillarc-service on a free loopback port with a temporary data
// directory, then measures sign-in and technique search under concurrent
// load from this process. Every phase is bounded in requests and seconds.
// The crowd phase keeps `--crowd` kept-alive clients busy for `--seconds`
// with a mix of sign-ins, searches and the card fetches of a favourites
// page, each client waiting at most 60 s for an answer; it reports each kind
// apart, with the requests that timed out. QUILLARC_SERVICE_BINARY measures
// another build of the service in its place.
//
//   quillarc-service-bench [--signins N] [--searches N] [--clients N] [--crowd N] [--seconds S]
//
// Figures with the defaults on 16 cores shared with other builds (the load
// is `uptime` before and after the run), crowd of 200 for 60 s:
//
//   A pool of 32 threads held by kept-alive connections, 2 s idle
//   time-out, password checks one per core with no bound on the queue
//   behind them (load 71.5 -> 29.4):
//     sign-in    1481 done, 0 failed, p50 381 ms, p99 19.3 s, max 52.3 s
//     search     8593 done, p50 14.2 ms, p99 23.0 s, max 53.1 s
//     favourites 10895 done, p50 13.6 ms, p99 22.9 s, max 53.1 s
//     (an earlier run, load 48.1 -> 40.0: one search timed out at 60 s,
//     p99 26.2-28.2 s, max 60.0 s)
//   A thread per connection up to 512, 1 s idle time-out, password checks
//   one per core with a bounded queue, each commit synced, but SQLite's
//   polled write lock (load 40.0 -> 42.8):
//     sign-in    1099 done, 6 answered 500 "database is locked", p50 745 ms,
//                p99 5.4 s, max 7.9 s
//     search     6058 done, p50 791 ms, p99 1.6 s, max 2.8 s
//     favourites 7490 done, p50 799 ms, p99 1.8 s, max 2.9 s
//   Now, writes taking turns in the service, one commit per sign-in, reads
//   mapping the file (load 12.6 -> 94.5):
//     sign-in    660 done, 0 failed, 0 timed out, p50 1.8 s, p99 2.7 s,
//                max 2.9 s
//     search     29748 done, 0 timed out, p50 153 ms, p99 481 ms, max 1.8 s
//     favourites 23059 done, 0 timed out, p50 221 ms, p99 912 ms, max 2.0 s
//   Alone (8 or 16 clients, no crowd) a search takes 1.7-3.7 ms at p50 and a
//   sign-in about 300 ms in every build.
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
  int crowd = 200;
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

// `crowd` clients, each on its own kept-alive connection, for `seconds`:
// every tenth request a sign-in, the others alternately a search and the
// card fetch of a favourites page. One result per kind.
std::vector<Result> runCrowd(const ServiceProcess& service, const std::vector<std::string>& emails,
                             const std::string& token, int crowd, double seconds) {
  std::vector<Result> results(3);
  results[0].name = "crowd: sign-in";
  results[1].name = "crowd: search";
  results[2].name = "crowd: favourites";
  std::vector<int> timedOut(3, 0), busy(3, 0);
  std::mutex mutex;
  auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  auto start = Clock::now();
  httplib::Headers auth{{"Authorization", "Bearer " + token}};
  std::vector<std::thread> threads;
  for (int c = 0; c < crowd; ++c)
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", service.port());
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(60, 0);
      std::vector<std::vector<double>> mine(3);
      std::vector<int> failed(3, 0), lost(3, 0), refused(3, 0);
      for (int i = c; Clock::now() < deadline; i += crowd) {
        int kind = i % 10 == 0 ? 0 : 1 + i % 2;
        auto begun = Clock::now();
        auto res = [&] {
          if (kind == 0) {
            auto body = json{{"email", emails[static_cast<size_t>(i) % emails.size()]}, {"password", "bench password 123"}};
            return client.Post("/api/auth/login", body.dump(), "application/json");
          }
          if (kind == 1)
            return client.Get(("/api/techniques?search=scene&page=" + std::to_string(1 + i % 3) + "&limit=20").c_str(),
                              auth);
          return client.Get("/api/techniques/batch?ids=1,2,3,4,5,6,7,8,9,10,11,12", auth);
        }();
        mine[kind].push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun).count());
        if (!res && res.error() == httplib::Error::Read) ++lost[kind];
        if (res && res->status == 429) ++refused[kind];
        if (!res || (res->status != 200 && res->status != 429)) ++failed[kind];
      }
      std::lock_guard lock(mutex);
      for (int k = 0; k < 3; ++k) {
        results[k].latenciesMs.insert(results[k].latenciesMs.end(), mine[k].begin(), mine[k].end());
        results[k].failed += failed[k];
        timedOut[k] += lost[k];
        busy[k] += refused[k];
      }
    });
  for (auto& t : threads) t.join();
  double wall = std::chrono::duration<double>(Clock::now() - start).count();
  for (int k = 0; k < 3; ++k) {
    results[k].clients = crowd;
    results[k].wallSeconds = wall;
    results[k].done = static_cast<int>(results[k].latenciesMs.size());
    results[k].name += " (" + std::to_string(timedOut[k]) + " timed out, " + std::to_string(busy[k]) + " answered 429)";
  }
  return results;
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
    if (flag == "--crowd") s.crowd = static_cast<int>(value);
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
  for (const auto& result : runCrowd(service, emails, token, settings.crowd, settings.seconds)) report(result);
  return service.stop() == 0 ? 0 : 1;
}
