import { maxNesting, nestsDeeperThan } from "./fileBounds";

/** Lists inside one another, `depth` levels in all. */
function nested(depth: number): unknown {
  let value: unknown[] = [];
  for (let level = 1; level < depth; level++) value = [value];
  return value;
}

describe("the nesting bound", () => {
  it.each([
    ["a plain value", "text", false],
    ["lists exactly at the bound", nested(maxNesting), false],
    ["lists one level past it", nested(maxNesting + 1), true],
    ["an object past it inside a list", [{ a: { b: nested(maxNesting - 2) } }], true],
    ["a hundred thousand levels", nested(100_000), true],
  ])("%s", (_name, value, deeper) => {
    expect(nestsDeeperThan(value, maxNesting)).toBe(deeper);
  });
});
