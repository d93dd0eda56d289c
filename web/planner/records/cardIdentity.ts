// The numbers that name the card in a slot or stacked position, and the
// placed card the page holds for each of them.

export type CardId = number;

export const blankSceneCardId = -1;
/** Reserved id of an older card kind; nothing creates it and it has no record. */
export const chapterHeaderCardId = -2;
const firstStructuralCardId = -3;
const lastStructuralCardId = -10;
const psychOffset = 100000;

export type CardKind = "technique" | "blank" | "chapterHeader" | "structural" | "psychology";

/** The kind of card an id names, or null for a number that names no card. */
export function cardKind(id: unknown): CardKind | null {
  if (typeof id !== "number" || !Number.isSafeInteger(id)) return null;
  if (id >= 1) return "technique";
  if (id === blankSceneCardId) return "blank";
  if (id === chapterHeaderCardId) return "chapterHeader";
  if (id <= firstStructuralCardId && id >= lastStructuralCardId) return "structural";
  if (id < -psychOffset) return "psychology";
  return null;
}

/** Board id of psychology card n: −(n + 100000). */
export function psychCardBoardId(psychId: number): CardId {
  return -(psychId + psychOffset);
}

export function psychIdFromBoardId(id: CardId): number {
  return -id - psychOffset;
}

/**
 * A card placed on the board: its id and its per-run uid. The page keeps every
 * placed id whether or not its record could be fetched, so an autosave never
 * erases a card the service did not answer for.
 */
export interface PlacedCard {
  readonly id: CardId;
  readonly uid: string;
}

export function newBoardId(): string {
  return crypto.randomUUID();
}

export function newCardUid(): string {
  return crypto.randomUUID();
}

/** A stored id as a placed card with a new uid; ids that name nothing shown (and -2) load empty. */
export function placeStoredCard(id: unknown): PlacedCard | null {
  const kind = cardKind(id);
  if (kind === null || kind === "chapterHeader") return null;
  return { id: id as CardId, uid: newCardUid() };
}
