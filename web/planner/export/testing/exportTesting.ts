// Cards and boards for the export tests.

import type { Board } from "../../records/boardRecord";
import type { TechniqueCard } from "../../records/cardRecord";
import { stateOf } from "../../board/testing/boardFixture";
import type { PlannerState } from "../../store/plannerStore";

export function card(id: number, fields: Partial<TechniqueCard> = {}): TechniqueCard {
  return {
    id,
    name: `Card ${id}`,
    techniqueNumber: `T${id}`,
    categoryName: "Tension",
    lensColor: "#123456",
    pacingDelta: "Acceleration",
    cognitiveLoad: "High",
    powerSuspense: 4,
    definition: "",
    ...fields,
  };
}

export const cards = new Map<number, TechniqueCard>([1, 2, 3].map((id) => [id, card(id)]));
export const lookup = (id: number) => cards.get(id);

/** A board that shows exactly its slots (its first track is titled). */
export function board(fields: Partial<Board> & { slotIds: Board["slotIds"] }): Partial<Board> {
  return { chapterTitles: ["Track 1", ...fields.slotIds.slice(1).map(() => null)], actMarkers: [], ...fields };
}

export function projectOf(boards: Partial<Board>[], active = 0): PlannerState {
  const records = boards.map((b, i) => ({ id: `b${i + 1}`, name: `Board ${i + 1}`, slotIds: [], ...b }) as Board);
  const state = stateOf(records[active]);
  return { ...state, planners: records };
}
