import { afterEach } from "vitest";

// Each test starts from empty web storage, as a fresh window would.
afterEach(() => {
  localStorage.clear();
  sessionStorage.clear();
});
