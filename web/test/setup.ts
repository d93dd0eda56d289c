import { afterEach } from "vitest";

// Each test starts from empty web storage, as a fresh window would. Tests
// that run without a document (the node environment) have no storage.
afterEach(() => {
  if (typeof localStorage === "undefined") return;
  localStorage.clear();
  sessionStorage.clear();
});
