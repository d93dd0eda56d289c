// Opening the beat writer on a slot's primary card from the board's own
// controls (the index spines, the reports, the character tools): the request
// with the slot's values and the callbacks that write each edit back.

import type { ScenePurpose } from "../records/codecs/scenePurpose";
import { readScenePurpose } from "../records/codecs/scenePurpose";
import { readCardMode, type CardMode } from "../records/codecs/writingStages";
import type { MotivationsByCharacter } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import type { CardId } from "../records/cardIdentity";
import type { BeatWriterTarget } from "../store/plannerStore";
import type { BeatWriterRequest } from "./beatWriterRequest";

/** `openSlotInBeatWriter`: the page's beat-writer target for slot i. */
export function openSlotInBeatWriter(slot: number): BeatWriterTarget {
  return { slotIdx: slot, stackIdx: -1 };
}

/** The page operations the slot's request writes through. */
export interface SlotEdits {
  setNote: (slot: number, note: string) => void;
  setSynopsis: (slot: number, synopsis: string) => void;
  setMode: (slot: number, mode: CardMode) => void;
  setActTag: (slot: number, act: string | null) => void;
  setChapterTag: (slot: number, chapter: string | null) => void;
  /** Releases the slot from its chapter before its tag is cleared. */
  removeFromChapter: (slot: number) => void;
  /** Registers a chapter name the board does not know yet. */
  registerChapter: (chapter: string) => void;
  setChars: (slot: number, chars: string[]) => void;
  setLocation: (slot: number, location: string | null) => void;
  setPurpose: (slot: number, purpose: ScenePurpose) => void;
  setMotivations: (slot: number, motivations: MotivationsByCharacter) => void;
  setWordCountTarget: (slot: number, target: number | null) => void;
}

/** The project lists the writer offers. */
export interface BeatWriterLists {
  allChars: readonly string[];
  actZones: readonly string[];
  allChapterNames: readonly string[];
  usedChapterTagNames: readonly string[];
  chapterColorMap: { readonly [chapter: string]: string };
  allLocationNames: readonly string[];
}

export function slotBeatWriterRequest(
  state: BoardState,
  slot: number,
  card: { id: CardId; name?: string | null } | null,
  edits: SlotEdits,
  lists: BeatWriterLists,
): BeatWriterRequest {
  return {
    note: state.slotNotes[slot] ?? null,
    onNoteChange: (note) => edits.setNote(slot, note),
    synopsis: state.slotSynopses[slot] ?? null,
    onSynopsisChange: (synopsis) => edits.setSynopsis(slot, synopsis),
    cardMode: readCardMode(state.slotModes[slot]),
    onCardModeChange: (mode) => edits.setMode(slot, mode),
    title: state.slotTitles[slot] || card?.name || `Scene ${slot + 1}`,
    techName: card?.name ?? null,
    techId: card?.id ?? null,
    slotIdx: slot,
    stackIdx: -1,
    cardUid: state.slots[slot]?.uid ?? null,
    actLabel: state.slotActTags[slot] ?? null,
    onActTagChange: (act) => edits.setActTag(slot, act),
    chapterTag: state.slotChapterTags[slot] ?? null,
    onChapterTagChange: (chapter) => {
      if (!chapter) {
        edits.removeFromChapter(slot);
        edits.setChapterTag(slot, null);
        return;
      }
      if (!lists.allChapterNames.includes(chapter)) edits.registerChapter(chapter);
      edits.setChapterTag(slot, chapter);
    },
    chars: [...(state.slotChars[slot] ?? [])],
    onCharsChange: (chars) => edits.setChars(slot, chars),
    location: state.slotLocations[slot] ?? null,
    onLocationChange: (location) => edits.setLocation(slot, location),
    purpose: readScenePurpose(state.scenePurposes[slot]),
    onPurposeChange: (purpose) => edits.setPurpose(slot, purpose),
    slotMotivations: (state.slotCharMotivations[slot] ?? null) as Record<string, unknown[]> | null,
    onMotivationsChange: (motivations) => edits.setMotivations(slot, motivations),
    wordCountTarget: state.slotWordCounts[slot] ?? null,
    onWordCountTargetChange: (target) => edits.setWordCountTarget(slot, target),
    allChars: [...lists.allChars],
    actZones: [...lists.actZones],
    allChapterNames: [...lists.allChapterNames],
    usedChapterTagNames: [...lists.usedChapterTagNames],
    chapterColorMap: { ...lists.chapterColorMap },
    allLocationNames: [...lists.allLocationNames],
  };
}
