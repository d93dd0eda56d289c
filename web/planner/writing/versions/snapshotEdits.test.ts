import type { BeatSnapshot } from "../../storage/beatSnapshots";
import { autoSnapshot, manualSnapshot, renameSnapshot } from "./snapshotEdits";

const version = (ts: number, auto = false): BeatSnapshot => ({ ts, label: `v${ts}`, html: `<p>v${ts}</p>`, ...(auto ? { auto: true as const } : {}) });
const autos = (list: BeatSnapshot[]) => list.filter((s) => s.auto).map((s) => s.ts);
const manual = (list: BeatSnapshot[]) => list.filter((s) => !s.auto).map((s) => s.ts);

describe("autoSnapshot", () => {
  it.each([
    ["unchanged HTML", [], "<p>Same</p>", "<p>Same</p>"],
    ["a blank opened note", [], "<p> </p><br>", "<p>New words</p>"],
    ["an opened note already kept as a version", [{ ts: 5, label: "Snapshot", html: "<p>Old</p>" }], "<p>Old</p>", "<p>New</p>"],
  ])("keeps nothing for %s", (_case, list, opened, html) => {
    expect(autoSnapshot(list, opened, html, 1000)).toBeNull();
  });

  it("puts the opened prose first as an automatic Before edits version", () => {
    const next = autoSnapshot([version(1)], "<p>Before</p>", "<p>After</p>", 2000)!;
    expect(next[0]).toMatchObject({ ts: 2000, html: "<p>Before</p>", auto: true });
    expect(next[0].label).toMatch(/^Before edits · /);
    expect(next.slice(1)).toEqual([version(1)]);
  });

  it("drops only the oldest automatic version past five", () => {
    const list = [version(9, true), version(8), version(7, true), version(6, true), version(5, true), version(4), version(3, true)];
    const next = autoSnapshot(list, "<p>Before</p>", "<p>After</p>", 10)!;
    expect(autos(next)).toEqual([10, 9, 7, 6, 5]);
    expect(manual(next)).toEqual([8, 4]);
  });
});

describe("hand-made versions", () => {
  it("the eleventh Save now drops the oldest hand-made version and keeps every automatic one", () => {
    let list: BeatSnapshot[] = [version(1, true), version(2, true)];
    for (let i = 0; i < 11; i++) list = manualSnapshot(list, `<p>${i}</p>`, 100 + i);
    expect(manual(list)).toHaveLength(10);
    expect(list.some((s) => s.html === "<p>0</p>")).toBe(false);
    expect(list[0]).toMatchObject({ ts: 110, html: "<p>10</p>" });
    expect(autos(list)).toEqual([1, 2]);
  });

  it("two made in the same millisecond keep their own identity", () => {
    const list = manualSnapshot(manualSnapshot([], "<p>a</p>", 50), "<p>b</p>", 50);
    expect(new Set(list.map((s) => s.ts)).size).toBe(2);
  });

  it("renaming an automatic version makes it hand-made; a blank name changes nothing", () => {
    const list = [version(2, true), version(1)];
    expect(renameSnapshot(list, 2, "  Draft one ")[0]).toEqual({ ts: 2, label: "Draft one", html: "<p>v2</p>" });
    expect(renameSnapshot(list, 2, "   ")).toEqual(list);
  });
});
