// Which kind of card a slot shows, and which sections each kind draws in
// each view size.

import { cardKind } from "../../records/cardIdentity";
import { noteListCardId, photoCardId, timeCraftCardId } from "../../records/builtInCards";
import type { TechniqueCard } from "../../records/cardRecord";

export type SceneKind =
  | "empty"
  | "technique"
  | "psychology"
  | "blank"
  | "chapterHeader"
  | "structural"
  | "timeCraft"
  | "noteList"
  | "photo";

export type ViewSize = "full" | "mini" | "compact";

export function sceneKind(slot: Pick<TechniqueCard, "id"> | null | undefined): SceneKind {
  if (!slot) return "empty";
  if (slot.id === timeCraftCardId) return "timeCraft";
  if (slot.id === noteListCardId) return "noteList";
  if (slot.id === photoCardId) return "photo";
  return cardKind(slot.id) ?? "blank";
}

export function viewSize(compact: boolean | undefined, miniView: boolean | undefined): ViewSize {
  if (!compact) return "full";
  return miniView ? "mini" : "compact";
}

/** The ids -2 to -10: they carry the watermark and the dashed lens line. */
export function isBuiltInKind(kind: SceneKind): boolean {
  return kind === "chapterHeader" || kind === "structural" || kind === "timeCraft" || kind === "noteList" || kind === "photo";
}

const builtInNames: Partial<Record<SceneKind, string>> = {
  blank: "Blank Scene Card",
  chapterHeader: "Chapter Header",
  timeCraft: "Time Craft",
  noteList: "Note/List",
  photo: "Photo Card",
};

/** The name shown for the card: fixed for the built-in kinds, else the card's own. */
export function kindName(kind: SceneKind, slot: Pick<TechniqueCard, "name"> | null | undefined): string {
  return builtInNames[kind] ?? slot?.name ?? "";
}

export interface CardSections {
  charChipsUnderTitle: boolean;
  synopsis: boolean;
  chapterActRows: boolean;
  characters: boolean;
  location: boolean;
  arcLists: boolean;
  footer: boolean;
  kindNameAndLevels: boolean;
}

const regular = (kind: SceneKind) =>
  kind === "technique" || kind === "psychology" || kind === "blank" || kind === "structural";

export function cardSections(kind: SceneKind, size: ViewSize, isOrphanLane: boolean | undefined): CardSections {
  const full = size === "full";
  const fullOrMini = size !== "compact";
  const lane = !!isOrphanLane;
  switch (kind) {
    case "chapterHeader":
      return { ...none, characters: full };
    case "timeCraft":
      return { ...none, synopsis: true, chapterActRows: full, characters: full, location: full, arcLists: full, footer: full };
    case "noteList":
      return { ...none, synopsis: true, chapterActRows: true, characters: true, location: true, footer: true };
    case "photo":
      return {
        ...none,
        synopsis: fullOrMini,
        chapterActRows: full,
        characters: full,
        location: full,
        arcLists: full,
        footer: fullOrMini,
        kindNameAndLevels: fullOrMini && !lane,
      };
    default:
      if (!regular(kind)) return none;
      return {
        charChipsUnderTitle: size === "mini" && !lane,
        synopsis: true,
        chapterActRows: full,
        characters: full,
        location: full,
        arcLists: full,
        footer: fullOrMini,
        kindNameAndLevels: fullOrMini && !lane,
      };
  }
}

const none: CardSections = {
  charChipsUnderTitle: false,
  synopsis: false,
  chapterActRows: false,
  characters: false,
  location: false,
  arcLists: false,
  footer: false,
  kindNameAndLevels: false,
};
