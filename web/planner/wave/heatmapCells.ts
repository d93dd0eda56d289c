// The category heatmap's cells: one column per slot, a row each for Speed,
// Demand and Tension, darker the higher the value.

import type { WaveSlot } from "./waveGeometry";

export const heatmapRows: readonly { label: string; rgb: string }[] = [
  { label: "S", rgb: "14,165,233" },
  { label: "W", rgb: "245,158,11" },
  { label: "T", rgb: "239,68,68" },
];

const speedValue: Readonly<Record<string, number>> = { Acceleration: 1, Static: 0.5, Deceleration: 0 };
const demandValue: Readonly<Record<string, number>> = { High: 1, Medium: 0.5, Low: 0 };

const fromTable = (table: Readonly<Record<string, number>>, value: unknown) =>
  typeof value === "string" && Object.hasOwn(table, value) ? table[value] : null;

/** The row values of a slot's card, 0 to 1, or null where it has none. */
export function heatmapValues(card: WaveSlot): (number | null)[] {
  if (!card) return [null, null, null];
  const t = typeof card.powerSuspense === "number" && Number.isFinite(card.powerSuspense)
    ? Math.min(1, Math.max(0, (card.powerSuspense - 1) / 4))
    : null;
  return [fromTable(speedValue, card.pacingDelta), fromTable(demandValue, card.cognitiveLoad), t];
}

/** A cell's colour: the row colour at 0.12 + 0.82 × value, or a faint grey without a value. */
export function heatmapCellColor(row: number, value: number | null, filled: boolean): string {
  if (value === null) return filled ? "rgba(44,62,80,0.05)" : "rgba(44,62,80,0.02)";
  // Worked in hundredths so that halves round up as written.
  const opacity = Math.round(12 + 82 * value) / 100;
  return `rgba(${heatmapRows[row].rgb},${opacity})`;
}
