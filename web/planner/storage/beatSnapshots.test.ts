import { installFakeShell, type FakeShell } from "../../test/fakeShell";
import { flushWorkingFiles } from "./workingFiles";
import { copyBeatSnapshots, legacySnapshotKey, loadBeatSnapshots, readBeatSnapshots, type BeatSnapshot } from "./beatSnapshots";
import { openBeatVersions } from "../writing/versions/beatVersions";
import { manualSnapshot } from "../writing/versions/snapshotEdits";

let shell: FakeShell;
beforeEach(() => {
  shell = installFakeShell({ localDataExists: true });
  localStorage.clear();
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  shell.uninstall();
});

const path = (id: string) => `${shell.dirs.appLocalData}/pv-beat-snaps-v1-${id}.json`;
const stored = (id: string) => JSON.parse(shell.fs.read(path(id)) ?? "null");
const version = (ts: number, label = `v${ts}`): BeatSnapshot => ({ ts, label, html: `<p>${label}</p>` });

describe("reading a beat's versions", () => {
  it("reads the file, else the fallback key, else nothing; an unsafe id reads nothing", async () => {
    shell.fs.write(path("b-1"), JSON.stringify([version(2), { junk: true }]));
    localStorage.setItem("qc:snapv2:b-2", JSON.stringify([version(1)]));
    expect(await readBeatSnapshots("b-1")).toEqual([version(2)]);
    expect(await readBeatSnapshots("b-2")).toEqual([version(1)]);
    expect(await readBeatSnapshots("b-3")).toEqual([]);
    expect(await readBeatSnapshots("../writing/b-1")).toEqual([]);
  });

  it("the legacy key names the slot and the stack, x for none", () => {
    expect(legacySnapshotKey(3, -1)).toBe("qc:snap:3:x");
    expect(legacySnapshotKey(0, 2)).toBe("qc:snap:0:2");
    expect(legacySnapshotKey(null, null)).toBe("qc:snap:x:x");
  });
});

describe("moving versions kept by position", () => {
  it("merges them into the beat's file, newest first, and only then removes the key", async () => {
    shell.fs.write(path("b-1"), JSON.stringify([version(30), version(10)]));
    localStorage.setItem("qc:snap:2:x", JSON.stringify([version(20, "Imported"), version(10)]));
    const list = await loadBeatSnapshots("b-1", "qc:snap:2:x");
    expect(list.map((s) => s.ts)).toEqual([30, 20, 10]);
    expect(stored("b-1")).toEqual(list);
    expect(localStorage.getItem("qc:snap:2:x")).toBeNull();
  });

  it("keeps the key when the file cannot be written", async () => {
    shell.failOn("plugin:fs|write_text_file", "Permission denied (os error 13)");
    localStorage.setItem("qc:snap:2:x", JSON.stringify([version(20)]));
    expect(await loadBeatSnapshots("b-1", "qc:snap:2:x")).toEqual([version(20)]);
    expect(localStorage.getItem("qc:snap:2:x")).not.toBeNull();
  });
});

describe("the versions of an open beat", () => {
  it("a Save now made before the file is read builds on what the file holds", async () => {
    shell.fs.write(path("b-1"), JSON.stringify([version(5), version(4)]));
    const versions = openBeatVersions("b-1", () => loadBeatSnapshots("b-1", "qc:snap:0:x"));
    await versions.update((list) => manualSnapshot(list, "<p>now</p>", 100));
    await flushWorkingFiles();
    expect(stored("b-1").map((s: BeatSnapshot) => s.ts)).toEqual([100, 5, 4]);
  });
});

describe("copying a beat's versions to another beat", () => {
  it("a read of the copy made before the copy is written already finds the source's list", async () => {
    shell.fs.write(path("b-1"), JSON.stringify([version(2), version(1)]));
    const copying = copyBeatSnapshots("b-1", "b-2");
    expect(await readBeatSnapshots("b-2")).toEqual([version(2), version(1)]);
    expect(await copying).toEqual([version(2), version(1)]);
    await flushWorkingFiles();
    expect(stored("b-2")).toEqual(stored("b-1"));
  });

  it("a source without versions writes nothing", async () => {
    expect(await copyBeatSnapshots("b-1", "b-2")).toEqual([]);
    await flushWorkingFiles();
    expect(shell.fs.read(path("b-2"))).toBeUndefined();
  });
});
