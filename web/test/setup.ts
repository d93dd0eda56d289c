import { afterEach, vi } from "vitest";
import { patienceMs as waitLimitMs } from "./patience";

// A wait for a condition (vi.waitFor, and below findBy… and waitFor) allows
// what a busy machine needs; a wait that never succeeds still fails, within
// the test's own time limit.
const waitFor = vi.waitFor;
vi.waitFor = ((callback, options) =>
  waitFor(callback, typeof options === "number" ? options : { timeout: waitLimitMs, ...options })) as typeof vi.waitFor;

// Tests that run without a document (the node environment) get none of the
// page set-up below.
if (typeof document !== "undefined") {
  const { configure } = await import("@testing-library/dom");
  configure({ asyncUtilTimeout: waitLimitMs });

  // Each test starts from empty web storage, as a fresh window would.
  afterEach(() => {
    localStorage.clear();
    sessionStorage.clear();
  });
}
