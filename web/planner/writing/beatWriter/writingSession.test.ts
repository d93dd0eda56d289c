// @vitest-environment node
import { cadenceBucket, countKey, countPaste, endWritingSession, isWritingSessionLive, startWritingSession } from "./writingSession";

describe("writing sessions", () => {
  it("drops a session that saw no key and no paste", () => {
    const session = startWritingSession(1000);
    expect(isWritingSessionLive()).toBe(true);
    expect(endWritingSession(session, 90_000)).toBeNull();
    expect(isWritingSessionLive()).toBe(false);
  });

  it("counts active time from the opening and leaves out pauses of 20 seconds or more", () => {
    const session = startWritingSession(0);
    countKey(session, "a", 500); // the first interval runs from the opening
    countKey(session, "b", 20_500); // exactly 20 s: a pause
    countKey(session, "Backspace", 21_000);
    countKey(session, "Delete", 41_000 + 1); // over 20 s
    countKey(session, "Shift", 41_100);
    const summary = endWritingSession(session, 50_000)!;
    expect(summary).toMatchObject({ start: 0, end: 50_000, keystrokes: 5, inserts: 2, deletes: 2, activeSec: 1 });
  });

  it.each([
    [0, 0],
    [80, 0],
    [81, 1],
    [150, 1],
    [151, 2],
    [400, 3],
    [1000, 5],
    [2000, 6],
    [2001, 7],
    [60_000, 7],
  ])("a gap of %i ms falls in cadence counter %i", (dt, bucket) => {
    expect(cadenceBucket(dt)).toBe(bucket);
  });

  it("fills the cadence counters and counts pastes", () => {
    const session = startWritingSession(0);
    countKey(session, "a", 100);
    countKey(session, "b", 200);
    countKey(session, "c", 3000);
    countPaste(session, "Élise wrote");
    const summary = endWritingSession(session, 4000)!;
    expect(summary.cadence).toEqual([0, 2, 0, 0, 0, 0, 0, 1]);
    expect(summary).toMatchObject({ pasteCount: 1, pasteChars: 11, activeSec: 3 });
  });
});
