// @vitest-environment node
import { isLocalPath } from "./localPath";

describe("isLocalPath", () => {
  it.each(["/", "/planner", "/login?redirect=/planner", "/quillarc/refining#top"])("follows %j", (path) => {
    expect(isLocalPath(path)).toBe(true);
  });

  it.each([
    "",
    "planner",
    "//evil.example/x",
    "/\\evil.example",
    "https://evil.example/",
    "javascript:alert(1)",
    "/\t/evil.example",
    "/\n/evil.example",
    null,
    42,
  ])("refuses %j", (value) => {
    expect(isLocalPath(value)).toBe(false);
  });
});
