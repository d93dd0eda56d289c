// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { stateOf } from "../board/testing/boardFixture";
import { createPlannerStore, initialPlannerState } from "../store/plannerStore";
import { dashboardSnapshot } from "./dashboardSnapshot";
import { answerDelayMs, startPlannerDashboardChannel } from "./plannerDashboardChannel";

// Counts the snapshots built.
vi.mock("./dashboardSnapshot", async (actual) => {
  const module = await actual<typeof import("./dashboardSnapshot")>();
  return { ...module, dashboardSnapshot: vi.fn(module.dashboardSnapshot) };
});

let channels: FakeChannel[] = [];
class FakeChannel {
  posted: Record<string, unknown>[] = [];
  onmessage: ((e: { data: unknown }) => void) | null = null;
  constructor() {
    channels.push(this);
  }
  postMessage(message: Record<string, unknown>) {
    this.posted.push(structuredClone(message));
  }
  close() {}
  /** A message from the dashboard. */
  hear(data: unknown) {
    this.onmessage?.({ data });
  }
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.mocked(dashboardSnapshot).mockClear();
  vi.stubGlobal("BroadcastChannel", FakeChannel);
  channels = [];
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

const openProject = () =>
  stateOf({ id: "b1", slotIds: [-1, -1], titles: ["One", "Two"] }, { charColors: { Ann: "#123456" } }, { projectKey: "proj-a", loaded: true, startScreen: false });
const filters = { activeCharFilters: [], activeLocationFilter: null };

describe("the planner's end of the dashboard channel", () => {
  it("answers request-state only once a project is open", () => {
    const store = createPlannerStore(initialPlannerState());
    startPlannerDashboardChannel(store, filters);
    const [channel] = channels;
    channel.hear({ type: "request-state" });
    vi.advanceTimersByTime(answerDelayMs);
    expect(channel.posted).toEqual([]);
    store.set(openProject());
    channel.hear({ type: "request-state" });
    vi.advanceTimersByTime(answerDelayMs);
    expect(channel.posted.map((m) => [m.type, m.ns, m.boardId])).toEqual([["state", "proj-a", "b1"]]);
  });

  it("answers a flood of requests with one snapshot a frame, built again only after a change", () => {
    const store = createPlannerStore(openProject());
    startPlannerDashboardChannel(store, filters);
    const [channel] = channels;
    const flood = () => {
      for (let i = 0; i < 5000; i++) channel.hear({ type: "request-state" });
    };
    flood();
    expect(channel.posted).toEqual([]);
    vi.advanceTimersByTime(answerDelayMs);
    flood();
    vi.advanceTimersByTime(answerDelayMs);
    expect(channel.posted).toHaveLength(2);
    expect(dashboardSnapshot).toHaveBeenCalledTimes(1);

    // An edit and a request in the same frame: the answer carries the edit.
    channel.hear({ type: "wc-target", ns: "proj-a", board: "b1", value: 700 });
    flood();
    vi.advanceTimersByTime(answerDelayMs);
    expect(channel.posted).toHaveLength(3);
    expect(channel.posted[2]).toMatchObject({ targetWordCount: 700, charColors: { Ann: "#123456" } });
    expect(dashboardSnapshot).toHaveBeenCalledTimes(2);
    // The change's own post 200 ms later reuses the snapshot the answer built.
    vi.advanceTimersByTime(200);
    expect(channel.posted).toHaveLength(4);
    expect(dashboardSnapshot).toHaveBeenCalledTimes(2);
  });

  it("posts one snapshot 200 ms after a burst of changes, leaving out records unchanged since the last", () => {
    const store = createPlannerStore(openProject());
    startPlannerDashboardChannel(store, filters);
    const [channel] = channels;
    const setTarget = (target: number) => store.set({ board: { ...store.get().board, targetWordCount: target } });
    setTarget(100);
    vi.advanceTimersByTime(150);
    setTarget(200);
    vi.advanceTimersByTime(199);
    expect(channel.posted).toEqual([]);
    vi.advanceTimersByTime(1);
    expect(channel.posted).toHaveLength(1);
    expect(channel.posted[0]).toMatchObject({ type: "state", targetWordCount: 200, charColors: { Ann: "#123456" } });

    setTarget(300);
    vi.advanceTimersByTime(200);
    expect(channel.posted[1]).toMatchObject({ targetWordCount: 300 });
    expect("charColors" in channel.posted[1]).toBe(false);

    store.set({ records: { ...store.get().records, charColors: { Ann: "#654321" } } });
    vi.advanceTimersByTime(200);
    expect(channel.posted[2].charColors).toEqual({ Ann: "#654321" });
    expect("storyQuestions" in channel.posted[2]).toBe(false);

    channel.hear({ type: "request-state" });
    vi.advanceTimersByTime(answerDelayMs);
    expect(channel.posted[3]).toMatchObject({ charColors: { Ann: "#654321" }, storyQuestions: [] });
  });

  it("applies an edit for its project and ignores one for another", () => {
    const store = createPlannerStore(openProject());
    startPlannerDashboardChannel(store, filters);
    const [channel] = channels;
    channel.hear({ type: "wc-target", ns: "proj-b", board: "b1", value: 500 });
    expect(store.get().board.targetWordCount).toBeNull();
    channel.hear({ type: "wc-target", ns: "proj-a", board: "b1", value: 500 });
    expect(store.get().board.targetWordCount).toBe(500);
  });

  it("sets nothing up without broadcast channels", () => {
    vi.stubGlobal("BroadcastChannel", undefined);
    expect(startPlannerDashboardChannel(createPlannerStore(openProject()), filters)).toBeNull();
  });
});
