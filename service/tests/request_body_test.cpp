// Request bodies: read only up to the limit however they are framed, and
// taken only when declared as JSON.
#include <gtest/gtest.h>
#include <zlib.h>

#include "service_process.h"

using namespace quillarc::service::testing;

namespace {

// Sends requests of chosen size, framing and headers to a running service and checks the status,
// the error and, for huge bodies, the memory used. The cases are table rows: head and the body
// helpers build the two halves of a request, and streamRequest sends them. The login names an
// account these tests do not create, so 401 shows that the body was read and parsed, while 413 and
// 415 show that it was turned away.
constexpr size_t kLimit = 64 * 1024;
constexpr long kMiB = 1024;  // in KiB, as /proc counts

// Ends with its own line break so that further header lines can be appended directly.
const std::string kJson = "Content-Type: application/json\r\n";
const std::string kLogin = R"({"email": "nobody@example.com", "password": "long enough pw"})";

// The blank line that ends the headers is left out, so the framing can still be added. Anything
// passed in headers must end with a line break.
std::string head(const std::string& method, const std::string& path, const std::string& headers = kJson) {
  return method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers;
}

// The login body padded with spaces to exactly `size` bytes.
std::string loginOfSize(size_t size) { return kLogin + std::string(size - kLogin.size(), ' '); }

// compressBound gives the worst-case size for the buffer. compress2 then overwrites size with the
// bytes really written, and the resize cuts off the rest.
std::string deflated(const std::string& text) {
  uLongf size = compressBound(text.size());
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()), text.size(),
            Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

struct Streamed {
  const char* what;
  std::string head;
  std::string body;
  Framing framing;
  int status;
};

TEST(RequestBody, OneOverTheLimitIsRefusedAtOnceWithoutTheServiceGrowing) {
  const std::string huge(10 * 1024 * 1024, 'x');
  const std::string justOver(70 * 1024, 'x');
  // The expected statuses also fix which refusal wins: a wrong type, unknown route, foreign origin
  // or wrong method is reported as such although the body is too large as well. The compressed
  // case shrinks 10 MiB of one letter to roughly 10 KiB, well under the limit, so it gets 413 only
  // if the inflated bytes are counted.
  const std::vector<Streamed> cases{
      {"chunked, 70 KiB", head("POST", "/api/auth/login"), justOver, Framing::Chunked, 413},
      {"chunked, 10 MiB", head("POST", "/api/auth/login"), huge, Framing::Chunked, 413},
      {"with its length, 10 MiB", head("POST", "/api/auth/login"), huge, Framing::ContentLength, 413},
      {"compressed, inflating to 10 MiB", head("POST", "/api/auth/login", kJson + "Content-Encoding: deflate\r\n"),
       deflated(huge), Framing::ContentLength, 413},
      {"chunked and not declared JSON", head("POST", "/api/auth/login", "Content-Type: text/plain\r\n"), huge,
       Framing::Chunked, 415},
      {"chunked, to no route", head("POST", "/api/nothing-here"), huge, Framing::Chunked, 404},
      {"chunked, from a foreign page", head("POST", "/api/auth/login", kJson + "Origin: https://elsewhere.example\r\n"),
       huge, Framing::Chunked, 403},
      {"chunked, on a DELETE", head("DELETE", "/api/account/delete", ""), huge, Framing::Chunked, 413},
      {"chunked, on a GET", head("GET", "/api/version", ""), huge, Framing::Chunked, 413},
      {"with its length, on a GET", head("GET", "/api/version", ""), huge, Framing::ContentLength, 413},
      {"with its length, on a PUT", head("PUT", "/api/auth/login"), huge, Framing::ContentLength, 405},
  };
  ServiceProcess service;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One service serves all the cases, so the peak is reset first; otherwise growth in an earlier
    // case would be charged to this one.
    service.resetPeakMemory();
    long before = service.residentKiB();
    auto answer = streamRequest(service.port(), c.head, c.body, c.framing);
    EXPECT_EQ(answer.status, c.status);
    EXPECT_TRUE(answer.body.is_object() && answer.body["error"].is_string());
    // The rest of the body was never read as a request of its own.
    EXPECT_EQ(answer.after, "");
    // Reading any of these bodies whole would add 10 MiB.
    EXPECT_LT(service.peakResidentKiB() - before, 4 * kMiB);
  }
  EXPECT_EQ(Api(service).get("/api/version").status, 200);
}

TEST(RequestBody, BodiesUpToTheLimitAreReadHoweverFramed) {
  const std::string close = kJson + "Connection: close\r\n";
  // The limit is inclusive: 65536 bytes reach the login and give 401, 65537 give 413. The padding
  // is trailing whitespace, which JSON allows, so size is all that differs between those rows.
  const std::vector<Streamed> cases{
      {"chunked", head("POST", "/api/auth/login", close), kLogin, Framing::Chunked, 401},
      {"chunked, exactly the limit", head("POST", "/api/auth/login", close), loginOfSize(kLimit), Framing::Chunked,
       401},
      {"chunked, one byte over", head("POST", "/api/auth/login", close), loginOfSize(kLimit + 1), Framing::Chunked,
       413},
      {"with its length, exactly the limit", head("POST", "/api/auth/login", close), loginOfSize(kLimit),
       Framing::ContentLength, 401},
      {"compressed", head("POST", "/api/auth/login", close + "Content-Encoding: deflate\r\n"), deflated(kLogin),
       Framing::ContentLength, 401},
  };
  ServiceProcess service;
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto answer = streamRequest(service.port(), c.head, c.body, c.framing);
    EXPECT_EQ(answer.status, c.status);
    if (c.status == 401) {
      // The text shows that the 401 comes from checking the credentials, which needs the email and
      // password out of the body.
      EXPECT_EQ(answer.body["error"], "Invalid email or password");
    }
  }
}

TEST(RequestBody, OnlyJsonIsTakenAsJson) {
  struct Typed {
    std::string headers;
    int status;
  };
  // Letter case, parameters and a space before the semicolon make no difference, but the media
  // type must match as a whole: jsonp and json5 merely begin with the right name. The last two
  // rows are an empty type and no header at all.
  const std::vector<Typed> cases{
      {"Content-Type: application/json\r\n", 401},
      {"Content-Type: application/json; charset=utf-8\r\n", 401},
      {"Content-Type: application/json;charset=UTF-8\r\n", 401},
      {"Content-Type: application/json ; charset=utf-8\r\n", 401},
      {"Content-Type: Application/JSON\r\n", 401},
      {"Content-Type: application/jsonp\r\n", 415},
      {"Content-Type: application/json5\r\n", 415},
      {"Content-Type: application/json-seq; charset=utf-8\r\n", 415},
      {"Content-Type: application/json, text/plain\r\n", 415},
      {"Content-Type: text/json\r\n", 415},
      {"Content-Type: text/plain\r\n", 415},
      {"Content-Type: application/x-www-form-urlencoded\r\n", 415},
      {"Content-Type: multipart/form-data; boundary=x\r\n", 415},
      {"Content-Type: \r\n", 415},
      {"", 415},
  };
  ServiceProcess service;
  for (auto& c : cases) {
    SCOPED_TRACE(c.headers);
    // The body is the same valid login each time, so the header alone decides between 401 and 415.
    auto answer = streamRequest(service.port(), head("POST", "/api/auth/login", c.headers + "Connection: close\r\n"),
                                kLogin, Framing::ContentLength);
    EXPECT_EQ(answer.status, c.status);
    if (c.status == 415) {
      EXPECT_EQ(answer.body["error"], "Content-Type must be application/json");
    }
  }
}

}  // namespace
