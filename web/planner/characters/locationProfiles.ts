// What the Location Engine reads off a location: its profile (an empty one
// when none is stored), the slots set to it, its answers in question order
// and the text of the question before it is removed.

import { locationQuestions } from "../records/characterTables";
import type { LocationEntry, LocationProfile } from "../records/locationRecords";
import { own } from "../records/recordValues";
import { counted } from "../text/counted";

export type LocationProfiles = { readonly [name: string]: LocationProfile };

const emptyLocationProfile = (): LocationProfile => ({ notes: "", photo: null, entries: [] });

export const profileOf = (profiles: LocationProfiles, name: string): LocationProfile => own(profiles, name) ?? emptyLocationProfile();

/** The slots whose own location is the name; stacked cards are not counted. */
export function slotsAt(name: string, slotLocations: readonly (string | null | undefined)[]): number[] {
  const slots: number[] = [];
  slotLocations.forEach((location, slot) => location === name && slots.push(slot));
  return slots;
}

const questionPlace = (field: string) => {
  const at = locationQuestions.findIndex((q) => q.type === field);
  return at < 0 ? locationQuestions.length : at;
};

/** Answers by the place of their question; answers to one question keep their order. */
export const orderedAnswers = (entries: readonly LocationEntry[]): LocationEntry[] =>
  entries.map((entry, i) => ({ entry, i })).sort((a, b) => questionPlace(a.entry.field) - questionPlace(b.entry.field) || a.i - b.i).map((x) => x.entry);

export function questionTag(field: string): { label: string; color: string } {
  const question = locationQuestions.find((q) => q.type === field);
  return question ? { label: question.label, color: question.color } : { label: field, color: "#94a3b8" };
}

const ifAny = (n: number, one: string, many: string) => (n > 0 ? [counted(n, one, many)] : []);

export function locationRemovalText(entries: number, scenes: number): string {
  const parts = [
    ...ifAny(entries, "profile entry", "profile entries"),
    ...(scenes > 0 ? [`linked to ${counted(scenes, "scene")}`] : []),
    "notes",
    "photo",
    "and scene links",
  ];
  return `This will permanently remove the location and all attached data: ${parts.join(", ")}. This cannot be undone.`;
}
