// @vitest-environment node
import { Worker } from "node:worker_threads";
import { describe, expect, it } from "vitest";
import { shareTexts } from "./sharedTexts";

/**
 * How many strings of each of `words` (as "probe WORD") a fresh engine holds
 * once `shareTexts` has run over lists of copies built as a parse builds them.
 * Equal strings cannot be told apart in JavaScript, so the count is read from
 * a heap snapshot of a worker of its own, which holds little else.
 */
async function stringsHeld(lists: (string | null)[][], current: (string | null)[]): Promise<Record<string, number>> {
  const worker = new Worker(
    `const { parentPort, workerData } = require("node:worker_threads");
    const shareTexts = ${shareTexts.toString()};
    // A string of its own, as JSON.parse makes each one.
    const fresh = (word) => (word === null ? null : [..."probe " + word].join(""));
    globalThis.kept = { current: workerData.current.map(fresh), lists: workerData.lists.map((list) => list.map(fresh)) };
    shareTexts(globalThis.kept.lists, globalThis.kept.current);
    parentPort.postMessage("shared");
    setInterval(() => {}, 60_000);`,
    { eval: true, workerData: { lists, current } },
  );
  try {
    await new Promise((resolve, reject) => worker.once("message", resolve).once("error", reject));
    let text = "";
    for await (const chunk of await worker.getHeapSnapshot()) text += chunk;
    const { snapshot, nodes, strings } = JSON.parse(text) as { snapshot: { meta: { node_fields: string[]; node_types: [string[]] } }; nodes: number[]; strings: string[] };
    const fields = snapshot.meta.node_fields;
    const [typeAt, nameAt] = [fields.indexOf("type"), fields.indexOf("name")];
    const held: Record<string, number> = {};
    for (let i = 0; i < nodes.length; i += fields.length) {
      const name = strings[nodes[i + nameAt]];
      if (snapshot.meta.node_types[0][nodes[i + typeAt]] === "string" && name.startsWith("probe ") && name !== "probe ") {
        const word = name.slice("probe ".length);
        held[word] = (held[word] ?? 0) + 1;
      }
    }
    return held;
  } finally {
    await worker.terminate();
  }
}

describe("sharing texts read back with the board's", () => {
  it("keeps every list's values, whatever matches the board or the list before it", () => {
    const current = ["one", null, "three", "four"];
    // Copies built afresh, as a parse makes them.
    const copy = (text: string) => [...text].join("");
    const lists = [
      [copy("one"), copy("two"), null, copy("four")],
      [copy("one"), copy("two"), copy("three")],
      [],
      [copy("other"), null, copy("three"), copy("four"), copy("five")],
    ];
    const values = structuredClone(lists);
    shareTexts(lists, current);
    expect(lists).toEqual(values);
  });

  it("leaves one string of each text that equals the board's or the list's before it at its place", async () => {
    const held = await stringsHeld(
      [
        ["one", "two", null, "four"],
        ["one", "two", "three"],
        ["other", null, "three", "four", "five"],
      ],
      ["one", null, "three", "four"],
    );
    // "four" in the third list is the board's, though the list before it has none there;
    // "three" in the third list is the second list's, "two" the first's.
    expect(held).toEqual({ one: 1, two: 1, three: 1, four: 1, other: 1, five: 1 });
  });

  it("passes over an entry whose notes are not a list", () => {
    const lists = [null as unknown as string[], ["a"]];
    shareTexts(lists, ["a"]);
    expect(lists).toEqual([null, ["a"]]);
  });
});
