#include "outbox.h"

#include <ctime>

#include "service.h"

namespace quillarc::service {

void queueMail(Connection& db, std::string_view recipient, std::string_view subject, std::string_view body) {
  db.run("INSERT INTO outbox (recipient, subject, body, created_at) VALUES (?, ?, ?, ?)", recipient, subject, body,
         now());
}

void printOutbox(Connection& db, std::ostream& out) {
  auto mail = db.query("SELECT id, recipient, subject, body, created_at FROM outbox ORDER BY id");
  bool any = false;
  while (mail.step()) {
    std::time_t sent = mail.integer(4);
    char date[32];
    std::strftime(date, sizeof date, "%Y-%m-%d %H:%M:%S UTC", std::gmtime(&sent));
    out << "Message " << mail.integer(0) << "\nDate: " << date << "\nTo: " << mail.text(1)
        << "\nSubject: " << mail.text(2) << "\n\n"
        << mail.text(3) << "\n\n";
    any = true;
  }
  if (!any) out << "The outbox is empty.\n";
}

}  // namespace quillarc::service
