// @vitest-environment node
import { sceneRefOptions } from "./SceneRefSelect";

describe("scene select options", () => {
  it("lists each slot with its stack cards under it, skipping empty slots and excluded keys", () => {
    const options = sceneRefOptions(["Dawn", null, null], [null, ["Parry", null], null], [true, true, false], ["1.0"]);
    expect(options.map((o) => [o.key, o.label])).toEqual([
      ["0", "Dawn"],
      ["1", "Scene 02"],
      ["1.1", "↳ Stack 3"],
    ]);
  });

  it("stops taking slots at 200 options, the last slot with all its stack cards", () => {
    const slots = Array.from({ length: 300 }, () => null);
    const stacks = slots.map((_, slot) => (slot === 198 ? ["a", "b", "c"] : null));
    const options = sceneRefOptions(slots, stacks);
    expect(options).toHaveLength(202);
    expect(options.at(-1)).toMatchObject({ slot: 198, stack: 2 });
  });

  it("offers the chosen place even when the limit cut its slot off, once", () => {
    const slots = Array.from({ length: 300 }, (_, slot) => (slot === 250 ? "Late" : null));
    const stacks = slots.map((_, slot) => (slot % 50 === 0 ? ["x", "y"] : null));
    const tail = (selected: { slot: number; stack: number | null }) => sceneRefOptions(slots, stacks, undefined, [], selected).slice(-2);
    expect(tail({ slot: 250, stack: null }).map((o) => [o.key, o.label])).toEqual([
      ["191", "Scene 192"],
      ["250", "Late"],
    ]);
    expect(tail({ slot: 250, stack: 1 }).at(-1)).toMatchObject({ key: "250.1", label: "↳ y" });
    expect(sceneRefOptions(slots, stacks, undefined, [], { slot: 3, stack: null })).toHaveLength(200);
  });
});
