// What the question and plant popups of a card list, which row toggles are
// lit, what a toggle press sends, and where a popup sits.

import { plantPayoffMatchesCard, storyQuestionMatchesCard, charNamesInclude } from "../../records/codecs/cardLinks";
import { isDropped, orderedArcItems, type CardPlantPayoff, type CardStoryQuestion } from "../scene/arcRows";
import { storyQuestionTypes } from "../../records/arcRecords";

/** The card a popup belongs to. `slotIndex` is null for a card that has none. */
export interface PopupCard {
  uid: string | null;
  slotIndex: number | null;
  /** Stack position; null for the slot's primary card. */
  stackIndex: number | null;
  title?: string | null;
  povChar?: string | null;
  chars?: readonly string[];
  location?: string | null;
}

export interface RowToggles {
  start: boolean;
  stage: boolean;
  end: boolean;
  /** No uid and no slot: the toggles could only name scene 1, so they are off. */
  disabled: boolean;
}

interface AnchorView {
  start: number | null | undefined;
  startStack: number | null | undefined;
  end: number | null | undefined;
  endStack: number | null | undefined;
  steps: readonly number[] | null | undefined;
  stepStacks: readonly (number | null)[] | null | undefined;
  cardUid: string | null | undefined;
  stageCardUids: readonly (string | null)[] | null | undefined;
  endCardUid: string | null | undefined;
}

const questionAnchors = (q: CardStoryQuestion): AnchorView => ({
  start: q.raisedAt,
  startStack: q.stackIdx,
  end: q.answeredAt,
  endStack: q.answeredStackIdx,
  steps: q.stages,
  stepStacks: q.stageStacks,
  cardUid: q.cardUid,
  stageCardUids: q.stageCardUids,
  endCardUid: q.endCardUid,
});

const plantAnchors = (p: CardPlantPayoff): AnchorView => ({
  start: p.plantedAt,
  startStack: p.stackIdx,
  end: p.payoffAt,
  endStack: p.payoffStackIdx,
  steps: p.appearances,
  stepStacks: p.appearanceStacks,
  cardUid: p.cardUid,
  stageCardUids: p.stageCardUids,
  endCardUid: p.endCardUid,
});

const orNull = <T>(value: T | null | undefined): T | null => value ?? null;

// With a uid the card's identity decides; without one each anchor is compared
// with its own slot and its own stack position, as the card links do.
function toggles(a: AnchorView, card: PopupCard): RowToggles {
  const { uid, slotIndex, stackIndex } = card;
  if (uid) {
    return {
      start: a.cardUid === uid,
      stage: (a.stageCardUids ?? []).includes(uid),
      end: a.endCardUid === uid,
      disabled: false,
    };
  }
  if (slotIndex === null) return { start: false, stage: false, end: false, disabled: true };
  const at = (slot: number | null | undefined, stack: number | null | undefined) => slot === slotIndex && orNull(stack) === stackIndex;
  const stepStacks = a.stepStacks ?? [];
  return {
    start: at(a.start, a.startStack),
    stage: (a.steps ?? []).some((slot, n) => at(slot, stepStacks[n])),
    end: at(a.end, a.endStack),
    disabled: false,
  };
}

export const questionToggles = (q: CardStoryQuestion, card: PopupCard) => toggles(questionAnchors(q), card);
export const plantToggles = (p: CardPlantPayoff, card: PopupCard) => toggles(plantAnchors(p), card);

/** What a press on a start or end toggle sends: `null` unsets a lit anchor, else the card's slot. */
export function anchorPressValue(lit: boolean, card: PopupCard): number | null {
  return lit ? null : card.slotIndex;
}

/** How a question's text relates to the scene: characters, location and the title's longer words. */
export function suggestionScore(text: string, card: Pick<PopupCard, "chars" | "location" | "title">): number {
  const haystack = text.toLowerCase();
  let score = 0;
  for (const name of card.chars ?? []) if (name && haystack.includes(name.toLowerCase())) score += 10;
  if (card.location && haystack.includes(card.location.toLowerCase())) score += 5;
  for (const word of (card.title ?? "").toLowerCase().split(/\s+/)) if (word.length > 3 && haystack.includes(word)) score += 1;
  return score;
}

const isOpenQuestion = (q: CardStoryQuestion) => (q.status ?? "open") === "open";
const matches = (text: string | undefined, filter: string) => (text ?? "").toLowerCase().includes(filter.trim().toLowerCase());

interface TypeGroup<T> {
  type: string;
  items: T[];
}

export interface QuestionSections {
  linked: CardStoryQuestion[];
  suggested: CardStoryQuestion[];
  groups: TypeGroup<CardStoryQuestion>[];
  openCount: number;
}

function linkedToScene<T extends { charNames?: readonly string[] | null }>(
  item: T,
  anchored: (item: T) => boolean,
  card: PopupCard,
): boolean {
  return anchored(item) || charNamesInclude(item, card.title, card.povChar);
}

/** The scene-card question popup: linked, suggested (only without a filter) and the rest by type. */
export function questionSections(all: readonly CardStoryQuestion[], card: PopupCard, filter: string): QuestionSections {
  const anchored = (q: CardStoryQuestion) => storyQuestionMatchesCard(q, card.uid, card.slotIndex, card.stackIndex);
  const linkedAll = all.filter((q) => linkedToScene(q, anchored, card));
  const linked = linkedAll.filter((q) => matches(q.text, filter));
  const open = all.filter(isOpenQuestion);
  const unlinked = open.filter((q) => !linkedAll.includes(q));
  const suggested =
    filter.trim() === ""
      ? unlinked
          .map((q, n) => ({ q, n, score: suggestionScore(q.text ?? "", card) }))
          .filter((entry) => entry.score > 0)
          .sort((a, b) => b.score - a.score || a.n - b.n)
          .map((entry) => entry.q)
      : [];
  const rest = orderedArcItems("sq", unlinked.filter((q) => !suggested.includes(q) && matches(q.text, filter)));
  const types = [...storyQuestionTypes.map((t) => t.type)];
  for (const q of rest) if (!types.includes(q.type ?? "")) types.push(q.type ?? "");
  const groups = types
    .map((type) => ({ type, items: rest.filter((q) => (q.type ?? "") === type) }))
    .filter((group) => group.items.length > 0);
  return { linked, suggested, groups, openCount: open.length };
}

export interface PlantSections {
  linked: CardPlantPayoff[];
  other: CardPlantPayoff[];
}

/** The scene-card plant popup: a dropped plant is listed only where it is linked. */
export function plantSections(all: readonly CardPlantPayoff[], card: PopupCard, filter: string): PlantSections {
  const anchored = (p: CardPlantPayoff) => plantPayoffMatchesCard(p, card.uid, card.slotIndex, card.stackIndex);
  const linked = all.filter((p) => linkedToScene(p, anchored, card));
  return {
    linked: linked.filter((p) => matches(p.name, filter)),
    other: all.filter((p) => !linked.includes(p) && !isDropped(p.status) && matches(p.name, filter)),
  };
}

/** The stack-card popups: anchored at the card, and every other item not dropped. */
export function stackSections<T extends { status?: string }>(all: readonly T[], anchored: (item: T) => boolean): { here: T[]; other: T[] } {
  const here = all.filter(anchored);
  return { here, other: all.filter((item) => !here.includes(item) && !isDropped(item.status)) };
}

export type PopupKind = "sq" | "pp";
export type PopupForm = "scene" | "stack";

/** The lines shown when a popup has nothing to list. */
export function emptyTexts(kind: PopupKind, form: PopupForm, filter: string): [string] | [string, string] {
  const trimmed = filter.trim();
  if (form === "scene" && trimmed !== "") return [`${kind === "sq" ? "No questions match " : "No plants match "}"${trimmed}"`];
  if (kind === "pp") return ["No plants yet.", "Name one above to get started."];
  return form === "scene" ? ["No open questions yet.", "Type one above to get started."] : ["No questions yet.", "Raise one above."];
}

export const cutText = (text: string, max: number): string => (text.length > max ? `${text.slice(0, max)}…` : text);

export interface PopupSize {
  width: number;
  maxHeight: number;
  heightShare: number;
  /** Free space below the button that puts the popup below it. */
  belowWhenFree: number;
}

export const popupSizes: Readonly<Record<PopupForm, Readonly<Record<PopupKind, PopupSize>>>> = {
  scene: {
    sq: { width: 368, maxHeight: 560, heightShare: 0.82, belowWhenFree: 220 },
    pp: { width: 320, maxHeight: 480, heightShare: 0.78, belowWhenFree: 200 },
  },
  stack: {
    sq: { width: 300, maxHeight: 400, heightShare: 0.75, belowWhenFree: 160 },
    pp: { width: 300, maxHeight: 440, heightShare: 0.75, belowWhenFree: 180 },
  },
};

const margin = 8;

/**
 * Below the button when there is room, else above it, its bottom edge by the
 * button whatever its content's height; always 8 px inside the window.
 */
export function arcPopupPlacement(
  button: { top: number; bottom: number; left: number },
  window: { width: number; height: number },
  size: PopupSize,
): { left: number; top?: number; bottom?: number; maxHeight: number; below: boolean } {
  const maxHeight = Math.min(size.maxHeight, size.heightShare * window.height, window.height - 2 * margin);
  const left = Math.max(margin, Math.min(button.left, window.width - size.width - margin));
  const below = window.height - button.bottom > size.belowWhenFree;
  if (below) return { left, top: Math.max(margin, Math.min(button.bottom + 4, window.height - maxHeight - margin)), maxHeight, below };
  const bottom = Math.max(margin, window.height - button.top + 4);
  return { left, bottom, maxHeight: Math.min(maxHeight, window.height - bottom - margin), below };
}
