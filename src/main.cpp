// Process entry of the desktop program.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lib/app_dirs.h"
#include "lib/context.h"
#include "lib/run.h"
#include "shell/gtk/backend.h"

int main(int argc, char** argv) {
  shell::gtk::BackendOptions options;
  options.application_id = quillarc::kIdentifier;
  options.args.assign(argv, argv + argc);
  options.connect_to = {QUILLARC_SERVICE_URL};
  for (int i = 1; i < argc; ++i) {
    // Lets WebKitWebDriver drive the main web view (end-to-end tests).
    if (std::strcmp(argv[i], "--automation") == 0) options.automation = true;
  }
  auto data_dir = quillarc::app_local_data_dir(quillarc::kIdentifier);
  if (!data_dir) {
    std::fputs("cannot find the home folder for the local data directory\n", stderr);
    return 1;
  }
  options.storage_dir = (*data_dir / "webview").string();
  quillarc::RunOptions run_options;
  // End-to-end tests answer the open and save dialogs from a file; never outside automation.
  if (const char* answers = std::getenv("QUILLARC_DIALOG_ANSWERS"); options.automation && answers && *answers) {
    run_options.dialog_answers = answers;
  }
  // Tests that drive the program with real pointer and keys ask its pages through a socket.
  if (const char* probe = std::getenv("QUILLARC_PROBE_SOCKET"); probe && *probe) options.test_probe = probe;
  // End-to-end tests fail on a page's content-policy refusals and uncaught errors.
  const bool under_test = options.automation || !options.test_probe.empty();
  if (const char* faults = std::getenv("QUILLARC_PAGE_FAULTS"); under_test && faults && *faults) {
    options.page_faults = faults;
  }
  shell::gtk::GtkBackend backend(options);
  return quillarc::run(backend, quillarc::build_context, run_options);
}
