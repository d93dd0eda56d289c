// Card-view modes: how tall cards are drawn and whether stacks (Develop) or
// chapters (Chapters view) are fanned out. The spread is not stored: it is
// read from what is expanded in the view shown.

import type { CardHeight, PageView } from "../panels/pageView";

export type CardSpread = "stacked" | "fanned";

export const cardHeights: readonly CardHeight[] = ["full", "mini", "compact"];
export const cardSpreads: readonly CardSpread[] = ["stacked", "fanned"];

const heightNames: Record<CardHeight, string> = { full: "Full", mini: "Mini", compact: "Compact" };
const spreadNames: Record<CardSpread, string> = { stacked: "Stacked", fanned: "Fanned" };

export const cardHeightName = (height: CardHeight) => heightNames[height];
export const cardSpreadName = (spread: CardSpread) => spreadNames[spread];
export const cardViewName = (height: CardHeight, spread: CardSpread) => `${heightNames[height]} · ${spreadNames[spread]}`;

type SpreadView = Pick<PageView, "expandedChapters" | "expandedStacks">;

export function cardSpread(view: SpreadView, chapterView: boolean): CardSpread {
  const expanded = chapterView ? view.expandedChapters.size : view.expandedStacks.size;
  return expanded > 0 ? "fanned" : "stacked";
}

/** What a spread change can reach: the view shown, its chapters and the slots that hold stacked cards. */
export interface SpreadScope {
  chapterView: boolean;
  chapterNames: readonly string[];
  slotsWithStacks: readonly number[];
}

/** The view patch of a spread change; it leaves the Glance view and touches only the view shown. */
export function withCardSpread(spread: CardSpread, scope: SpreadScope): Partial<PageView> {
  const fanned = spread === "fanned";
  if (scope.chapterView) return { glanceOpen: false, expandedChapters: new Set(fanned ? scope.chapterNames : []) };
  return { glanceOpen: false, expandedStacks: new Set(fanned ? scope.slotsWithStacks : []) };
}

export function withCardView(height: CardHeight, spread: CardSpread, scope: SpreadScope): Partial<PageView> {
  return { cardHeight: height, ...withCardSpread(spread, scope) };
}

export const cardViewPopoverWidth = 384;
const popoverMargin = 12;

/** The popover's place: 6 px under its button, its left edge between 12 px and the window width − 396 px. */
export function cardViewPopoverPlace(button: { left: number; bottom: number }, windowWidth: number): { left: number; top: number } {
  const right = windowWidth - cardViewPopoverWidth - popoverMargin;
  return { left: Math.max(popoverMargin, Math.min(button.left, right)), top: button.bottom + 6 };
}

/** The slots whose stack holds at least one card. */
export function slotsWithStackedCards(stackSlots: readonly (readonly unknown[] | null)[]): number[] {
  const slots: number[] = [];
  stackSlots.forEach((stack, k) => {
    if (stack?.some((card) => card !== null && card !== undefined)) slots.push(k);
  });
  return slots;
}
