// The command line and the process's life: loopback only, defaults, clean
// stop on SIGTERM, data kept across restarts.
#include <gtest/gtest.h>

#include "options.h"
#include "service_process.h"

using namespace quillarc::service;
using namespace quillarc::service::testing;

namespace {

// Checks how command lines are parsed, then how a started service behaves as a process. The
// Options tests go through parse, where an empty optional means the arguments were refused and the
// message can be copied out through a pointer. The Process tests either hold a running
// ServiceProcess and query it with Api, or call runService and look at the exit code. The tests
// share no variables, so they can run in any order.
std::optional<Options> parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string message;
  auto options = parseOptions(args, message);
  if (error) *error = message;
  return options;
}

TEST(Options, DefaultsAreLoopbackAndTheApplicationsOrigins) {
  auto options = parse({});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->host, "127.0.0.1");
  EXPECT_EQ(options->port, 8787);
  EXPECT_EQ(options->allowedOrigins, (std::vector<std::string>{"quillarc://localhost", "http://localhost:5173"}));
  EXPECT_EQ(options->linkBase, "") << "the address the service listens on, known once it listens";
  // Just the last path component is compared, which leaves open where the directory is placed.
  EXPECT_EQ(options->dataDir.filename(), "quillarc-service");
  EXPECT_FALSE(options->printOutbox);
  EXPECT_FALSE(options->followOutbox);
  EXPECT_EQ(options->latestVersion, QUILLARC_TEST_VERSION);
  EXPECT_EQ(options->downloadUrl, "https://quillarc.app/download");
}

TEST(Options, RefusesWhatWouldLeaveLoopbackOrOpenCors) {
  // Each inner list is a whole command line with one fault. Ports fail in three ways: 70000 is
  // above 65535, 80a has trailing text, and the third has no value. The refused quillarc origin
  // differs from the default by its final slash alone.
  for (std::vector<std::string> args : {std::vector<std::string>{"--host", "0.0.0.0"},
                                        {"--host", "192.168.1.10"},
                                        {"--host", "localhost.example"},
                                        {"--allow-origin", "*"},
                                        {"--allow-origin", "quillarc://localhost/"},
                                        {"--port", "70000"},
                                        {"--port", "80a"},
                                        {"--port"},
                                        {"--latest-version", ""},
                                        {"--latest-version", "v1.8.0"},
                                        {"--latest-version", "1.8."},
                                        {"--latest-version", "1.8.0-beta"},
                                        {"--link-base", ""},
                                        {"--link-base", "http://127.0.0.1:8787/"},
                                        {"--link-base", "127.0.0.1:8787"},
                                        {"--link-base", "http://a.example/\r\nX: y"},
                                        {"--download-url", ""},
                                        {"--download-url", "https://x.example/\r\nSet-Cookie: a=b"},
                                        {"--verbose"}}) {
    // Declared inside the loop, so a message left by an earlier case cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

TEST(Options, AllowedOriginsReplaceTheDefaults) {
  auto options = parse({"--allow-origin", "http://127.0.0.1:4000", "--port", "9000", "--host", "::1"});
  ASSERT_TRUE(options);
  EXPECT_EQ(options->allowedOrigins, std::vector<std::string>{"http://127.0.0.1:4000"});
  EXPECT_EQ(options->port, 9000);
  // The IPv6 loopback address is accepted too, so the host is not limited to the default.
  EXPECT_EQ(options->host, "::1");
}

TEST(Options, TheVersionAnswerIsTakenAsGiven) {
  // Tests of the interface's update notice need odd answers too: a version
  // without its patch number, an address the interface must not open.
  auto options = parse({"--latest-version", "1.8", "--download-url", "javascript:alert(1)"});
  ASSERT_TRUE(options);
  // Kept as two parts and not padded to 1.8.0, although "1.8." with its trailing dot is refused
  // above.
  EXPECT_EQ(options->latestVersion, "1.8");
  EXPECT_EQ(options->downloadUrl, "javascript:alert(1)");
}

TEST(Process, AnswersTheVersionItWasStartedWith) {
  ServiceProcess service({"--latest-version", "2.0.0", "--download-url", "https://downloads.example/quillarc"});
  auto answer = Api(service).get("/api/version");
  EXPECT_EQ(answer.status, 200);
  // The whole object is compared, so an extra field fails the test just as a wrong value does.
  EXPECT_EQ(answer.body, (json{{"version", "2.0.0"}, {"downloadUrl", "https://downloads.example/quillarc"}}));
}

TEST(Process, RefusesANonLoopbackHost) {
  std::string output;
  // Exit code 2 marks a refused command line, as against 1 for a taken port in the next test. Port
  // 0 conventionally asks for any free port, so a clash should not be what ends this run.
  EXPECT_EQ(runService({"--host", "0.0.0.0", "--port", "0", "--data-dir", "/tmp/quillarc-never-created"}, &output), 2);
  // The refusal has to come before the data directory is created. A directory left there by
  // something else would fail this check as well.
  EXPECT_FALSE(std::filesystem::exists("/tmp/quillarc-never-created"));
}

TEST(Process, ASecondServiceCannotTakeTheSamePort) {
  ServiceProcess first;
  std::string output;
  // The second run gets its own data directory, so the port is what the two compete for.
  EXPECT_EQ(runService({"--port", std::to_string(first.port()), "--data-dir", first.dataDir().string() + "-second"},
                       &output),
            1);
  std::filesystem::remove_all(first.dataDir().string() + "-second");
  EXPECT_EQ(Api(first).get("/api/version").status, 200);
}

TEST(Process, StopsCleanlyOnSigtermAndKeepsAccountsAcrossRestarts) {
  auto dir = std::filesystem::temp_directory_path() / ("quillarc-restart-" + std::to_string(getpid()));
  // The process id keeps concurrent runs apart, but ids are reused, so leftovers are cleared
  // before the first start.
  std::filesystem::remove_all(dir);
  std::string token;
  {
    ServiceProcess first({}, dir);
    Api api(first);
    token = signedInUser(first, api, "keep@example.com", "correct horse battery", true);
    // The first service must have ended before the second opens the same directory.
    EXPECT_EQ(first.stop(), 0);
  }
  {
    ServiceProcess second({}, dir);
    // The token was issued by the first process, so the session has to survive the restart along
    // with the account.
    EXPECT_EQ(Api(second).get("/api/auth/me", token).status, 200);
    EXPECT_EQ(second.stop(), 0);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
