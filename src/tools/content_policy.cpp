// Prints the content policy the program serves its pages under, so that the
// interface's page tests in a browser serve theirs under the same one. The
// service addresses the pages may call are the program's, or those given.

#include <cstdio>
#include <string>
#include <vector>

#include "shell/core/content_policy.h"

int main(int argc, char** argv) {
  std::vector<std::string> connect_to(argv + 1, argv + argc);
  if (connect_to.empty()) connect_to.push_back(QUILLARC_SERVICE_URL);
  std::puts(shell::content_security_policy(connect_to).c_str());
  return 0;
}
