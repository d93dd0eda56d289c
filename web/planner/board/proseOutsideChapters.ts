// Prose the chapters leave out: a scene with words but no chapter is in
// neither the manuscript nor a compile by chapters, and the writer is told
// how many there are.

import { countWords } from "../text/wordCount";
import { chapterHeaderCardId } from "../records/cardIdentity";
import type { BoardState } from "../records/boardSchema";
import { proseOfNote } from "./beatProse";
import { sceneChapter } from "./chapterItems";

type ProseFields = Pick<
  BoardState,
  "slots" | "slotNotes" | "slotModes" | "slotChapterTags" | "stackSlots" | "stackNotes" | "stackModes" | "stackChapterTags" | "stackChapterExclude"
>;

/**
 * The scenes and stacked cards with prose, not research, that no chapter
 * lists: a scene without a chapter tag, and a stacked card that is not in its
 * scene's chapter (none, or a tag of its own naming another chapter). Cards
 * the writer excluded from chapters are left out on purpose and not counted.
 */
export function proseOutsideChapters(board: ProseFields): number {
  let count = 0;
  board.slots.forEach((card, k) => {
    if (board.slotModes[k] === "research") return;
    const chapter = sceneChapter(board, k);
    if (card && card.id !== chapterHeaderCardId && chapter === null && countWords(proseOfNote(card.id, board.slotNotes[k])) > 0) count++;
    (board.stackSlots[k] ?? []).forEach((stacked, j) => {
      if (!stacked || board.stackChapterExclude[k]?.[j] === true || board.stackModes[k]?.[j] === "research") return;
      const own = board.stackChapterTags[k]?.[j];
      if (chapter !== null && (!own || own === chapter)) return;
      if (countWords(proseOfNote(stacked.id, board.stackNotes[k]?.[j])) > 0) count++;
    });
  });
  return count;
}
