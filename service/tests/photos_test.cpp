// The placeholder photos of the example projects' locations.
#include <gtest/gtest.h>

#include "service_process.h"

using namespace quillarc::service::testing;

namespace {

// Fetches placeholder images from a running service and compares raw bodies, headers and statuses.
// Each test starts its own service and uses a plain httplib client.
TEST(Photos, AnAddressAlwaysDrawsTheSameCaptionedLandscape) {
  ServiceProcess service;
  httplib::Client client("127.0.0.1", service.port());
  givePatience(client);
  auto first = client.Get("/seed/emerald-city/800/400");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 200);
  EXPECT_EQ(first->get_header_value("Content-Type"), "image/svg+xml");
  EXPECT_NE(first->body.find(R"(width="800" height="400")"), std::string::npos);
  EXPECT_NE(first->body.find(">Emerald City</text>"), std::string::npos);
  EXPECT_EQ(first->body.find("<script"), std::string::npos);
  // Whole bodies are compared, so nothing that varies between requests, such as the time, may
  // enter the drawing.
  EXPECT_EQ(client.Get("/seed/emerald-city/800/400")->body, first->body);
  EXPECT_NE(client.Get("/seed/kansas-farm/800/400")->body, first->body);
}

TEST(Photos, RefusesOtherAddresses) {
  ServiceProcess service;
  httplib::Client client("127.0.0.1", service.port());
  givePatience(client);
  struct Case {
    const char* path;
    int status;
  };
  // A well-formed address with a size out of range, here 0 or 4000, gets 400. A seed with
  // capitals, spaces or markup gets 404, as does a missing height.
  for (auto c : {Case{"/seed/emerald-city/0/400", 400}, Case{"/seed/emerald-city/800/4000", 400},
                 Case{"/seed/Emerald%20City/800/400", 404}, Case{"/seed/%3Cscript%3E/800/400", 404},
                 Case{"/seed/emerald-city/800", 404}}) {
    auto answer = client.Get(c.path);
    ASSERT_TRUE(answer) << c.path;
    EXPECT_EQ(answer->status, c.status) << c.path;
  }
}

}  // namespace
