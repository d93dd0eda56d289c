// The beats of the manuscript: every chapter's scenes in the writer's order,
// each followed by its own stacked cards, with research beats and what the
// beat filter leaves out taken away. Chapter membership is the Chapters
// view's rule, so a scene is in the same chapter in both views.

import { proseOfNote } from "../../board/beatProse";
import { chapterItems, stackedCardChapter } from "../../board/chapterItems";
import type { BoardState } from "../../records/boardSchema";

export interface ListedBeat {
  /** "b-" chapter "-" slot, with "-s" and the stack position for a stacked card. */
  id: string;
  chapterName: string;
  slotIdx: number;
  /** Null for the slot's primary card. */
  stackIdx: number | null;
  title: string;
  /** The prose the page is filled with: the stored note, a Time Craft card's free notes only. */
  note: string;
  povChar: string | null;
  /** Primary cards only. */
  synopsis: string | null;
  /** The card's uid, so an edit follows its card; null for a tagged slot without a card. */
  cardUid: string | null;
}

export interface ManuscriptFilter {
  filterActive: boolean;
  /** Whether the slot's beat (stack null) or one of its stacked cards passes the beat filter. */
  isBeatVisible(slot: number, stack: number | null): boolean;
}

const noManuscriptFilter: ManuscriptFilter = { filterActive: false, isBeatVisible: () => true };

type ListingFields = Parameters<typeof chapterItems>[0] &
  Pick<BoardState, "slotNotes" | "slotTitles" | "stackNotes" | "stackTitles" | "stackModes" | "slotPovChars" | "stackPovChars" | "slotSynopses">;

/** The chapter names in chapter order. */
export function manuscriptChapters(board: ListingFields): string[] {
  return chapterItems(board, { expandedChapters: new Set(), filterActive: false }).map((item) => item.name);
}

export function manuscriptBeats(board: ListingFields, filter: ManuscriptFilter = noManuscriptFilter): ListedBeat[] {
  const beats: ListedBeat[] = [];
  const passes = (slot: number, stack: number | null) => !filter.filterActive || filter.isBeatVisible(slot, stack);
  for (const item of chapterItems(board, { expandedChapters: new Set(), filterActive: filter.filterActive })) {
    const chapter = item.name;
    for (const k of item.indices) {
      const card = board.slots[k];
      if (passes(k, null)) {
        beats.push({
          id: `b-${chapter}-${k}`,
          chapterName: chapter,
          slotIdx: k,
          stackIdx: null,
          title: board.slotTitles[k] || `Scene ${k + 1}`,
          note: proseOfNote(card?.id, board.slotNotes[k]),
          povChar: board.slotPovChars[k] || null,
          synopsis: board.slotSynopses[k] || null,
          cardUid: card?.uid || null,
        });
      }
      (board.stackSlots[k] ?? []).forEach((stacked, j) => {
        if (!stacked || stackedCardChapter(board, k, j) !== chapter) return;
        if (board.stackModes[k]?.[j] === "research" || !passes(k, j)) return;
        beats.push({
          id: `b-${chapter}-${k}-s${j}`,
          chapterName: chapter,
          slotIdx: k,
          stackIdx: j,
          title: board.stackTitles[k]?.[j] || `Beat ${j + 1}`,
          note: proseOfNote(stacked.id, board.stackNotes[k]?.[j]),
          povChar: board.stackPovChars[k]?.[j] || null,
          synopsis: null,
          cardUid: stacked.uid || null,
        });
      });
    }
  }
  return beats;
}
