#include "database.h"

namespace quillarc::service {

namespace {

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db));
}

}  // namespace

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr) != SQLITE_OK)
    fail(db_, "prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement& Statement::bind(int index, std::int64_t value) {
  if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
  if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
      SQLITE_OK)
    fail(db_, "bind");
  return *this;
}

Statement& Statement::bind(int index, std::nullopt_t) {
  if (sqlite3_bind_null(stmt_, index) != SQLITE_OK) fail(db_, "bind");
  return *this;
}

bool Statement::step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  fail(db_, "step");
}

void Statement::run() {
  while (step()) {
  }
}

bool Statement::isNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::int64_t Statement::integer(int column) const { return sqlite3_column_int64(stmt_, column); }

std::string Statement::text(int column) const {
  auto* data = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

Connection::Connection(const std::filesystem::path& file, std::mutex* writes) : writes_(writes) {
  if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw DatabaseError("open " + file.string() + ": " + message);
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  try {
    // SQLite answers the journal mode it could set, and keeps the old one
    // where the file system cannot share the log's index: the service then
    // refuses to start rather than run without what it promises.
    auto mode = query("PRAGMA journal_mode=WAL");
    auto journal = mode.step() ? mode.text(0) : std::string();
    if (journal != "wal" && journal != "memory")
      throw DatabaseError("open " + file.string() + ": journal mode is " + journal + ", not wal");
    // Every commit is on disk in the write-ahead log before it is answered,
    // so a write the service acknowledged survives its process being killed
    // and the machine losing power.
    exec("PRAGMA foreign_keys=ON; PRAGMA synchronous=FULL;");
    // Reads map the file instead of copying it page by page: every commit
    // empties the other connections' page caches, and a search scans the
    // whole technique table again after each sign-in's commit.
    exec("PRAGMA mmap_size=268435456;");
  } catch (...) {
    sqlite3_close(db_);
    throw;
  }
}

Connection::~Connection() { sqlite3_close(db_); }

void Connection::exec(std::string_view sql) {
  std::string text(sql);
  char* error = nullptr;
  if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw DatabaseError("exec: " + message);
  }
}

Transaction::Transaction(Connection& connection)
    : turn_(connection.writes_ ? std::unique_lock(*connection.writes_) : std::unique_lock<std::mutex>()),
      connection_(connection) {
  connection_.exec("BEGIN IMMEDIATE");
}

Transaction::~Transaction() {
  if (!done_) {
    try {
      connection_.exec("ROLLBACK");
    } catch (const DatabaseError&) {
    }
  }
}

void Transaction::commit() {
  connection_.exec("COMMIT");
  done_ = true;
  if (turn_) turn_.unlock();
}

Database::Database(std::filesystem::path file) : file_(std::move(file)) {}

Database::Lease::Lease(Database& owner, std::unique_ptr<Connection> connection)
    : owner_(&owner), connection_(std::move(connection)) {}

Database::Lease::~Lease() {
  if (connection_) owner_->giveBack(std::move(connection_));
}

Database::Lease Database::connect() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
  }
  return Lease(*this, std::make_unique<Connection>(file_, &writes_));
}

void Database::giveBack(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace quillarc::service
