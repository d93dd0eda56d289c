// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { closeDashboardChannel, type DashboardSnapshot } from "../planner/goals/dashboardMessages";
import { createDashboardSession, overlayListEdit } from "./dashboardSession";

const sent: unknown[] = [];
class FakeChannel {
  postMessage(message: unknown) {
    sent.push(structuredClone(message));
  }
  close() {}
  addEventListener() {}
  removeEventListener() {}
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.stubGlobal("BroadcastChannel", FakeChannel);
  sent.length = 0;
});
afterEach(() => {
  closeDashboardChannel();
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

function snapshot(over: Partial<DashboardSnapshot> = {}): DashboardSnapshot {
  return {
    type: "state", ns: "proj-a", boardId: "b1",
    storyQuestions: [{ id: "sq-1", text: "Who?" }], plantPayoffs: [], knowledgeItems: [],
    charProfiles: {}, charColors: {}, charNotes: {}, locationProfiles: {},
    allChars: ["Ann", "Ben"], allLocations: [],
    slotTitles: ["One", "Two"], stackTitles: [null, ["Two a"]],
    slotWordCounts: [null, null], stackWordCounts: [null, null],
    slotActualWordCounts: [null, null], stackActualWordCounts: [null, null],
    targetWordCount: null, chapterGroups: [], slotLocations: [null, null], slotMotivations: [null, null],
    nonNullMask: [true, true], activeCharFilters: ["Ann"], activeLocationFilter: null,
    ...over,
  };
}

const types = () => sent.map((m) => (m as { type: string }).type);

describe("overlaying a waiting list edit", () => {
  const a = { id: "a", text: "A" };
  const b = { id: "b", text: "B" };
  const c = { id: "c", text: "C" };
  it.each([
    ["keeps a record the planner added", [a], [{ ...a, text: "A!" }], [a, c], [{ ...a, text: "A!" }, c]],
    ["adds the dashboard's new record", [a], [a, b], [a, c], [a, c, b]],
    ["removes the record the dashboard removed", [a, b], [a], [a, b, c], [a, c]],
    ["leaves the planner's change of an untouched record", [a, b], [a, { ...b, text: "B!" }], [{ ...a, text: "A2" }, b], [{ ...a, text: "A2" }, { ...b, text: "B!" }]],
  ])("%s", (_, base, edited, incoming, merged) => {
    expect(overlayListEdit(base, edited, incoming)).toEqual(merged);
  });
});

describe("the dashboard session", () => {
  it("connects on the first snapshot and takes its filters", () => {
    const session = createDashboardSession();
    expect(session.view.get()).toMatchObject({ connected: false, snapshot: null });
    session.receive({ type: "char-color", ns: "proj-a" });
    expect(session.view.get().connected).toBe(false);
    session.receive(snapshot());
    expect(session.view.get()).toMatchObject({ connected: true, charFilters: ["Ann"] });
  });

  it("sends one notes message 600 ms after the last key, one per character", () => {
    const session = createDashboardSession();
    session.receive(snapshot());
    for (const notes of ["B", "Br", "Bra"]) {
      session.charNotes("Ann", notes);
      vi.advanceTimersByTime(500);
    }
    session.charNotes("Ann", "Brave");
    session.charNotes("Ben", "Calm");
    expect(sent).toEqual([]);
    vi.advanceTimersByTime(599);
    expect(sent).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(sent).toEqual([
      { type: "char-notes", ns: "proj-a", name: "Ann", notes: "Brave" },
      { type: "char-notes", ns: "proj-a", name: "Ben", notes: "Calm" },
    ]);
    expect(session.view.get().snapshot?.charNotes).toEqual({ Ann: "Brave", Ben: "Calm" });
  });

  it("sends word targets at once with the snapshot's project and board", () => {
    const session = createDashboardSession();
    session.receive(snapshot());
    session.stackTarget(1, 0, 400);
    session.slotTarget(0, 900);
    session.projectTarget(90000);
    expect(sent).toEqual([
      { type: "wc-stack", ns: "proj-a", board: "b1", slotIndex: 1, stackIndex: 0, value: 400 },
      { type: "wc-slot", ns: "proj-a", board: "b1", index: 0, value: 900 },
      { type: "wc-target", ns: "proj-a", board: "b1", value: 90000 },
    ]);
    expect(session.view.get().snapshot).toMatchObject({ stackWordCounts: [null, [400]], slotWordCounts: [900, null], targetWordCount: 90000 });
  });

  it("keeps a question added in the planner while its own edit waits, and sends both", () => {
    const session = createDashboardSession();
    session.receive(snapshot());
    session.arcList("storyQuestions", [{ id: "sq-1", text: "Who did it?" }]);
    session.receive(snapshot({ storyQuestions: [{ id: "sq-1", text: "Who?" }, { id: "sq-9", text: "Where?" }] }));
    // The snapshot's questions come with their readers' defaults filled in.
    expect(session.view.get().snapshot?.storyQuestions).toMatchObject([
      { id: "sq-1", text: "Who did it?" },
      { id: "sq-9", text: "Where?" },
    ]);
    vi.advanceTimersByTime(600);
    expect(sent).toMatchObject([
      { type: "sq-update", ns: "proj-a", payload: [{ id: "sq-1", text: "Who did it?" }, { id: "sq-9", text: "Where?" }] },
    ]);
    expect((sent[0] as { payload: unknown[] }).payload).toHaveLength(2);
    session.receive(snapshot({ storyQuestions: [] }));
    expect(session.view.get().snapshot?.storyQuestions).toEqual([]);
  });

  it("sends a waiting edit with the project it was made on, and lays it over no other project", () => {
    const session = createDashboardSession();
    session.receive(snapshot());
    session.charNotes("Ann", "Brave");
    session.receive(snapshot({ ns: "proj-b", boardId: "b9" }));
    expect(session.view.get().snapshot?.charNotes).toEqual({});
    vi.advanceTimersByTime(600);
    expect(sent).toEqual([{ type: "char-notes", ns: "proj-a", name: "Ann", notes: "Brave" }]);
    session.slotTarget(0, 100);
    expect(sent.at(-1)).toMatchObject({ ns: "proj-b", board: "b9" });
  });

  it("keeps the records a snapshot leaves out, and asks for all of them when it has none of that project", () => {
    const session = createDashboardSession();
    session.receive(snapshot({ charColors: { Ann: "#111111" } }));
    const { charColors: _left, ...partial } = snapshot({ targetWordCount: 800 });
    session.receive(partial);
    expect(session.view.get().snapshot).toMatchObject({ targetWordCount: 800, charColors: { Ann: "#111111" } });
    session.receive({ ...partial, ns: "proj-b" });
    expect(session.view.get().snapshot?.ns).toBe("proj-a");
    expect(sent).toEqual([{ type: "request-state" }]);
  });

  it("reads the snapshot's records as storage is read, so a profile of another shape shows with its defaults", () => {
    const session = createDashboardSession();
    session.receive(
      snapshot({
        locationProfiles: { Harbour: { photo: null, bio: "A place." }, Broken: "not a profile" } as never,
        charProfiles: { Ann: "not a list" } as never,
        storyQuestions: [{ id: "sq-1", text: "Who?" }, "stray"] as never,
      }),
    );
    const shown = session.view.get().snapshot!;
    expect(shown.locationProfiles).toEqual({ Harbour: { photo: null, bio: "A place.", notes: "", entries: [] } });
    expect(shown.charProfiles).toEqual({});
    expect(shown.storyQuestions).toMatchObject([{ id: "sq-1", text: "Who?" }]);
  });

  it("sends nothing before a snapshot", () => {
    const session = createDashboardSession();
    session.slotTarget(0, 100);
    session.charColor("Ann", "#fff");
    vi.advanceTimersByTime(1000);
    expect(types()).toEqual([]);
  });
});
