// The database's connections: a write that finds a transaction writing
// waits for its turn however long that takes, instead of failing when
// SQLite's busy time-out runs out.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include "database.h"

using namespace quillarc::service;

namespace {

struct TemporaryDatabase {
  TemporaryDatabase() {
    char pattern[] = "/tmp/quillarc-database-test-XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
  }
  ~TemporaryDatabase() { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

// How the second writer writes: in a transaction of its own, or with one
// statement outside any.
using Write = void (*)(Connection&);

class DatabaseWrite : public ::testing::TestWithParam<std::pair<const char*, Write>> {};

TEST_P(DatabaseWrite, WaitsItsTurnBehindALongTransactionInsteadOfFailing) {
  TemporaryDatabase temporary;
  Database database(temporary.dir / "service.db");
  database.connect()->exec("CREATE TABLE note (text TEXT)");

  std::promise<void> writing;
  std::thread first([&] {
    auto db = database.connect();
    Transaction transaction(*db);
    db->run("INSERT INTO note (text) VALUES ('first')");
    writing.set_value();
    // Held past the busy time-out on purpose: that is how long a writer
    // polling SQLite's own lock would wait before giving up.
    std::this_thread::sleep_for(std::chrono::milliseconds(kBusyTimeoutMs + 1000));
    transaction.commit();
  });
  writing.get_future().wait();

  auto db = database.connect();
  EXPECT_NO_THROW(GetParam().second(*db));
  first.join();
  auto rows = db->query("SELECT group_concat(text, ',') FROM (SELECT text FROM note ORDER BY rowid)");
  ASSERT_TRUE(rows.step());
  EXPECT_EQ(rows.text(0), "first,second");
}

INSTANTIATE_TEST_SUITE_P(
    SecondWriter, DatabaseWrite,
    ::testing::Values(std::pair<const char*, Write>{"InATransaction",
                                                    [](Connection& db) {
                                                      Transaction transaction(db);
                                                      db.run("INSERT INTO note (text) VALUES ('second')");
                                                      transaction.commit();
                                                    }},
                      std::pair<const char*, Write>{"OnItsOwn",
                                                    [](Connection& db) {
                                                      db.run("INSERT INTO note (text) VALUES ('second')");
                                                    }}),
    [](const auto& info) { return std::string(info.param.first); });

}  // namespace
