/*
 * Runs the service binary as a child process and talks to it over HTTP, a raw socket, its database
 * file and its printed output. ServiceProcess starts the child, learns the port from what it
 * prints and holds its pid until it has been reaped, when pid_ becomes -1. Api turns HTTP results
 * into Answer values, while streamRequest writes the request bytes itself to control the framing.
 * signedInUser joins these: it registers through Api, finds the link in the output of a second run
 * with --outbox, then signs in. Waits for child processes are bounded by patience().
 */
#include "service_process.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace quillarc::service::testing {

namespace {

// Starts the binary with stdout on a pipe; returns the pid and the read end.
std::pair<int, int> spawn(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  int pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::vector<char*> argv;
    // Another build of the service may be measured in its place (the
    // benchmark compares builds this way).
    const char* other = std::getenv("QUILLARC_SERVICE_BINARY");
    std::string binary = other && *other ? other : QUILLARC_SERVICE_BINARY;
    argv.push_back(binary.data());
    // execv wants mutable, null-terminated strings, so the arguments are copied. The copy and
    // binary must live until the call, because argv only points into them.
    std::vector<std::string> copy = args;
    for (auto& arg : copy) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(binary.c_str(), argv.data());
    // Reached only when execv fails. _exit ends the child without running the exit handlers or
    // flushing the stdio buffers it inherited from the parent.
    _exit(127);
  }
  // The parent must drop its write end, or read() would never report EOF after the child exits.
  // runService depends on that EOF.
  close(out[1]);
  return {pid, out[0]};
}

}  // namespace

std::chrono::seconds patience() {
  const char* set = std::getenv("QUILLARC_TEST_WAIT_SECONDS");
  // atoi yields 0 for text that is not a number, so unset, empty, non-numeric, zero and negative
  // settings all fall back to 300 seconds.
  int seconds = set && *set ? std::atoi(set) : 0;
  return std::chrono::seconds(seconds > 0 ? seconds : 300);
}

void givePatience(httplib::Client& client) {
  client.set_connection_timeout(patience());
  client.set_read_timeout(patience());
  client.set_write_timeout(patience());
}

namespace {

// Reads from the pipe until `done` says the text is complete, EOF, or timeout.
std::string readUntil(int fd, std::chrono::milliseconds timeout, const std::function<bool(const std::string&)>& done,
                      std::string text = {}) {
  // One deadline covers the whole wait and is not extended by new data. `done` is tested before
  // the first poll, so text passed in can satisfy it without any reading. The caller gets whatever
  // arrived and must check it, as success, EOF, timeout and error all return the same way.
  auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  while (!done(text)) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    auto n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  return text;
}

int waitForExit(int pid, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    // WNOHANG makes waitpid return 0 while the child still runs, hence the 10 ms polling. A child
    // ended by a signal gives -1, the same as one that outlasts the timeout.
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // SIGKILL cannot be caught, so the blocking waitpid that follows ends, and it reaps the child so
  // that no zombie is left.
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

Answer toAnswer(const httplib::Result& result) {
  if (!result) throw std::runtime_error("no answer from the service");
  Answer answer;
  answer.status = result->status;
  answer.headers = result->headers;
  // With exceptions turned off, a body that is not JSON becomes a discarded value, and the caller
  // can still check the status.
  answer.body = json::parse(result->body, nullptr, false);
  return answer;
}

// A "Name: 123 kB" line of /proc/<pid>/status, in KiB.
long procStatusKiB(int pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  // The colon and the match at position 0 keep longer names from matching. stol skips the leading
  // blanks and stops at the unit, so "VmRSS:   5120 kB" gives 5120.
  while (std::getline(status, line))
    if (line.rfind(name + ":", 0) == 0) return std::stol(line.substr(name.size() + 1));
  throw std::runtime_error("no " + name + " for process " + std::to_string(pid));
}

StreamedAnswer parseStreamed(const std::string& received) {
  auto headEnd = received.find("\r\n\r\n");
  if (received.rfind("HTTP/1.1 ", 0) != 0 || headEnd == std::string::npos)
    throw std::runtime_error("no answer from the service: " + received.substr(0, 200));
  StreamedAnswer answer;
  // The status follows the nine characters of "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives 200.
  answer.status = std::stoi(received.substr(9, 3));
  std::istringstream lines(received.substr(0, headEnd));
  std::string line;
  std::getline(lines, line);
  size_t length = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    auto value = line.substr(line.find_first_not_of(' ', colon + 1));
    answer.headers.emplace(line.substr(0, colon), value);
    if (line.substr(0, colon) == "Content-Length") length = std::stoul(value);
  }
  auto bodyStart = headEnd + 4;
  answer.body = json::parse(received.substr(bodyStart, length), nullptr, false);
  // substr throws when it starts past the end, so the start is capped for a body that was cut
  // short. With bodyStart 100, length 50 and 120 bytes received, it starts at 120 and `after` is
  // empty.
  answer.after = received.substr(std::min(received.size(), bodyStart + length));
  return answer;
}

httplib::Headers authHeaders(const std::string& token) {
  if (token.empty()) return {};
  return {{"Authorization", "Bearer " + token}};
}

}  // namespace

// temporary_ is computed from the member dataDir_, which is declared first and so already holds
// the moved path. Swapping the two declarations would read it before it is constructed.
ServiceProcess::ServiceProcess(std::vector<std::string> extraArgs, std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)), temporary_(dataDir_.empty()) {
  if (temporary_) {
    char pattern[] = "/tmp/quillarc-service-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dataDir_ = pattern;
  }
  std::vector<std::string> args{"--port", "0", "--data-dir", dataDir_.string()};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  auto [pid, out] = spawn(args);
  pid_ = pid;
  // Waits for the first complete line, which must name the port picked for "--port 0". A child
  // that exits early causes EOF, so a failed start need not use up the whole wait.
  auto line = readUntil(out, patience(), [](const std::string& t) { return t.find('\n') != t.npos; });
  close(out);
  std::smatch match;
  if (!std::regex_search(line, match, std::regex(R"(listening on http://127\.0\.0\.1:(\d+))"))) {
    // The destructor does not run when a constructor throws, so the child has to be stopped here.
    stop();
    throw std::runtime_error("the service did not start: " + line);
  }
  port_ = std::stoi(match[1]);
}

// The child is stopped before its directory is removed, so it cannot write there meanwhile. The
// error_code overload keeps a failed removal from throwing out of the destructor.
ServiceProcess::~ServiceProcess() {
  stop();
  std::error_code ignored;
  if (temporary_) std::filesystem::remove_all(dataDir_, ignored);
}

int ServiceProcess::stop() {
  // After the first stop() or killNow() pid_ is -1, and kill(-1, ...) would signal every process
  // this user may signal. The guard also makes the destructor's call harmless after an explicit
  // stop.
  if (pid_ < 0) return -1;
  kill(pid_, SIGTERM);
  int status = waitForExit(pid_, patience());
  pid_ = -1;
  return status;
}

void ServiceProcess::killNow() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  // The status is dropped, but the wait is still needed to reap the child. The data directory
  // stays until the destructor, so its files can still be read.
  waitForExit(pid_, patience());
  pid_ = -1;
}

long ServiceProcess::residentKiB() const { return procStatusKiB(pid_, "VmRSS"); }

long ServiceProcess::peakResidentKiB() const { return procStatusKiB(pid_, "VmHWM"); }

void ServiceProcess::resetPeakMemory() const {
  std::ofstream("/proc/" + std::to_string(pid_) + "/clear_refs") << "5";
}

OutboxFollower::OutboxFollower(const ServiceProcess& service) {
  std::tie(pid_, out_) = spawn({"--follow-outbox", "--data-dir", service.dataDir().string()});
  // The constructor returns only once the follower has announced itself. Unlike in ServiceProcess,
  // the pipe stays open for later waitFor calls.
  if (waitFor("as it is sent").find("as it is sent") == std::string::npos) {
    stop();
    throw std::runtime_error("the outbox follower did not start: " + output_);
  }
}

OutboxFollower::~OutboxFollower() { stop(); }

std::string OutboxFollower::waitFor(const std::string& text) {
  // Earlier output is handed back in, so text that has already arrived is found at once. Waiting
  // twice for the same text therefore matches its first appearance again.
  output_ = readUntil(
      out_, patience(), [&text](const std::string& t) { return t.find(text) != std::string::npos; },
      std::move(output_));
  return output_;
}

int OutboxFollower::stop() {
  if (pid_ < 0) return -1;
  kill(pid_, SIGTERM);
  int status = waitForExit(pid_, patience());
  close(out_);
  pid_ = -1;
  return status;
}

int runService(const std::vector<std::string>& args, std::string* output) {
  auto [pid, out] = spawn(args);
  // The predicate is never true, so this reads to EOF or the timeout. Reading before waiting for
  // the exit keeps the child from blocking on a full pipe.
  auto text = readUntil(out, patience(), [](const std::string&) { return false; });
  close(out);
  if (output) *output = text;
  return waitForExit(pid, patience());
}

std::string ServiceProcess::outbox() const {
  std::string text;
  if (runService({"--outbox", "--data-dir", dataDir_.string()}, &text) != 0)
    throw std::runtime_error("--outbox failed");
  return text;
}

void ServiceProcess::sql(const std::string& statement) const {
  sqlite3* db = nullptr;
  sqlite3_open(databaseFile().c_str(), &db);
  // The running service may hold a lock on the same file; SQLite retries for up to 5 seconds
  // before reporting it as busy.
  sqlite3_busy_timeout(db, 5000);
  char* error = nullptr;
  int rc = sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  if (rc != SQLITE_OK) throw std::runtime_error("sql failed: " + message);
}

long long ServiceProcess::count(const std::string& query) const {
  sqlite3* db = nullptr;
  sqlite3_open(databaseFile().c_str(), &db);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* stmt = nullptr;
  // -1 stands for a failed query or one without rows, which keeps both apart from a real count of
  // 0.
  long long value = -1;
  if (sqlite3_prepare_v2(db, query.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
    value = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

Answer Api::get(const std::string& path, const std::string& token) {
  return toAnswer(client_.Get(path.c_str(), authHeaders(token)));
}

Answer Api::post(const std::string& path, const json& body, const std::string& token) {
  return postRaw(path, body.dump(), "application/json", token);
}

Answer Api::postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                    const std::string& token) {
  return toAnswer(client_.Post(path.c_str(), authHeaders(token), body, contentType.c_str()));
}

Answer Api::del(const std::string& path, const std::string& token) {
  return toAnswer(client_.Delete(path.c_str(), authHeaders(token)));
}

Answer Api::send(const std::string& method, const std::string& path, const httplib::Headers& headers,
                 const std::string& body, const std::string& contentType) {
  httplib::Request req;
  req.method = method;
  req.path = path;
  req.headers = headers;
  req.body = body;
  if (!contentType.empty()) req.set_header("Content-Type", contentType);
  return toAnswer(client_.send(req));
}

// `head` must not contain the blank line that ends the headers, since the framing header and that
// line are added here. A chunked body of 26 bytes is sent as size "1a", the body, then the closing
// "0" chunk.
StreamedAnswer streamRequest(int port, const std::string& head, const std::string& body, Framing framing) {
  std::string request = head;
  if (framing == Framing::Chunked) {
    std::ostringstream size;
    size << std::hex << body.size();
    request += "Transfer-Encoding: chunked\r\n\r\n" + size.str() + "\r\n" + body + "\r\n0\r\n\r\n";
  } else {
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }

  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    if (fd >= 0) close(fd);
    throw std::runtime_error("cannot connect to the service");
  }
  // Generous: on a busy machine the service may be slow, never stuck.
  constexpr int kWaitMs = 30000;
  size_t sent = 0;
  while (sent < request.size()) {
    // Watching for input as well as room to write is what stops the sending when an early answer
    // arrives or the connection closes.
    pollfd p{fd, POLLIN | POLLOUT, 0};
    if (poll(&p, 1, kWaitMs) <= 0 || (p.revents & (POLLIN | POLLERR | POLLHUP))) break;
    // Small non-blocking sends return to the poll above often enough to notice an answer.
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
    // would end this process.
    auto n = send(fd, request.data() + sent, std::min<size_t>(request.size() - sent, 64 * 1024),
                  MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && errno != EAGAIN && errno != EINTR) break;
    if (n > 0) sent += static_cast<size_t>(n);
  }
  std::string received;
  char buffer[65536];
  // Reads on past the first answer until the connection ends or stays silent for 30 seconds, so
  // that anything sent later reaches StreamedAnswer::after.
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, kWaitMs) <= 0) break;
    auto n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    received.append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  return parseStreamed(received);
}

std::optional<std::string> linkToken(const std::string& outbox, const std::string& email, const std::string& page) {
  std::optional<std::string> found;
  // `page` goes into the pattern unescaped, so characters special to a regex would act as such.
  std::regex link(page + R"(\?token=([A-Za-z0-9_-]+))");
  size_t at = 0;
  while ((at = outbox.find("Message ", at)) != std::string::npos) {
    auto next = outbox.find("\nMessage ", at + 1);
    auto mail = outbox.substr(at, next == std::string::npos ? std::string::npos : next - at);
    std::smatch match;
    if (mail.find("\nTo: " + email + "\n") != std::string::npos && std::regex_search(mail, match, link))
      found = match[1];
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return found;
}

std::string percentEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // unsigned char keeps bytes above 127 positive, as isalnum and the hex index require. Each byte
  // is encoded by itself: a space becomes %20, and the UTF-8 bytes C3 A9 become %C3%A9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string signedInUser(ServiceProcess& service, Api& api, const std::string& email, const std::string& password,
                         bool rememberMe) {
  auto registered = api.post("/api/auth/register", {{"name", "Test Writer"}, {"email", email}, {"password", password}});
  if (registered.status != 200) throw std::runtime_error("register failed: " + registered.body.dump());
  auto token = linkToken(service.outbox(), email, "/verify-email");
  if (!token) throw std::runtime_error("no verification mail");
  // linkToken only captures letters, digits, "_" and "-", so the token can go into the query
  // without percent-encoding.
  if (api.get("/api/auth/verify-email?token=" + *token).status != 200) throw std::runtime_error("verify failed");
  auto login = api.post("/api/auth/login", {{"email", email}, {"password", password}, {"rememberMe", rememberMe}});
  if (login.status != 200) throw std::runtime_error("login failed: " + login.body.dump());
  return login.body["token"].get<std::string>();
}

}  // namespace quillarc::service::testing
