// The kinds of motivation a character carries, and the entry that records one.

import { entryId } from "./entryIds";

export interface MotivationEntry {
  /** `<ms>-<r>`: creation time in milliseconds and random base-36 digits. */
  id: string;
  type: string;
  text: string;
  date?: string | null;
  ageAtEvent?: number | null;
  sceneRefs?: number[];
  sceneRefStacks?: (number | null)[];
}

export interface MotivationType {
  type: string;
  label: string;
  desc: string;
  color: string;
}

export const motivationTypes: readonly MotivationType[] = [
  { type: "what", label: "Wants", desc: "What they want", color: "#f59e0b" },
  { type: "need", label: "Needs", desc: "What they lack", color: "#0ea5e9" },
  { type: "fear", label: "Fears", desc: "What they avoid", color: "#ef4444" },
  { type: "lie", label: "Lies", desc: "The false belief shaping decisions", color: "#8b5cf6" },
  { type: "ghosts", label: "Ghosts", desc: "Secrets from the past", color: "#94a3b8" },
  { type: "strategy", label: "Strategies", desc: "What they do to get what they want", color: "#10b981" },
  { type: "stakes", label: "Stakes", desc: "What is at stake if they win/lose", color: "#f97316" },
  { type: "threshold", label: "Thresholds", desc: "What needs to happen to create change", color: "#6366f1" },
];

export const resolutionTypes: readonly MotivationType[] = [
  { type: "facing-lie", label: "Facing the Lie", desc: "Confronting their false belief", color: "#a855f7" },
  { type: "trajectory", label: "Trajectory", desc: "Who they become over time", color: "#14b8a6" },
];

export const allMotivationTypes: readonly MotivationType[] = [...motivationTypes, ...resolutionTypes];

/** The row of a type; an unknown type reads as the first row. */
export function motivationTypeInfo(type: string | null | undefined): MotivationType {
  return allMotivationTypes.find((row) => row.type === type) ?? allMotivationTypes[0];
}

/** A new entry with trimmed text, or null for an empty one. */
export function newMotivationEntry(type: string, text: string, now = Date.now(), random = Math.random()): MotivationEntry | null {
  const trimmed = text.trim();
  if (!trimmed) return null;
  return { id: entryId(now, random), type, text: trimmed };
}

/** The matrix's own rows: the same types, labels and colours, with a shorter label for facing-lie. */
export const matrixMotivationTypes: readonly MotivationType[] = allMotivationTypes.map((row) =>
  row.type === "facing-lie" ? { ...row, label: "Facing Lie" } : row,
);

export const coreMotivationTypes: readonly string[] = ["what", "need", "fear", "lie"];
