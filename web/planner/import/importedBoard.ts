// The board an import makes from its scenes, and the "Imported" version of
// each card with prose. Every such card gets its beat id in its note and its
// version straight in that beat's list, so the version stays with the beat
// wherever the writer moves it.

import { defaultActMarkers, type Board } from "../records/boardRecord";
import { newBoardId } from "../records/cardIdentity";
import { escapeXmlText } from "../records/textFormat";
import { newBeatId, withBeatId } from "../records/beatId";
import type { BeatSnapshot } from "../storage/beatSnapshots";

export interface ImportedCard {
  title: string;
  /** The card's note as HTML made by escaping the imported text, so no markup of the file survives; "" for none. */
  html: string;
  /** The HTML kept as the card's "Imported" version; null for none. */
  version: string | null;
}

export interface ImportedScene extends ImportedCard {
  beats: ImportedCard[];
  /** The scene's chapter tag (outline chapters). */
  chapterTag?: string | null;
  /** The title of the track this scene begins. */
  trackTitle?: string | null;
}

interface BeatVersions {
  beatId: string;
  versions: BeatSnapshot[];
}

export interface ImportedBoard {
  board: Board;
  versions: BeatVersions[];
}

const blankSceneCard = -1;

// A line that looks blank is blank, whatever spaces it holds (a no-break space
// pasted from a word processor among them), and any line end ends a line.
const blankLines = /(?:\r\n|\r(?!\n)|\n)[^\S\r\n]*(?:(?:\r\n|\r(?!\n)|\n)[^\S\r\n]*)+/;

/** Prose as paragraphs: split at blank lines, each part trimmed, its line breaks made spaces and escaped. */
export function paragraphHtml(prose: string): string {
  return prose
    .split(blankLines)
    .map((part) => part.trim())
    .filter((part) => part !== "")
    .map((part) => `<p>${escapeXmlText(part.replace(/\s*(?:\r\n|\r|\n)\s*/g, " "))}</p>`)
    .join("");
}

export function importedBoard(name: string, scenes: readonly ImportedScene[], now = Date.now()): ImportedBoard {
  const versions: BeatVersions[] = [];
  const noteOf = (card: ImportedCard): string | null => {
    const { html } = card;
    const version = card.version ?? "";
    if (version === "") return html || null;
    const beatId = newBeatId();
    versions.push({ beatId, versions: [{ ts: now, label: "Imported", html: version }] });
    return withBeatId(html || version, beatId);
  };
  const orNull = (text: string | null | undefined) => (text ? text : null);
  const stacked = <T,>(scene: ImportedScene, value: (card: ImportedCard) => T) =>
    scene.beats.length > 0 ? scene.beats.map(value) : null;

  const chapterOrder = scenes.map((s) => s.chapterTag).filter((tag): tag is string => !!tag);
  const board: Board = {
    id: newBoardId(),
    name,
    slotIds: scenes.map(() => blankSceneCard),
    notes: scenes.map(noteOf),
    titles: scenes.map((s) => orNull(s.title)),
    statuses: scenes.map(() => null),
    actMarkers: defaultActMarkers(scenes.length),
    actLabels: null,
    plannerNotes: null,
    stickyNotes: null,
    slotStacks: scenes.map((s) => stacked(s, () => blankSceneCard)),
    stackTitles: scenes.map((s) => stacked(s, (b) => orNull(b.title))),
    stackNotes: scenes.map((s) => stacked(s, noteOf)),
    stackStatuses: scenes.map((s) => stacked(s, () => null)),
    chapterTitles: scenes.map((s) => orNull(s.trackTitle)),
    slotChapterTags: scenes.map((s) => orNull(s.chapterTag)),
    chapterOrder,
  };
  return { board, versions };
}
