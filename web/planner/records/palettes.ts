// Fixed colour tables and small vocabularies shared by the board, the cards,
// the reports and the exports. Colours are stored in projects, so the order
// and values here must not change.

export const cardColorPalette: readonly string[] = [
  "#dc2626", "#f97316", "#eab308", "#22c55e", "#06b6d4", "#3b82f6",
  "#6366f1", "#a855f7", "#ec4899", "#64748b", "#0f172a", "#f1f5f9",
];

export const cardPastelPalette: readonly string[] = [
  "#fce7f3", "#ffedd5", "#fef9c3", "#d1fae5", "#cffafe", "#dbeafe",
];

/** Chapter colours (a new chapter takes the first unused one) and story-marker colours. */
export const chapterPalette: readonly string[] = [
  "#6366f1", "#0ea5e9", "#10b981", "#f59e0b", "#f43f5e", "#8b5cf6", "#14b8a6", "#f97316", "#000000",
];

export const characterPalette: readonly string[] = [
  "#b5616a", "#c07850", "#b89840", "#a89438", "#7a9450", "#508060", "#458070", "#488880",
  "#488898", "#4a70a8", "#5a5ea0", "#7055a0", "#825098", "#924090", "#a84878", "#a84060",
  "#8898aa", "#607080", "#78706a", "#a09890", "#c09838", "#306860", "#2a5888", "#623098",
];

/** Character colours written by older project files; opening a project replaces them. */
export const legacyCharPalette: ReadonlySet<string> = new Set([
  "#ef4444", "#f97316", "#eab308", "#22c55e", "#06b6d4", "#6366f1", "#a855f7", "#ec4899",
]);

export interface WaveLineStyle {
  line: string;
  point: string;
}

// Wave drawings: a smaller y is drawn higher.
export const speedCurveY: Readonly<Record<string, number>> = { Acceleration: 16, Static: 56, Deceleration: 96 };
export const weightCurveY: Readonly<Record<string, number>> = { High: 16, Medium: 56, Low: 96 };

export function tensionCurveY(powerSuspense: number | null | undefined): number {
  if (powerSuspense === 1 || powerSuspense === 2) return 96;
  if (powerSuspense === 4 || powerSuspense === 5) return 16;
  return 56;
}

export const waveLineStyles: Readonly<Record<"speed" | "weight" | "tension" | "pressure", WaveLineStyle>> = {
  speed: { line: "rgba(14,165,233,0.75)", point: "#0ea5e9" },
  weight: { line: "rgba(245,158,11,0.65)", point: "#f59e0b" },
  tension: { line: "rgba(239,68,68,0.65)", point: "#ef4444" },
  pressure: { line: "rgba(20,184,166,0.70)", point: "#14b8a6" },
};

export type SenseKind = "sight" | "sound" | "smell" | "taste" | "touch";

export const senseKinds: readonly { key: SenseKind; label: string; color: string }[] = [
  { key: "sight", label: "Sight", color: "#0ea5e9" },
  { key: "sound", label: "Sound", color: "#14b8a6" },
  { key: "smell", label: "Smell", color: "#22c55e" },
  { key: "taste", label: "Taste", color: "#f43f5e" },
  { key: "touch", label: "Touch", color: "#f59e0b" },
];

export const romanNumerals: readonly string[] = ["", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"];
