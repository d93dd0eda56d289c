#pragma once

#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace quillarc::service::testing {

using nlohmann::json;

// How long the harness waits for the service (to start, to answer, to end),
// from the one setting every test harness of the project reads
// (QUILLARC_TEST_WAIT_SECONDS, five minutes unless set): a busy machine must
// not fail a test that passes on an idle one.
std::chrono::seconds patience();

// Lets `client` wait for an answer as long as the harness waits.
void givePatience(httplib::Client& client);

// The real quillarc-service, started on a free loopback port with a fresh
// temporary data directory (or the given one, which is then kept), and
// stopped (and the temporary directory removed) at the end of the test.
class ServiceProcess {
 public:
  explicit ServiceProcess(std::vector<std::string> extraArgs = {}, std::filesystem::path dataDir = {});
  ServiceProcess(const ServiceProcess&) = delete;
  ServiceProcess& operator=(const ServiceProcess&) = delete;
  ~ServiceProcess();

  int port() const { return port_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  std::filesystem::path databaseFile() const { return dataDir_ / "service.db"; }

  // Sends SIGTERM and waits; returns the exit status (-1 if it was killed).
  int stop();
  // Kills it with SIGKILL, as a crash or the machine would, and waits.
  void killNow();

  // The service's resident memory in KiB, and the most it has held since
  // the last resetPeakMemory() (from /proc).
  long residentKiB() const;
  long peakResidentKiB() const;
  void resetPeakMemory() const;

  // What `quillarc-service --outbox` prints for this data directory.
  std::string outbox() const;

  // Runs SQL straight on the service's database, for what the API cannot
  // do from outside (moving a session's expiry into the past).
  void sql(const std::string& statement) const;
  long long count(const std::string& query) const;

 private:
  std::filesystem::path dataDir_;
  bool temporary_ = true;
  int pid_ = -1;
  int port_ = 0;
};

// `quillarc-service --follow-outbox` on a service's data directory, from the
// moment it says it is following; stopped at the end of the test.
class OutboxFollower {
 public:
  explicit OutboxFollower(const ServiceProcess& service);
  OutboxFollower(const OutboxFollower&) = delete;
  OutboxFollower& operator=(const OutboxFollower&) = delete;
  ~OutboxFollower();

  // Everything it has printed once `text` appears in it (or after a generous
  // wait, when it never does).
  std::string waitFor(const std::string& text);
  // Sends SIGTERM and waits; returns the exit status (-1 if it was killed).
  int stop();

 private:
  int pid_ = -1;
  int out_ = -1;
  std::string output_;
};

// Runs the service binary with the arguments; returns its exit status and
// fills `output` with what it printed.
int runService(const std::vector<std::string>& args, std::string* output = nullptr);

struct Answer {
  int status = 0;
  json body;
  httplib::Headers headers;
};

// How a streamed request frames its body.
enum class Framing { Chunked, ContentLength };

struct StreamedAnswer {
  int status = 0;
  json body;
  httplib::Headers headers;
  // Whatever the service sent after the first answer before the connection
  // ended: a further answer here means it read the body as another request.
  std::string after;
};

// Sends `head` (request line and headers, each ending in CRLF) and then the
// body, framed as asked, over a raw connection, and stops sending as soon as
// an answer arrives; returns the first answer and what followed it.
StreamedAnswer streamRequest(int port, const std::string& head, const std::string& body, Framing framing);

// A client of the running service that speaks JSON.
class Api {
 public:
  explicit Api(const ServiceProcess& service) : client_("127.0.0.1", service.port()) { givePatience(client_); }

  Answer get(const std::string& path, const std::string& token = {});
  Answer post(const std::string& path, const json& body, const std::string& token = {});
  Answer postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                 const std::string& token = {});
  Answer del(const std::string& path, const std::string& token = {});
  Answer send(const std::string& method, const std::string& path, const httplib::Headers& headers,
              const std::string& body = {}, const std::string& contentType = {});

 private:
  httplib::Client client_;
};

// The token of the newest link to `page` (e.g. "/verify-email") in the mail
// to `email`, or nullopt when there is none.
std::optional<std::string> linkToken(const std::string& outbox, const std::string& email, const std::string& page);

// Percent-encodes everything but unreserved characters, as the interface's
// encodeURIComponent does.
std::string percentEncode(const std::string& text);

// Registers, verifies through the outbox and signs in; returns the token.
std::string signedInUser(ServiceProcess& service, Api& api, const std::string& email,
                         const std::string& password = "correct horse battery", bool rememberMe = false);

}  // namespace quillarc::service::testing
