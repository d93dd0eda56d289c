#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "database.h"

namespace quillarc::service {

// There is no mail server: mail the service would send is kept in the
// outbox table, which `quillarc-service --outbox` prints, and
// `--follow-outbox` shows as it is sent.
void queueMail(Connection& db, std::string_view recipient, std::string_view subject, std::string_view body);
void printOutbox(Connection& db, std::ostream& out);

// Prints each mail queued from now on, looking again each time `waitForMore`
// returns true, until it returns false.
void followOutbox(Connection& db, std::ostream& out, const std::function<bool()>& waitForMore);

}  // namespace quillarc::service
