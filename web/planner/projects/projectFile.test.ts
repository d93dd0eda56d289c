import type { Board } from "../records/boardRecord";
import { maxBoards, maxNesting, maxSlotsPerBoard, maxStackedCards } from "./fileBounds";
import { board, documents, setUpHarness, storageSnapshot, type Harness } from "./testing/projectHarness";

let h: Harness;
afterEach(() => h.stop());
beforeEach(() => void vi.spyOn(console, "warn").mockImplementation(() => {}));

const fileKeys = [
  "version", "savedAt", "planners", "activeId", "charProfiles", "charNotes", "locationProfiles", "charColors",
  "storyQuestions", "plantPayoffs", "cmmState", "charRelTree", "charPhotos", "slotPhotos", "stackPhotos",
  "beatSnapshots", "snapshots", "customTemplates", "chapterActMap", "slotActTags", "stackActTags", "storyDateZones",
  "knowledgeItems", "charBios", "charFacts", "charBackstory", "extraChars", "extraLocations", "trackOrder",
  "writingRecord", "trackWritingRecord", "charOrder", "charPillOrder",
];

/** A Photo Card's photo as the program stores it. */
const photo = (name: string) => ({ dataUrl: `data:image/jpeg;base64,${name}` });

/** A project as another run of the program saved it: two boards, the second active, every kind of record. */
function savedProject(overrides: Record<string, unknown> = {}) {
  const first = board("first", {
    notes: ["<p>Opening night</p>", null, null],
    slotStacks: [[4, -1], null, null],
    stackNotes: [["stacked one", "stacked two"], null, null],
    stackChars: [[["Ann"], ["Bo"]], null, null],
    slotPhotos: [photo("first"), null, null],
    targetWordCount: 50000,
  });
  const second = board("second", {
    name: "Act: Two",
    slotIds: [2, 3, null],
    slotStacks: [null, [5], null],
    slotPhotos: [null, photo("second"), null],
    slotActTags: ["Act 1", null, null],
  });
  return {
    version: 1,
    savedAt: "2026-01-01T00:00:00.000Z",
    planners: [first, second],
    activeId: "second",
    charProfiles: { Ann: [{ want: "home" }] },
    charNotes: { Ann: "brave" },
    locationProfiles: { Harbour: { notes: "fog", entries: [] } },
    charColors: { Ann: "#ef4444", Bo: "#123456" },
    storyQuestions: [{ id: "sq-1", text: "Who?", raisedAt: 1, stackIdx: 0, cardUid: "stale" }],
    plantPayoffs: [{ id: "pp-1", name: "Key", plantedAt: 0 }],
    cmmState: { groups: [{ id: "g" }], links: [] },
    charRelTree: { relationships: [{ a: "Ann", b: "Bo" }], charTitles: {}, nodePositions: {}, clusters: [] },
    charPhotos: { Ann: "data:image/webp;base64,YW5u" },
    slotPhotos: [null, photo("second"), null],
    stackPhotos: null,
    beatSnapshots: { "qc:snap:1:x": [{ ts: 1, label: "v1", html: "<p>x</p>" }] },
    snapshots: [{ id: "snap-1-abcd", name: "Before", createdAt: 5, namespace: "first", plannersData: "{}" }],
    customTemplates: [{ id: "ct-1-abcd", name: "Mine", includesCards: true, plannerData: JSON.stringify({ id: "first" }) }],
    chapterActMap: { "Chapter 1": "Act 1" },
    slotActTags: ["Act 1", null, null],
    stackActTags: null,
    storyDateZones: [{ id: "zone-1", name: "Day one" }],
    knowledgeItems: [{ id: "kn-1", name: "Secret", raisedAt: 0 }],
    charBios: { Ann: { age: "30" } },
    charFacts: { Ann: [{ id: "f1", category: "trait", text: "tall" }] },
    charBackstory: { Ann: [{ id: "b1", text: "grew up by the sea" }] },
    extraChars: ["Cy"],
    extraLocations: ["Mill"],
    trackOrder: ["Track 1"],
    writingRecord: { v: 1, createdAt: 1, entries: [] },
    trackWritingRecord: true,
    ...overrides,
  };
}

async function open(text: string, path = `${documents}/Saved.qlrc`) {
  return h.m.openProjectText(h.session, text, { path, name: path.slice(path.lastIndexOf("/") + 1) });
}

/** What the open makes of records it fills in or maps, as the save then writes them. */
const WRITTEN_AS: Record<string, unknown> = {
  charColors: { Ann: "#4a70a8", Bo: "#123456" },
  stackPhotos: [null, null, null],
  stackActTags: [null, null, null],
  charOrder: { mode: "alpha", zones: { main: [], secondary: [], extras: [] } },
  charPillOrder: [],
};

function stripSavedAt(text: string) {
  const { savedAt: _savedAt, ...rest } = JSON.parse(text);
  return rest;
}

describe("project file", () => {
  it("opens a saved project and saves it again with the same text but for savedAt", async () => {
    h = await setUpHarness();
    expect(await open(JSON.stringify(savedProject()))).toBe("opened");
    const first = h.m.projectFileText(await h.commands.buildFile());
    expect(Object.keys(JSON.parse(first))).toEqual(fileKeys);
    expect(first).toBe(JSON.stringify(JSON.parse(first), null, 2));

    // What is written is what was opened, field by field: a save that wrote
    // one record in another's place would still save the same text twice.
    const opened = savedProject();
    const written = JSON.parse(first);
    for (const key of fileKeys.filter((k) => !["savedAt", "planners"].includes(k))) {
      if (key in WRITTEN_AS) expect.soft(written[key], key).toEqual(WRITTEN_AS[key]);
      else expect.soft(written[key], key).toMatchObject(opened[key as keyof typeof opened] as object);
    }
    // The active board is rebuilt from the page's state, the other written as kept: each field as opened.
    expect(written.planners.map((b: Board) => b.id)).toEqual(["first", "second"]);
    opened.planners.forEach((board, i) => {
      for (const [field, value] of Object.entries(board)) {
        expect.soft(written.planners[i][field], `${board.id}.${field}`).toEqual(value);
      }
    });

    expect(await open(first)).toBe("opened");
    const second = h.m.projectFileText(await h.commands.buildFile());
    expect(stripSavedAt(second)).toEqual(stripSavedAt(first));
    expect(JSON.parse(second).savedAt).toMatch(/^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);

    const state = h.session.store.get();
    expect(state.activeId).toBe("second");
    expect(state.projectKey).toBe("first");
    expect(state.planners.map((b) => b.name)).toEqual(["first", "Act: Two"]);
    expect(state.records.extraLocs).toEqual(["Mill"]);
    expect(state.trackOrder).toEqual(["Track 1"]);
    expect(h.session.recorder.getState().tracking).toBe(true);
  });

  it("writes the active board's photos at the top and opens each board with its own photos", async () => {
    h = await setUpHarness();
    await open(JSON.stringify(savedProject()));
    const file = await h.commands.buildFile();
    expect(file.slotPhotos).toEqual([null, photo("second"), null]);
    expect(file.planners[0].slotPhotos?.[0]).toEqual(photo("first"));
    await h.flush();
    const data = h.shell.dirs.appLocalData;
    expect(JSON.parse(h.shell.fs.read(`${data}/pv-slotphotos-v1-first.json`)!)[0]).toEqual(photo("first"));
    expect(JSON.parse(h.shell.fs.read(`${data}/pv-slotphotos-v1-second.json`)!)[1]).toEqual(photo("second"));
  });

  it("puts an older file's top-level photos on its active board", async () => {
    h = await setUpHarness();
    const project = savedProject({ slotPhotos: [photo("top"), null, null] });
    project.planners[1] = board("second", { slotIds: [2, 3, null] });
    await open(JSON.stringify(project));
    expect(h.session.store.get().board.slotPhotos[0]).toEqual(photo("top"));
  });

  it("refreshes arc positions from the cards' live uids", async () => {
    h = await setUpHarness();
    await open(JSON.stringify(savedProject({ activeId: "first" })));
    const { board: live } = h.session.store.get();
    const primary = live.slots[0]!.uid;
    const stacked = live.stackSlots[0]![1]!.uid;
    h.session.store.set((s) => ({
      records: {
        ...s.records,
        storyQuestions: [{ id: "sq", raisedAt: 5, stackIdx: 3, cardUid: stacked, endCardUid: primary, answeredAt: 9 }],
        plantPayoffs: [{ id: "pp", plantedAt: 2, stageCardUids: [stacked, "gone", primary], appearances: [7, 8, 9] }],
        knowledgeItems: [{ id: "kn", raisedAt: 4, stageCardUids: ["gone"], stages: [4], stageStacks: [1] }],
      },
    }));
    const file = await h.commands.buildFile();
    expect(file.storyQuestions[0]).toMatchObject({ raisedAt: 0, stackIdx: 1, answeredAt: 0, answeredStackIdx: null });
    expect(file.plantPayoffs[0]).toMatchObject({
      plantedAt: 2,
      stackIdx: null,
      appearances: [0, 0],
      appearanceStacks: [1, null],
      stageCardUids: [stacked, primary, "gone"],
    });
    expect(file.knowledgeItems[0]).toMatchObject({ raisedAt: 4, stages: [], stageStacks: null });
  });

  it("refreshes only the active board's arc items, keeping steps without uid and dropping steps whose card is gone", async () => {
    h = await setUpHarness();
    await open(JSON.stringify(savedProject({ activeId: "first" })));
    const { board: live } = h.session.store.get();
    const primary = live.slots[0]!.uid;
    const stacked = live.stackSlots[0]![1]!.uid;
    const otherBoard = { id: "sq-other", plannerIds: ["second"], raisedAt: 1, cardUid: "u9", stages: [5, 6], stageCardUids: ["u1", "u2"] };
    h.session.store.set((s) => ({
      records: {
        ...s.records,
        storyQuestions: [
          { id: "sq-moved", plannerIds: ["first"], raisedAt: 5, stackIdx: null, cardUid: stacked, stages: [], answeredAt: 2 },
          otherBoard,
          { id: "sq-mixed", stages: [7, 2, 4], stageStacks: [null, 1, null], stageCardUids: [primary, null, "deleted"] },
        ],
      },
    }));
    const [moved, other, mixed] = (await h.commands.buildFile()).storyQuestions;
    expect(moved).toMatchObject({ raisedAt: 0, stackIdx: 1, answeredAt: 2, answeredStackIdx: null });
    expect(other).toEqual(otherBoard);
    expect(mixed).toMatchObject({ stages: [0, 2], stageStacks: [null, 1], stageCardUids: [primary, null, "deleted"] });
  });

  it("maps the older character colours to muted ones and keeps chosen colours", async () => {
    h = await setUpHarness();
    await open(JSON.stringify(savedProject({ charColors: { Anna: "#EF4444", Dorothy: "#a855f7", Bo: "#123456" } })));
    expect(h.session.store.get().records.charColors).toEqual({ Anna: "#8898aa", Dorothy: "#7055a0", Bo: "#123456" });
  });

  it("opens a file without boards as one empty board named Board", async () => {
    h = await setUpHarness();
    await open(JSON.stringify({ version: 1, planners: [] }));
    const state = h.session.store.get();
    expect(state.planners).toHaveLength(1);
    expect(state.planners[0].name).toBe("Board");
    expect(state.activeId).toBe(state.planners[0].id);
  });

  it("falls back to the first board when activeId names none, and resets the character orders", async () => {
    h = await setUpHarness();
    localStorage.setItem("pv-char-order-v1-first", JSON.stringify({ mode: "zones", zones: { main: ["Ann"], secondary: [], extras: [] } }));
    await open(JSON.stringify(savedProject({ activeId: "nowhere" })));
    const state = h.session.store.get();
    expect(state.activeId).toBe("first");
    expect(state.records.charOrder).toEqual({ mode: "alpha", zones: { main: [], secondary: [], extras: [] } });
    expect(state.records.charPillOrder).toEqual([]);
  });

  it("keeps a hand-made character order and pill order across a save and reopen", async () => {
    h = await setUpHarness();
    const charOrder = { mode: "manual", zones: { main: ["Bo"], secondary: ["Ann"], extras: [] } };
    await open(JSON.stringify(savedProject({ charOrder, charPillOrder: ["Bo", "Ann"] })));
    const saved = JSON.parse(h.m.projectFileText(await h.commands.buildFile()));
    expect([saved.charOrder, saved.charPillOrder]).toEqual([charOrder, ["Bo", "Ann"]]);
    h.stop();
    h = await setUpHarness();
    await open(JSON.stringify(saved));
    const { records } = h.session.store.get();
    expect([records.charOrder, records.charPillOrder]).toEqual([charOrder, ["Bo", "Ann"]]);
  });

  it("replaces the beat versions and adds the file's snapshots and templates to the writer's own", async () => {
    h = await setUpHarness();
    localStorage.setItem("qc:snap:0:x", "[]");
    localStorage.setItem("pv-snapshots-v1", JSON.stringify([{ id: "snap-mine", name: "Mine", createdAt: 9, namespace: "other" }]));
    localStorage.setItem("pv-custom-templates-v1", JSON.stringify([{ id: "ct-mine", name: "Mine" }]));
    await open(JSON.stringify(savedProject()));
    await h.flush();
    expect(localStorage.getItem("qc:snap:0:x")).toBeNull();
    expect(JSON.parse(localStorage.getItem("qc:snap:1:x")!)[0].label).toBe("v1");
    expect(JSON.parse(localStorage.getItem("pv-snapshots-v1")!).map((s: { id: string }) => s.id)).toEqual([
      "snap-mine",
      "snap-1-abcd",
    ]);
    expect(JSON.parse(localStorage.getItem("pv-snapshots-v1")!)[1].plannersData).toBeUndefined();
    expect(JSON.parse(localStorage.getItem("pv-custom-templates-v1")!).map((t: { id: string }) => t.id)).toEqual([
      "ct-mine",
      "ct-1-abcd",
    ]);
    const data = h.shell.dirs.appLocalData;
    expect(JSON.parse(h.shell.fs.read(`${data}/pv-snapshot-snap-1-abcd.json`)!).plannersData).toBe("{}");
    expect(JSON.parse(h.shell.fs.read(`${data}/pv-custom-template-ct-1-abcd.json`)!)).toBe('{"id":"first"}');
  });

  it("carries every beat's versions by beat id beside the position-keyed ones, and a fresh home finds them", async () => {
    h = await setUpHarness();
    const marked = (id: string, html: string) => `<span data-beat-id="${id}" style="display:none"></span>${html}`;
    const project = savedProject({ activeId: "first" });
    project.planners[0] = board("first", {
      notes: [marked("beat-a", "<p>Opening</p>"), marked("beat-quiet", "<p>No versions</p>"), null],
      slotStacks: [[-1], null, null],
      stackNotes: [[marked("beat-b", "<p>Stacked</p>")], null, null],
    });
    await open(JSON.stringify(project));
    const { writeBeatSnapshots } = await import("../storage/beatSnapshots");
    const imported = [{ ts: 5, label: "Imported", html: "<p>Opening</p>" }];
    writeBeatSnapshots(imported, "beat-a");
    writeBeatSnapshots([{ ts: 7, label: "Snapshot 10:00", html: "<p>Stacked</p>" }], "beat-b");
    const text = h.m.projectFileText(await h.commands.buildFile());
    expect(JSON.parse(text).beatSnapshots).toEqual({
      "qc:snap:1:x": [{ ts: 1, label: "v1", html: "<p>x</p>" }],
      "qc:snapv2:beat-a": imported,
      "qc:snapv2:beat-b": [{ ts: 7, label: "Snapshot 10:00", html: "<p>Stacked</p>" }],
    });

    await h.stop();
    localStorage.clear();
    h = await setUpHarness();
    expect(await open(text)).toBe("opened");
    const versions = await import("../storage/beatSnapshots");
    expect(await versions.loadBeatSnapshots("beat-a", "qc:snap:0:x")).toEqual(imported);
    expect((await versions.readBeatSnapshots("beat-b")).map((v) => v.label)).toEqual(["Snapshot 10:00"]);
    expect(JSON.parse(localStorage.getItem("qc:snap:1:x")!)[0].label).toBe("v1");
    await h.flush();
    const data = h.shell.dirs.appLocalData;
    expect(JSON.parse(h.shell.fs.read(`${data}/pv-beat-snaps-v1-beat-a.json`)!)).toEqual(imported);
    expect(h.shell.fs.exists(`${data}/pv-beat-snaps-v1-beat-quiet.json`)).toBe(false);
    expect(Object.keys(localStorage).some((key) => key.startsWith("qc:snapv2:"))).toBe(false);
  });

  it("opens a file with an unsafe template id without that template, keeping the writer's own", async () => {
    h = await setUpHarness();
    localStorage.setItem("pv-custom-templates-v1", JSON.stringify([{ id: "ct-mine", name: "Mine" }]));
    const file = { ...savedProject(), customTemplates: [{ id: "../../evil", name: "Evil", plannerData: "{}" }, { id: "a/b" }, { id: "ct-2", name: "Kept" }] };
    await open(JSON.stringify(file));
    await h.flush();
    expect(h.session.store.get().planners.length).toBeGreaterThan(0);
    expect(JSON.parse(localStorage.getItem("pv-custom-templates-v1")!).map((t: { id: string }) => t.id)).toEqual(["ct-mine", "ct-2"]);
    expect(h.shell.fs.exists(`${h.shell.dirs.appLocalData}/pv-custom-template-../../evil.json`)).toBe(false);
  });

  it("carries only this project's snapshots and templates, with their bodies from the working files", async () => {
    h = await setUpHarness();
    await open(JSON.stringify(savedProject({ snapshots: [], customTemplates: [] })));
    const data = h.shell.dirs.appLocalData;
    const entry = (id: string, namespace: string) => ({ id, name: id, createdAt: 1, plannerNames: [], totalScenes: 0, namespace });
    localStorage.setItem("pv-snapshots-v1", JSON.stringify([entry("snap-ours", "first"), entry("snap-theirs", "elsewhere")]));
    h.shell.fs.write(`${data}/pv-snapshot-snap-ours.json`, JSON.stringify({ plannersData: '{"planners":[]}' }));
    localStorage.setItem(
      "pv-custom-templates-v1",
      JSON.stringify([
        { id: "ct-ours", includesCards: true },
        { id: "ct-theirs", includesCards: true },
        { id: "ct-beats-only", includesCards: false },
      ]),
    );
    h.shell.fs.write(`${data}/pv-custom-template-ct-ours.json`, JSON.stringify(JSON.stringify({ id: "second" })));
    h.shell.fs.write(`${data}/pv-custom-template-ct-theirs.json`, JSON.stringify(JSON.stringify({ id: "elsewhere" })));

    const file = await h.commands.buildFile();
    expect(file.snapshots).toEqual([{ ...entry("snap-ours", "first"), plannersData: '{"planners":[]}' }]);
    expect(file.customTemplates).toEqual([{ id: "ct-ours", includesCards: true, plannerData: '{"id":"second"}' }]);
  });

  it("keeps the collaboration fields of a collaboration copy", async () => {
    h = await setUpHarness();
    const collaborator = { name: "Robin", createdAt: "2026-02-02T00:00:00.000Z", sessionNotes: "Act two" };
    await open(JSON.stringify(savedProject({ collaborator, baseSnapshot: { fingerprint: "abc" } })));
    expect(h.session.document.get().collaborator).toEqual(collaborator);
    const keys = Object.keys(await h.commands.buildFile());
    expect(keys.slice(-3)).toEqual(["charPillOrder", "collaborator", "baseSnapshot"]);
  });
});

/** Lists inside one another, `depth` levels in all. */
function nested(depth: number): unknown {
  let value: unknown[] = [];
  for (let level = 1; level < depth; level++) value = [value];
  return value;
}

const deep = (depth: number) => "[".repeat(depth) + "]".repeat(depth);
const nulls = (n: number) => Array.from({ length: n }, () => null);

describe("a project file from outside", () => {
  const data = "/home/writer/.local/share/app.quillarc.desktop";
  const good = () => savedProject();
  const withBoard = (fields: Record<string, unknown>) =>
    JSON.stringify({ ...good(), planners: [{ id: "b", name: "B", slotIds: [null], ...fields }] });

  const cases: [string, string, string][] = [
    ["not JSON", "{ oops", "Failed to open file. It may be corrupted or from an incompatible version."],
    ["no version", JSON.stringify({ ...good(), version: undefined }), "Invalid .qlrc file."],
    ["version 0", JSON.stringify({ ...good(), version: 0 }), "Invalid .qlrc file."],
    ["empty version", JSON.stringify({ ...good(), version: "" }), "Invalid .qlrc file."],
    [
      "a newer version",
      JSON.stringify({ ...good(), version: 2 }),
      "This project was saved by a newer version of Quillarc. Update Quillarc to open it.",
    ],
    ["not an object", JSON.stringify([good()]), "Invalid .qlrc file."],
    ["a board that is not an object", JSON.stringify({ ...good(), planners: ["board"] }), "Invalid .qlrc file."],
    ["a board without slots", withBoard({ slotIds: "3" }), "Invalid .qlrc file."],
    ["notes that are not a list", withBoard({ notes: "text" }), "Invalid .qlrc file."],
    ["a stack that is not a list", withBoard({ slotStacks: [7] }), "Invalid .qlrc file."],
    ["a board id that leaves the folder", withBoard({ id: "../../.ssh/config" }), "Invalid .qlrc file."],
    [
      "two boards with one id",
      JSON.stringify({ ...good(), planners: [board("twin"), board("twin")] }),
      "Invalid .qlrc file.",
    ],
    ["a snapshot id that leaves the folder", JSON.stringify({ ...good(), snapshots: [{ id: "../x" }] }), "Invalid .qlrc file."],
    [
      "a snapshot whose boards have an id that leaves the folder",
      JSON.stringify({ ...good(), snapshots: [{ id: "snap-1", plannersData: JSON.stringify({ planners: [{ id: "../x" }] }) }] }),
      "Invalid .qlrc file.",
    ],
    [
      "a beat-version key naming another key",
      JSON.stringify({ ...good(), beatSnapshots: { "qc:snap:1:x": [], "auth-token": "stolen" } }),
      "Invalid .qlrc file.",
    ],
    [
      "a beat id that leaves the folder",
      JSON.stringify({ ...good(), beatSnapshots: { "qc:snapv2:../pv-planners-v1": [{ ts: 1, label: "x", html: "" }] } }),
      "Invalid .qlrc file.",
    ],
    ["a record nested 100,000 deep", JSON.stringify(good()).replace('"storyQuestions":[', `"storyQuestions":[${deep(100_000)},`), "Invalid .qlrc file."],
    // The file is the first level and charNotes the second.
    ["a map nested one level past the bound", JSON.stringify({ ...good(), charNotes: { Ann: nested(maxNesting - 1) } }), "Invalid .qlrc file."],
    [
      "a snapshot body nested 100,000 deep",
      JSON.stringify({ ...good(), snapshots: [{ id: "snap-1", plannersData: "{}", storyQuestionsData: deep(100_000) }] }),
      "Invalid .qlrc file.",
    ],
    [
      "a template body nested 100,000 deep",
      JSON.stringify({ ...good(), customTemplates: [{ id: "ct-1", includesCards: true, plannerData: deep(100_000) }] }),
      "Invalid .qlrc file.",
    ],
    ["a board of 100,000 slots", withBoard({ slotIds: nulls(100_000) }), "Invalid .qlrc file."],
    ["a per-slot list longer than a board may be", withBoard({ notes: nulls(maxSlotsPerBoard + 1) }), "Invalid .qlrc file."],
    ["a slot with one stacked card too many", withBoard({ slotIds: [1], slotStacks: [Array(maxStackedCards + 1).fill(1)] }), "Invalid .qlrc file."],
    [
      "one board too many",
      JSON.stringify({ ...good(), planners: Array.from({ length: maxBoards + 1 }, (_, i) => board(`b${i}`)) }),
      "Invalid .qlrc file.",
    ],
    [
      "more slots over all boards than a project may hold",
      JSON.stringify({ ...good(), planners: Array.from({ length: 6 }, (_, i) => board(`b${i}`, { slotIds: nulls(maxSlotsPerBoard) })) }),
      "Invalid .qlrc file.",
    ],
    [
      "a snapshot whose boards hold 100,000 slots",
      JSON.stringify({ ...good(), snapshots: [{ id: "snap-1", plannersData: JSON.stringify({ planners: [{ id: "s", slotIds: nulls(100_000) }] }) }] }),
      "Invalid .qlrc file.",
    ],
    [
      "a template board of 100,000 slots",
      JSON.stringify({ ...good(), customTemplates: [{ id: "ct-1", includesCards: true, plannerData: JSON.stringify({ id: "t", slotIds: nulls(100_000) }) }] }),
      "Invalid .qlrc file.",
    ],
  ];

  it.each(cases)("refuses %s and leaves the open project, its storage and its files as they were", async (_, text, alert) => {
    h = await setUpHarness();
    await open(JSON.stringify(savedProject()), `${documents}/Open.qlrc`);
    h.session.recentFiles.addRecentFile(`${documents}/Open.qlrc`, "Open.qlrc");
    h.settle();
    h.editTitle("unsaved edit");
    await h.flush();
    const path = `${documents}/Incoming.qlrc`;
    h.shell.fs.write(path, text);
    const state = h.session.store.get();
    const document = h.session.document.get();
    const recents = h.session.recentFiles.getState().files;
    const storage = storageSnapshot();
    const files = Object.fromEntries(h.shell.fs.list(data).map((name) => [name, h.shell.fs.read(`${data}/${name}`)]));

    await h.commands.openProjectAtPath(path);
    expect(h.commands.guard.getState()).toEqual({ open: true, form: "open" });
    await h.commands.guard.discard();
    await h.flush();

    expect(h.alerts).toEqual([alert]);
    expect(h.session.store.get()).toBe(state);
    expect(state.unsaved).toBe(true);
    expect(h.session.store.get().board).toBe(state.board);
    expect(h.session.store.get().planners).toBe(state.planners);
    expect(h.session.store.get().records).toBe(state.records);
    expect(h.session.document.get()).toEqual(document);
    expect(h.session.recentFiles.getState().files).toEqual(recents);
    expect(storageSnapshot()).toEqual(storage);
    expect(Object.fromEntries(h.shell.fs.list(data).map((name) => [name, h.shell.fs.read(`${data}/${name}`)]))).toEqual(files);
    expect(Object.prototype).not.toHaveProperty("polluted");
  });

  it("refuses a text too deep for the JSON reader itself as an invalid file", async () => {
    h = await setUpHarness();
    await open(JSON.stringify(savedProject()), `${documents}/Open.qlrc`);
    const state = h.session.store.get();
    const parse = vi.spyOn(JSON, "parse").mockImplementationOnce(() => {
      throw new RangeError("Maximum call stack size exceeded");
    });
    expect(await open(deep(10), `${documents}/Deep.qlrc`)).toBe("refused");
    parse.mockRestore();
    expect(h.alerts).toEqual(["Invalid .qlrc file."]);
    expect(h.session.store.get()).toBe(state);
  });

  it("leaves out the photos the page would not draw, says how many, and opens the rest as saved", async () => {
    h = await setUpHarness();
    const drawing = "data:image/svg+xml;charset=utf-8,<svg xmlns='http://www.w3.org/2000/svg'/>";
    const project = savedProject({
      planners: [board("first", { notes: ["<p>Opening night</p>", null, null], slotPhotos: [{ dataUrl: drawing }, photo("kept"), null], slotStacks: [null, [1, 2], null], stackPhotos: [null, [photo("stacked"), { dataUrl: "javascript:alert(1)" }], null] })],
      activeId: "first",
      slotPhotos: undefined,
      charPhotos: { Ann: drawing, Bo: "data:image/png;base64,Ym8=" },
      locationProfiles: { Harbour: { notes: "fog", photo: drawing, entries: [] }, Quay: { notes: "", photo: "https://example.org/laughs.svg", entries: [] } },
    });
    expect(await open(JSON.stringify(project))).toBe("opened");
    expect(h.alerts).toEqual([
      "5 photos in this file were left out: Quillarc shows only JPEG, PNG, WebP and GIF pictures. Everything else opened as it was saved.",
    ]);
    const { board: shown, records } = h.session.store.get();
    expect(shown.slotPhotos.slice(0, 3)).toEqual([null, photo("kept"), null]);
    expect(shown.stackPhotos[1]).toEqual([photo("stacked"), null]);
    expect(records.charPhotos).toEqual({ Bo: "data:image/png;base64,Ym8=" });
    expect(records.locProfiles.Harbour).toMatchObject({ notes: "fog", photo: null });
    expect(records.locProfiles.Quay).toMatchObject({ photo: null });
    expect(shown.slotNotes[0]).toBe("<p>Opening night</p>");
    expect(records.charNotes).toEqual({ Ann: "brave" });
  });

  it("opens a file at the bounds", async () => {
    h = await setUpHarness();
    // The file is the first level and the base snapshot the second.
    const baseSnapshot = { fingerprint: nested(maxNesting - 2) };
    const full = board("full", { slotIds: [1], chapterTitles: ["T"], slotStacks: [Array(maxStackedCards).fill(1)] });
    expect(await open(JSON.stringify(savedProject({ planners: [full], activeId: "full", baseSnapshot })))).toBe("opened");
    expect(h.alerts).toEqual([]);
    expect(h.session.store.get().board.stackSlots[0]).toHaveLength(maxStackedCards);
    expect(h.session.document.get().baseSnapshot).toEqual(baseSnapshot);
  });
});

describe("project statistics", () => {
  it("counts boards, chapter headers, scenes with their stacked cards, and words without markup", () => {
    return setUpHarness().then((harness) => {
      h = harness;
      const stats = h.m.computeProjectStats({
        planners: [
          { slotIds: [-2, 5, null, -1], slotStacks: [null, [1, 2], null, []], notes: ["<p>One&nbsp;two</p>", null, "  ", "three &amp; four"], stackNotes: [null, ["<b>five</b>", null], null, null] },
          { slotIds: [-2], notes: [] },
        ],
      });
      expect(stats).toEqual({ tracks: 2, chapters: 2, scenes: 4, words: 6 });
      expect(h.m.computeProjectStats({ planners: [] })).toBeUndefined();
      expect(h.m.computeProjectStats({ planners: [{ notes: [] }] })).toBeUndefined();
      expect(h.m.projectStatsFromText("not json")).toBeUndefined();
    });
  });
});
