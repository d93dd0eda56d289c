import type { Board } from "../records/boardRecord";
import { documents, setUpHarness, type Harness } from "./testing/projectHarness";

let h: Harness;
afterEach(() => h.stop());

const scenes = (n: number, prefix: string) => Array.from({ length: n }, (_, i) => `${prefix} ${i + 1}`);

/** A board of full tracks: every slot holds the Blank Scene Card, each track titled at its first slot. */
function fullTracks(id: string, tracks: readonly [string, number][]): Board {
  const titles = tracks.flatMap(([name, n]) => scenes(n, name));
  const chapterTitles = tracks.flatMap(([name, n]) => [name, ...Array.from({ length: n - 1 }, () => null)]);
  const notes = titles.map((title) => `<p>${title} happens.</p>`);
  return { id, name: id, slotIds: titles.map(() => -1), titles, notes, chapterTitles, actMarkers: [4, 8] };
}

/** Opens the file as the planner page shows a project, its board upkeep keeping a spare slot in every full track. */
async function openShown(file: object) {
  h = await setUpHarness();
  const { startBoardUpkeep } = await import("../board/boardUpkeep");
  const { boardOperations } = await import("../board/boardOperations");
  const store = h.session.store;
  const operations = boardOperations(store, { pointerSlot: () => null });
  const stop = startBoardUpkeep(store, { spareSlots: { dragging: () => false, apply: (fix) => operations.insertSlots(fix.insertAt) } });
  const path = `${documents}/Story.qlrc`;
  h.shell.fs.write(path, JSON.stringify(file));
  await h.commands.openProjectAtPath(path);
  return { path, stop };
}

const slotsOf = (board: Board) => ({ slotIds: board.slotIds, titles: board.titles, notes: board.notes, chapterTitles: board.chapterTitles, actMarkers: board.actMarkers });

describe("a project opened and saved unchanged", () => {
  it.each([
    ["sixty scenes in one track", [fullTracks("novel", [["Track 1", 60]])]],
    ["two full tracks, the spare slot of the first in the middle of the board", [fullTracks("novel", [["Part One", 6], ["Part Two", 5]])]],
    ["a board shown and left for another", [fullTracks("novel", [["Track 1", 3]]), fullTracks("sequel", [["Track 1", 4]])]],
  ])("%s: writes the slots it was opened with", async (_name, planners) => {
    const { path, stop } = await openShown({ version: 1, planners, activeId: planners[0].id });
    const shown = h.session.store.get().board;
    expect(shown.slots.length).toBeGreaterThan(planners[0].slotIds.length);
    if (planners.length > 1) {
      await h.m.switchBoard(h.session, planners[1].id);
      expect(h.session.store.get().planners[0].slotIds.length).toBeGreaterThan(planners[0].slotIds.length);
    }
    await h.commands.saveProject();
    const saved = JSON.parse(h.shell.fs.read(path)!) as { planners: Board[] };
    expect(saved.planners.map(slotsOf)).toEqual(planners.map(slotsOf));
    expect(h.session.recentFiles.getState().files[0].meta?.scenes).toBe(planners.reduce((n, b) => n + b.slotIds.length, 0));
    stop();
  });
});
