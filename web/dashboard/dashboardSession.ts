// The dashboard window's copy of the planner's snapshot and the edits made
// on it. Every edit changes the copy at once and goes to the planner, at once
// or after 600 ms of quiet under its key, named with the project (and, for
// word counts, the board) of the snapshot it was made on. While an edit
// waits, a new snapshot is shown with the waiting edit laid over it: a list
// edit lays its own edited, added and removed records (by id) over the
// snapshot's list, so records the planner added meanwhile stay.

import {
  debounceKeys,
  snapshotRecordFields,
  postDashboardMessage,
  postDashboardMessageDebounced,
  type DashboardEdit,
  type DashboardSnapshot,
  type DashboardStateMessage,
  type SnapshotRecordField,
} from "../planner/goals/dashboardMessages";
import { readProjectRecord, type ProjectRecordName } from "../planner/records/projectRecords";
import { createValueStore } from "../planner/store/valueStore";

type JsonMap = { readonly [key: string]: unknown };
export type ArcListField = "storyQuestions" | "plantPayoffs" | "knowledgeItems";

const idOf = (record: JsonMap) => (typeof record.id === "string" || typeof record.id === "number" ? String(record.id) : null);
const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

/**
 * `edited` compared with `base` (the list it was edited from): its changed and
 * added records replace or join those of `incoming`, its removed ones leave it.
 */
export function overlayListEdit(base: readonly JsonMap[], edited: readonly JsonMap[], incoming: readonly JsonMap[]): JsonMap[] {
  const before = new Map(base.flatMap((r) => (idOf(r) ? [[idOf(r)!, r] as const] : [])));
  const after = new Map(edited.flatMap((r) => (idOf(r) ? [[idOf(r)!, r] as const] : [])));
  const removed = new Set([...before.keys()].filter((id) => !after.has(id)));
  const changed = new Map([...after].filter(([id, r]) => !before.has(id) || !same(before.get(id), r)));
  const merged = incoming
    .filter((r) => !removed.has(idOf(r) ?? ""))
    .map((r) => {
      const id = idOf(r);
      return id !== null && changed.has(id) ? changed.get(id)! : r;
    });
  const present = new Set(merged.map(idOf));
  for (const [id, r] of changed) if (!present.has(id)) merged.push(r);
  return merged;
}

export interface DashboardView {
  connected: boolean;
  snapshot: DashboardSnapshot | null;
  /** The dashboard's own filters, taken from each snapshot. */
  charFilters: readonly string[];
  locationFilter: string | null;
}

interface Waiting {
  ns: string;
  /** Lays the waiting edit over a snapshot. */
  lay(snapshot: DashboardSnapshot): DashboardSnapshot;
}

interface WaitingList {
  ns: string;
  /** The list as the planner last sent it. */
  base: readonly JsonMap[];
  /** The dashboard's list, edited from `base`. */
  edited: readonly JsonMap[];
}

const recordOfField: Record<SnapshotRecordField, ProjectRecordName> = {
  storyQuestions: "storyQuestions",
  plantPayoffs: "plantPayoffs",
  knowledgeItems: "knowledgeItems",
  charProfiles: "charProfiles",
  charColors: "charColors",
  charNotes: "charNotes",
  locationProfiles: "locProfiles",
};

const listTypes = { storyQuestions: "sq-update", plantPayoffs: "pp-update", knowledgeItems: "kn-update" } as const;
const listKeys = { storyQuestions: debounceKeys.sq, plantPayoffs: debounceKeys.pp, knowledgeItems: debounceKeys.kn } as const;

export function createDashboardSession() {
  const view = createValueStore<DashboardView>({ connected: false, snapshot: null, charFilters: [], locationFilter: null });
  const waiting = new Map<string, Waiting>();
  const waitingLists = new Map<ArcListField, WaitingList>();
  const snapshot = () => view.get().snapshot;
  const show = (next: DashboardSnapshot) => view.set({ ...view.get(), snapshot: next });

  const sendNow = (edit: (ns: string, board: string) => DashboardEdit, change: (s: DashboardSnapshot) => DashboardSnapshot) => {
    const s = snapshot();
    if (!s) return;
    show(change(s));
    postDashboardMessage(edit(s.ns, s.boardId));
  };

  /** Waits 600 ms under `key`; the message is built when it goes, from what waits then. */
  const sendLater = (key: string, entry: Waiting, message: () => DashboardEdit) => {
    waiting.set(key, entry);
    postDashboardMessageDebounced(key, () => {
      waiting.delete(key);
      return message();
    });
  };

  const layLists = (next: DashboardSnapshot) => {
    let laid = next;
    for (const [field, list] of waitingLists) {
      if (list.ns !== next.ns) continue;
      list.edited = overlayListEdit(list.base, list.edited, next[field]);
      list.base = next[field];
      laid = { ...laid, [field]: list.edited };
    }
    return laid;
  };

  const namedEdit = <F extends "charProfiles" | "charNotes" | "locationProfiles">(
    field: F,
    key: string,
    name: string,
    value: DashboardSnapshot[F][string],
    message: (ns: string) => DashboardEdit,
  ) => {
    const s = snapshot();
    if (!s) return;
    const lay = (t: DashboardSnapshot) => ({ ...t, [field]: { ...t[field], [name]: value } });
    show(lay(s));
    sendLater(key, { ns: s.ns, lay }, () => message(s.ns));
  };

  return {
    view,
    receive(message: unknown) {
      if (typeof message !== "object" || message === null || (message as { type?: unknown }).type !== "state") return;
      const state = message as DashboardStateMessage;
      const kept = snapshot();
      const missing = snapshotRecordFields.filter((field) => state[field] === undefined);
      if (missing.length > 0 && kept?.ns !== state.ns) {
        // Records left out as unchanged since a message this page did not see: ask for all of them.
        postDashboardMessage({ type: "request-state" });
        return;
      }
      let next = { ...state } as DashboardSnapshot;
      const records = next as Record<SnapshotRecordField, unknown>;
      for (const field of missing) records[field] = kept![field];
      // Records come in through their readers, as from storage: one of another shape must not take the panels down.
      for (const field of snapshotRecordFields) if (!missing.includes(field)) records[field] = readProjectRecord(recordOfField[field], state[field]);
      for (const entry of waiting.values()) if (entry.ns === next.ns) next = entry.lay(next);
      next = layLists(next);
      view.set({ connected: true, snapshot: next, charFilters: next.activeCharFilters ?? [], locationFilter: next.activeLocationFilter ?? null });
    },
    setCharFilters: (charFilters: readonly string[]) => view.set({ ...view.get(), charFilters }),
    setLocationFilter: (locationFilter: string | null) => view.set({ ...view.get(), locationFilter }),
    charColor: (name: string, color: string) =>
      sendNow((ns) => ({ type: "char-color", ns, name, color }), (s) => ({ ...s, charColors: { ...s.charColors, [name]: color } })),
    charAdd: (name: string) =>
      sendNow((ns) => ({ type: "char-add", ns, name }), (s) => (s.allChars.includes(name) ? s : { ...s, allChars: [...s.allChars, name] })),
    locAdd: (name: string) =>
      sendNow(
        (ns) => ({ type: "loc-add", ns, name }),
        (s) => (s.allLocations.includes(name) ? s : { ...s, allLocations: [...s.allLocations, name] }),
      ),
    charProfile: (name: string, entries: unknown) =>
      namedEdit("charProfiles", debounceKeys.charProfile(name), name, entries, (ns) => ({ type: "char-profile", ns, name, entries })),
    charNotes: (name: string, notes: string) =>
      namedEdit("charNotes", debounceKeys.charNotes(name), name, notes, (ns) => ({ type: "char-notes", ns, name, notes })),
    locProfile: (name: string, profile: unknown) =>
      namedEdit("locationProfiles", debounceKeys.locProfile(name), name, profile, (ns) => ({ type: "loc-profile", ns, name, profile })),
    arcList(field: ArcListField, list: readonly JsonMap[]) {
      const s = snapshot();
      if (!s) return;
      const known = waitingLists.get(field);
      const pending = known && known.ns === s.ns ? known : { ns: s.ns, base: s[field], edited: list };
      pending.edited = list;
      waitingLists.set(field, pending);
      show({ ...s, [field]: list });
      postDashboardMessageDebounced(listKeys[field], () => {
        waitingLists.delete(field);
        return { type: listTypes[field], ns: pending.ns, payload: pending.edited };
      });
    },
    slotTarget: (index: number, value: number | null) =>
      sendNow(
        (ns, board) => ({ type: "wc-slot", ns, board, index, value }),
        (s) => {
          const slotWordCounts = [...s.slotWordCounts];
          slotWordCounts[index] = value;
          return { ...s, slotWordCounts };
        },
      ),
    stackTarget: (slotIndex: number, stackIndex: number, value: number | null) =>
      sendNow(
        (ns, board) => ({ type: "wc-stack", ns, board, slotIndex, stackIndex, value }),
        (s) => {
          const row = [...(s.stackWordCounts[slotIndex] ?? [])];
          while (row.length < stackIndex) row.push(null);
          row[stackIndex] = value;
          const stackWordCounts = [...s.stackWordCounts];
          stackWordCounts[slotIndex] = row;
          return { ...s, stackWordCounts };
        },
      ),
    projectTarget: (value: number | null) =>
      sendNow((ns, board) => ({ type: "wc-target", ns, board, value }), (s) => ({ ...s, targetWordCount: value })),
  };
}

export type DashboardSession = ReturnType<typeof createDashboardSession>;
