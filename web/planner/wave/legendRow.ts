// What the waveform's legend row reads from the board: the track the
// switcher steps to, the pacing counts of the cards, and the undo hint.

import type { TrackGroup } from "../board/tracks";
import { keyHint, type KeyPlatform } from "../text/keyHints";
import type { WaveSlot } from "./waveGeometry";
import { counted } from "../text/counted";

/**
 * The track index (in board order) the switcher moves to: through the titled
 * tracks in the order they are drawn, wrapping round; from "All Tracks"
 * (no active track) back to the last or on to the first.
 */
export function steppedTrack(
  groups: readonly TrackGroup[],
  ordered: readonly TrackGroup[],
  active: number | null,
  step: -1 | 1,
): number | null {
  const titled = ordered.filter((group) => group.title !== null);
  if (titled.length === 0) return active;
  const at = active === null ? -1 : titled.indexOf(groups[active]);
  const next = at === -1 ? (step === 1 ? 0 : titled.length - 1) : (at + step + titled.length) % titled.length;
  return groups.indexOf(titled[next]);
}

/** The switcher's label: the active track's title, "Track" when untitled, "All Tracks" when none is active. */
export function switcherTitle(groups: readonly TrackGroup[], active: number | null): string {
  if (active === null || !groups[active]) return "All Tracks";
  return groups[active].title || "Track";
}

export interface PacingCounts {
  acceleration: number;
  steady: number;
  deceleration: number;
  cards: number;
}

export function pacingCounts(slots: readonly WaveSlot[]): PacingCounts {
  const counts: PacingCounts = { acceleration: 0, steady: 0, deceleration: 0, cards: 0 };
  for (const card of slots) {
    if (!card) continue;
    counts.cards++;
    if (card.pacingDelta === "Acceleration") counts.acceleration++;
    else if (card.pacingDelta === "Static") counts.steady++;
    else if (card.pacingDelta === "Deceleration") counts.deceleration++;
  }
  return counts;
}

export const sceneCountText = (cards: number) => counted(cards, "scene");

/** "Ctrl+Z to undo" (or "⌘Z …" on macOS), with the number of steps when there is more than one; null without steps. */
export function undoHint(steps: number, platform?: KeyPlatform): string | null {
  if (steps <= 0) return null;
  const hint = `${keyHint("Z", {}, platform)} to undo`;
  return steps > 1 ? `${hint} (${steps})` : hint;
}
