// The typed entries the Chapters view puts on the browser's drag data, and
// reading them back. Only digits make an index, so "x-y", "1e3" or "-1"
// name nothing; whether the index still names something is the drop's check.

import type { DragPayload } from "../board/drops";
import type { ChapterDragged } from "../board/chapterDrops";

const chapterDragTypes = ["chapter-reorder", "orphan-slot", "intra-chapter-card", "intra-chapter-beat"] as const;
export type ChapterDragType = (typeof chapterDragTypes)[number];

type TypedDrag = Exclude<ChapterDragged, { kind: "stackedCard" } | { kind: "card" }>;

/** The type and text a dragged thing of this view is carried as. */
export function chapterDragEntry(dragged: TypedDrag): [ChapterDragType, string] {
  switch (dragged.kind) {
    case "chapter":
      return ["chapter-reorder", dragged.name];
    case "poolScene":
      return ["orphan-slot", String(dragged.slot)];
    case "chapterScene":
      return ["intra-chapter-card", String(dragged.slot)];
    case "chapterBeat":
      return ["intra-chapter-beat", `${dragged.slot}-${dragged.stack}`];
  }
}

const index = (text: string) => (/^\d{1,9}$/.test(text) ? Number(text) : null);

/** The dragged thing an entry names, or null when its text is no such thing. */
export function readChapterDragEntry(type: string, text: string): TypedDrag | null {
  switch (type) {
    case "chapter-reorder":
      return text === "" ? null : { kind: "chapter", name: text };
    case "orphan-slot":
    case "intra-chapter-card": {
      const slot = index(text);
      if (slot === null) return null;
      return type === "orphan-slot" ? { kind: "poolScene", slot } : { kind: "chapterScene", slot };
    }
    case "intra-chapter-beat": {
      const match = /^(\d{1,9})-(\d{1,9})$/.exec(text);
      return match ? { kind: "chapterBeat", slot: Number(match[1]), stack: Number(match[2]) } : null;
    }
    default:
      return null;
  }
}

/** The entry of this view on a drag's data, when it carries one. */
export function chapterDragOf(data: Pick<DataTransfer, "types" | "getData">): TypedDrag | null {
  const type = chapterDragTypes.find((t) => data.types.includes(t));
  return type ? readChapterDragEntry(type, data.getData(type)) : null;
}

export const sameDrag = (a: ChapterDragged | null, b: ChapterDragged | null) =>
  a !== null && b !== null && JSON.stringify(a) === JSON.stringify(b);

/** A drag of the page's own (a stacked card, a library, search or note card) as this view takes it. */
export function draggedFromPayload(payload: DragPayload | null): ChapterDragged | null {
  if (payload === null) return null;
  switch (payload.source) {
    case "stack":
      return Number.isInteger(payload.slotIndex) && Number.isInteger(payload.stackIndex)
        ? { kind: "stackedCard", slot: payload.slotIndex!, stack: payload.stackIndex! }
        : null;
    case "fav":
    case "search":
      return payload.tech ? { kind: "card", card: payload.tech } : null;
    case "note":
      return payload.tech ? { kind: "card", card: payload.tech, title: payload.noteText ?? null } : null;
    default:
      return null;
  }
}
