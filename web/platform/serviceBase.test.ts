// @vitest-environment node
import { serviceBaseFrom } from "./serviceBase";

describe("service base address setting", () => {
  it.each([
    [undefined, "http://127.0.0.1:8787"],
    ["https://service.example/", "https://service.example"],
    [" https://service.example ", "https://service.example"],
    ["", ""],
  ])("%j gives %j", (setting, base) => {
    expect(serviceBaseFrom(setting)).toBe(base);
  });
});
