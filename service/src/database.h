#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillarc::service {

struct DatabaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// How long a statement waits for a lock another connection holds before it
// fails with "database is locked".
inline constexpr int kBusyTimeoutMs = 5000;

// One prepared statement. Values are bound by position (from 1) and every
// statement the service runs is parameterised this way.
class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql);
  Statement(Statement&& other) noexcept : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)) {}
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement();

  Statement& bind(int index, std::int64_t value);
  Statement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
  Statement& bind(int index, std::string_view value);
  Statement& bind(int index, const std::string& value) { return bind(index, std::string_view(value)); }
  Statement& bind(int index, const char* value) { return bind(index, std::string_view(value)); }
  Statement& bind(int index, std::nullopt_t);
  template <class T>
  Statement& bind(int index, const std::optional<T>& value) {
    return value ? bind(index, *value) : bind(index, std::nullopt);
  }

  // Advances to the next row; false when there is none (or the statement
  // was not a query).
  bool step();
  // Runs a statement that returns no rows.
  void run();

  bool isNull(int column) const;
  std::int64_t integer(int column) const;
  std::string text(int column) const;

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
 public:
  // `writes`, when given, is the turn every write on this connection (a
  // Transaction, or a statement run outside one) takes before it asks
  // SQLite for the write lock (see Database).
  explicit Connection(const std::filesystem::path& file, std::mutex* writes = nullptr);
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection();

  void exec(std::string_view sql);

  template <class... Args>
  Statement query(std::string_view sql, const Args&... args) {
    Statement statement(db_, sql);
    int index = 1;
    (statement.bind(index++, args), ...);
    return statement;
  }

  // Runs a statement that returns no rows. Outside a transaction it takes
  // the same turn a transaction does, since it writes on its own.
  template <class... Args>
  void run(std::string_view sql, const Args&... args) {
    auto statement = query(sql, args...);
    std::unique_lock<std::mutex> turn;
    if (writes_ && sqlite3_get_autocommit(db_)) turn = std::unique_lock(*writes_);
    statement.run();
  }

  std::int64_t lastInsertId() const { return sqlite3_last_insert_rowid(db_); }
  int changes() const { return sqlite3_changes(db_); }

 private:
  friend class Transaction;
  sqlite3* db_ = nullptr;
  std::mutex* writes_ = nullptr;
};

// Commits on commit(), rolls back when left without it (an exception).
class Transaction {
 public:
  explicit Transaction(Connection& connection);
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction();
  void commit();

 private:
  std::unique_lock<std::mutex> turn_;
  Connection& connection_;
  bool done_ = false;
};

// A small pool of connections to one database file, so that request threads
// read side by side (the file is in WAL mode) without sharing a handle.
// Their writes take turns on one mutex before they begin: SQLite's
// own write lock is waited for by polling (sleeps of up to 100 ms between
// tries), and under a steady stream of commits a writer could miss every
// gap until its busy time-out and fail with "database is locked".
class Database {
 public:
  explicit Database(std::filesystem::path file);

  class Lease {
   public:
    Lease(Database& owner, std::unique_ptr<Connection> connection);
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }

   private:
    Database* owner_;
    std::unique_ptr<Connection> connection_;
  };

  Lease connect();

 private:
  friend class Lease;
  void giveBack(std::unique_ptr<Connection> connection);

  std::filesystem::path file_;
  std::mutex writes_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace quillarc::service
