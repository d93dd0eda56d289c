// A slot's stacked cards shown inline after its card, each with the switch
// that keeps it out of the chapters and manuscript and the two places that
// insert a new beat before or after it.

import type { BoardOperations } from "../board/boardOperations";
import { trackTitleAt } from "../board/boardValues";
import { blankSceneCard } from "../board/slotOperations";
import type { BoardState } from "../model/boardSchema";
import { cardCache } from "../model/cardCache";
import type { PlannerStoreHandle } from "../model/plannerStore";
import { setStackFields } from "./slotEdits";

export interface InlineStackProps {
  store: PlannerStoreHandle;
  operations: BoardOperations;
  board: BoardState;
  slot: number;
  /** Whether a stacked card passes the filters; the others are left out. */
  passes: (stackIdx: number) => boolean;
}

export function InlineStack({ store, operations, board, slot: k, passes }: InlineStackProps) {
  const cards = board.stackSlots[k] ?? [];
  const insertAt = (j: number) => operations.insertStackCard(blankSceneCard(), k, j, trackTitleAt(board.chapterTitles, k));
  return (
    <div data-inline-stack={k} className="flex shrink-0 gap-1 rounded-xl bg-slate-200/50 p-2">
      {cards.map((card, j) => {
        if (card === null || !passes(j)) return null;
        const excluded = board.stackChapterExclude[k]?.[j] === true;
        const title = board.stackTitles[k]?.[j] || cardCache.get(card.id)?.name || "Untitled beat";
        return (
          <div key={card.uid} data-stack-card={`${k}-${j}`} className="group relative flex w-[200px] flex-col gap-1">
            <div className="relative min-h-[120px] rounded-lg border border-slate-300 bg-white p-2 text-xs shadow-sm">
              <div className="font-semibold">{title}</div>
              {board.stackNotes[k]?.[j] && <div className="mt-1 line-clamp-4 opacity-70">{board.stackNotes[k]?.[j]}</div>}
              <div className="absolute inset-y-0 left-0 hidden w-1/2 items-end justify-start p-1 group-hover:flex">
                <button type="button" title="Insert beat before" className="rounded bg-indigo-50 px-1 text-[10px] text-indigo-700" onClick={() => insertAt(j)}>
                  ↖ Add new beat
                </button>
              </div>
              <div className="absolute inset-y-0 right-0 hidden w-1/2 items-end justify-end p-1 group-hover:flex">
                <button type="button" title="Insert beat after" className="rounded bg-indigo-50 px-1 text-[10px] text-indigo-700" onClick={() => insertAt(j + 1)}>
                  Add new beat ↗
                </button>
              </div>
            </div>
            {excluded ? (
              <div className="flex items-center justify-between text-[10px]">
                <span className="text-slate-500">Not in Manuscript</span>
                <button
                  type="button"
                  className="text-indigo-700"
                  onClick={() => setStackFields(store, k, j, { stackChapterExclude: null, stackModes: "writing" })}
                >
                  + Add back
                </button>
              </div>
            ) : (
              <button
                type="button"
                className="text-left text-[10px] text-slate-500 hover:text-slate-800"
                onClick={() => setStackFields(store, k, j, { stackChapterExclude: true, stackModes: "research" })}
              >
                − Exclude from Chapters
              </button>
            )}
          </div>
        );
      })}
    </div>
  );
}
