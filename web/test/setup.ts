import { afterEach } from "vitest";

// Tests that run without a document (the node environment) get none of the
// page set-up below.
if (typeof document !== "undefined") {
  // A wait for the page (findBy…, waitFor) allows what a busy machine needs;
  // a wait that never succeeds still fails.
  const { configure } = await import("@testing-library/dom");
  configure({ asyncUtilTimeout: 5_000 });

  // Each test starts from empty web storage, as a fresh window would.
  afterEach(() => {
    localStorage.clear();
    sessionStorage.clear();
  });
}
