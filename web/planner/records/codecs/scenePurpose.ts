// The goal / conflict / outcome record kept per slot in `scenePurposes`.

export interface ScenePurpose {
  goal: string | null;
  conflict: string | null;
  outcome: string | null;
}

export type ScenePurposeField = keyof ScenePurpose;

export const scenePurposeFields: readonly ScenePurposeField[] = ["goal", "conflict", "outcome"];

function textOrNull(value: unknown): string | null {
  return typeof value === "string" && value !== "" ? value : null;
}

/** A stored purpose as a full record; a missing or malformed one is all `null`. */
export function readScenePurpose(stored: unknown): ScenePurpose {
  const record = typeof stored === "object" && stored !== null ? (stored as Record<string, unknown>) : {};
  return {
    goal: textOrNull(record.goal),
    conflict: textOrNull(record.conflict),
    outcome: textOrNull(record.outcome),
  };
}

/** The whole record to store after one field is edited; an emptied field is `null`. */
export function editScenePurpose(stored: unknown, field: ScenePurposeField, value: string): ScenePurpose {
  return { ...readScenePurpose(stored), [field]: textOrNull(value) };
}

export function isScenePurposeSet(stored: unknown): boolean {
  const purpose = readScenePurpose(stored);
  return scenePurposeFields.some((field) => purpose[field] !== null);
}
