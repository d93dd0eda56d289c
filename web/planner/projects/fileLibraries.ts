// The arc snapshots and custom templates that travel in a project file. A
// file carries the snapshots made in its project and the templates that hold
// one of its boards, each with its body; the snapshots and templates a file
// brings join the writer's own lists (bodies to their working files),
// replacing entries with the same id, and never replace the lists.

import {
  arcSnapshotList,
  readSnapshotEntries,
  snapshotsKey,
  snapshotsOfProject,
  snapshotsWithBodies,
  storeSnapshotBodies,
  type ArcSnapshot,
} from "../store/arcSnapshots";
import type { Board } from "../records/boardRecord";
import { readJson, writeJson } from "../storage/localStore";
import { isSafeId } from "../storage/storageKeys";
import { readWorkingFile, writeWorkingFile } from "../storage/workingFiles";
import type { SnapshotEntry, TemplateEntry } from "./projectFile";

/** The arc snapshots and custom templates, kept by their own tools. */
export interface ProjectLibraries {
  /** The project's snapshots and the templates that hold one of its boards, each with its body. */
  forFile(
    projectKey: string | null,
    boards: readonly Board[],
  ): Promise<{ snapshots: readonly SnapshotEntry[]; customTemplates: readonly TemplateEntry[] }>;
  /** Adds what an opened file brought to the writer's own lists (bodies to their working files). */
  addFromFile(snapshots: readonly SnapshotEntry[] | null, templates: readonly TemplateEntry[] | null): Promise<void>;
}

export const customTemplateListKey = "pv-custom-templates-v1";

// Ids were checked against the safe-name rule before a file was accepted.
export const customTemplateFileName = (id: string) => `pv-custom-template-${id}.json`;

type Entry = { readonly id: string };

/** The entries given joined to `list`; an entry given replaces one with its id, the rest keep their order. */
export function mergeById<T extends Entry>(list: readonly T[], added: readonly T[]): T[] {
  const ids = new Set(added.map((e) => e.id));
  return [...list.filter((e) => !ids.has(e.id)), ...added];
}

/** The templates that carry a board of this project; the writer's other templates stay on this machine. */
export function templatesOfProject(templates: readonly TemplateEntry[], boards: readonly Board[]): TemplateEntry[] {
  const ids = new Set(boards.map((b) => b.id));
  return templates.filter((t) => {
    if (typeof t.plannerData !== "string") return false;
    try {
      const board = JSON.parse(t.plannerData) as { id?: unknown };
      return typeof board?.id === "string" && ids.has(board.id);
    } catch {
      return false;
    }
  });
}

/** The snapshot list as the page holds it, with the stored entries it has not read. */
function knownSnapshots(): ArcSnapshot[] {
  return mergeById(readSnapshotEntries(readJson(snapshotsKey)), arcSnapshotList.get());
}

function storedTemplates(): TemplateEntry[] {
  const list = readJson(customTemplateListKey);
  return Array.isArray(list) ? list.filter((t): t is TemplateEntry => typeof t?.id === "string") : [];
}

/** Each template that carries cards completed with the board text of its working file. */
async function templatesWithBodies(list: readonly TemplateEntry[]): Promise<TemplateEntry[]> {
  return Promise.all(
    list.map(async (template) => {
      if (typeof template.plannerData === "string" || template.includesCards !== true || !isSafeId(template.id)) {
        return template;
      }
      const text = await readWorkingFile(customTemplateFileName(template.id));
      return typeof text === "string" ? { ...template, plannerData: text } : template;
    }),
  );
}

function without(entry: TemplateEntry, field: string): TemplateEntry {
  return Object.fromEntries(Object.entries(entry).filter(([name]) => name !== field)) as TemplateEntry;
}

export function storeFileTemplates(templates: readonly TemplateEntry[]): void {
  for (const template of templates) {
    if (typeof template.plannerData === "string") writeWorkingFile(customTemplateFileName(template.id), template.plannerData);
  }
  writeJson(customTemplateListKey, mergeById(storedTemplates(), templates.map((t) => without(t, "plannerData"))));
}

async function storeFileSnapshots(snapshots: readonly SnapshotEntry[]): Promise<void> {
  const merged = mergeById(knownSnapshots(), readSnapshotEntries(snapshots));
  await storeSnapshotBodies(merged.sort((a, b) => b.createdAt - a.createdAt));
}

/** The lists as the snapshot tool and the stored template list keep them. */
export const storedLibraries: ProjectLibraries = {
  async forFile(projectKey, boards) {
    const [snapshots, templates] = await Promise.all([
      snapshotsWithBodies(snapshotsOfProject(knownSnapshots(), projectKey)),
      templatesWithBodies(storedTemplates()),
    ]);
    return { snapshots, customTemplates: templatesOfProject(templates, boards) };
  },
  async addFromFile(snapshots, templates) {
    if (snapshots) await storeFileSnapshots(snapshots);
    if (templates) storeFileTemplates(templates);
  },
};
