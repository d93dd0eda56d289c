// Prints the content policy the program serves its pages under, so that the
// interface's page tests in a browser serve theirs under the same one.

#include <cstdio>

#include "shell/core/content_policy.h"

int main() {
  std::puts(shell::content_security_policy({QUILLARC_SERVICE_URL}).c_str());
  return 0;
}
