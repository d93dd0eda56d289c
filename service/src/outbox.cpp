#include "outbox.h"

#include <cstdint>
#include <ctime>

#include "service.h"

namespace quillarc::service {

void queueMail(Connection& db, std::string_view recipient, std::string_view subject, std::string_view body) {
  db.run("INSERT INTO outbox (recipient, subject, body, created_at) VALUES (?, ?, ?, ?)", recipient, subject, body,
         now());
}

namespace {

constexpr const char* kMailAfter =
    "SELECT id, recipient, subject, body, created_at FROM outbox WHERE id > ? ORDER BY id";

// Prints the mail of the current row; returns its id.
std::int64_t printMail(Statement& mail, std::ostream& out) {
  std::time_t sent = mail.integer(4);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&sent));
  out << "Message " << mail.integer(0) << "\nDate: " << date << "\nTo: " << mail.text(1)
      << "\nSubject: " << mail.text(2) << "\n\n"
      << mail.text(3) << "\n\n";
  return mail.integer(0);
}

}  // namespace

void printOutbox(Connection& db, std::ostream& out) {
  auto mail = db.query(kMailAfter, std::int64_t{0});
  bool any = false;
  while (mail.step()) {
    printMail(mail, out);
    any = true;
  }
  if (!any) out << "The outbox is empty.\n";
}

void followOutbox(Connection& db, std::ostream& out, const std::function<bool()>& waitForMore) {
  std::int64_t seen = 0;
  {
    // Finished before the loop: an open statement would hold the connection
    // to the database as it was, hiding mail sent later.
    auto newest = db.query("SELECT coalesce(max(id), 0) FROM outbox");
    newest.step();
    seen = newest.integer(0);
  }
  out << "Showing each mail the service sends as it is sent (no real mail is sent).\n\n" << std::flush;
  while (waitForMore()) {
    auto mail = db.query(kMailAfter, seen);
    while (mail.step()) seen = printMail(mail, out);
    out << std::flush;
  }
}

}  // namespace quillarc::service
