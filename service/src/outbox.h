#pragma once

#include <ostream>
#include <string_view>

#include "database.h"

namespace quillarc::service {

// There is no mail server: mail the service would send is kept in the
// outbox table, which `quillarc-service --outbox` prints.
void queueMail(Connection& db, std::string_view recipient, std::string_view subject, std::string_view body);
void printOutbox(Connection& db, std::ostream& out);

}  // namespace quillarc::service
