// The snapshots and custom templates an opened project file brings join the
// writer's own lists: each body goes to its working file and each entry, without
// its body, into the stored list, replacing an entry with the same id.

import { readJson, writeJson } from "../model/localStore";
import { writeWorkingFile } from "../model/workingFiles";
import type { SnapshotEntry, TemplateEntry } from "./projectFile";

export const snapshotListKey = "pv-snapshots-v1";
export const customTemplateListKey = "pv-custom-templates-v1";

export const snapshotDataFields = [
  "plannersData",
  "storyQuestionsData",
  "charProfilesData",
  "charNotesData",
  "locProfilesData",
] as const;

// Ids were checked against the safe-name rule before the file was accepted.
export const snapshotFileName = (id: string) => `pv-snapshot-${id}.json`;
export const customTemplateFileName = (id: string) => `pv-custom-template-${id}.json`;

type Entry = { readonly id: string; readonly [field: string]: unknown };

function storedList(key: string): Entry[] {
  const list = readJson(key);
  return Array.isArray(list) ? list.filter((e): e is Entry => typeof e?.id === "string") : [];
}

function without(entry: Entry, fields: readonly string[]): Entry {
  return Object.fromEntries(Object.entries(entry).filter(([field]) => !fields.includes(field))) as Entry;
}

/** The entries given joined to `list`; an entry given replaces one with its id, the rest keep their order. */
export function mergeById<T extends Entry>(list: readonly T[], added: readonly T[]): T[] {
  const ids = new Set(added.map((e) => e.id));
  return [...list.filter((e) => !ids.has(e.id)), ...added];
}

export function storeFileSnapshots(snapshots: readonly SnapshotEntry[]): void {
  for (const snapshot of snapshots) {
    const data = Object.fromEntries(snapshotDataFields.map((field) => [field, snapshot[field]]));
    if (snapshotDataFields.some((field) => typeof snapshot[field] === "string")) {
      writeWorkingFile(snapshotFileName(snapshot.id), data);
    }
  }
  const entries = snapshots.map((s) => without(s, snapshotDataFields));
  const merged = mergeById(storedList(snapshotListKey), entries);
  const createdAt = (e: Entry) => (typeof e.createdAt === "number" ? e.createdAt : 0);
  writeJson(snapshotListKey, merged.sort((a, b) => createdAt(b) - createdAt(a)));
}

export function storeFileTemplates(templates: readonly TemplateEntry[]): void {
  for (const template of templates) {
    if (typeof template.plannerData === "string") writeWorkingFile(customTemplateFileName(template.id), template.plannerData);
  }
  const entries = templates.map((t) => without(t, ["plannerData"]));
  writeJson(customTemplateListKey, mergeById(storedList(customTemplateListKey), entries));
}

/** The storage side of adding a file's lists, for a page whose tools keep no lists in memory. */
export function storeFileLibraries(
  snapshots: readonly SnapshotEntry[] | null,
  templates: readonly TemplateEntry[] | null,
): void {
  if (snapshots) storeFileSnapshots(snapshots);
  if (templates) storeFileTemplates(templates);
}
