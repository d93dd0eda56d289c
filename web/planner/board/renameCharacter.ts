// Renaming a character everywhere the project names it: the character
// records, every board's slots, stacks, motivations and POV characters, the
// sticky notes, the relationship tree, the motivation matrix with its focus
// items and the arc items. A rename onto a name already in use merges the two characters.

import type { Board } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import type { PlannerState } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import type { BoardChange } from "./slotOperations";

type Json = { readonly [key: string]: unknown };

const isMap = (v: unknown): v is Json => typeof v === "object" && v !== null && !Array.isArray(v);
const isEmpty = (v: unknown) => v === undefined || v === null || v === "" || (isMap(v) && Object.keys(v).length === 0);

/** Lists are joined (an entry once); otherwise the value already there stays unless it is empty. */
function mergeValue(kept: unknown, moved: unknown): unknown {
  if (Array.isArray(kept) && Array.isArray(moved)) {
    const seen = new Set(kept.map((e) => (isMap(e) && "id" in e ? `id:${String(e.id)}` : JSON.stringify(e))));
    return [...kept, ...moved.filter((e) => !seen.has(isMap(e) && "id" in e ? `id:${String(e.id)}` : JSON.stringify(e)))];
  }
  return isEmpty(kept) ? moved : kept;
}

class Rename {
  constructor(
    readonly from: string,
    readonly to: string,
  ) {}

  name = (v: unknown) => (v === this.from ? this.to : v);

  /** A list of names with the name replaced, each name once. */
  list = <T>(list: T): T => {
    if (!Array.isArray(list) || !list.includes(this.from)) return list;
    return [...new Set(list.map(this.name))] as T;
  };

  // Own keys only, so that names such as "constructor" or "__proto__" are moved like any other.
  keys = <T>(map: T): T => {
    if (!isMap(map) || !Object.hasOwn(map, this.from)) return map;
    const { [this.from]: moved, ...rest } = map as Record<string, unknown>;
    const value = Object.hasOwn(rest, this.to) ? mergeValue(rest[this.to], moved) : moved;
    Object.defineProperty(rest, this.to, { value, enumerable: true, writable: true, configurable: true });
    return rest as T;
  };

  each = <T>(list: T, f: (item: Json) => Json): T => (Array.isArray(list) ? (list.map((e) => (isMap(e) ? f(e) : e)) as T) : list);
  cells = <T>(cells: T, f: (cell: unknown) => unknown): T => (Array.isArray(cells) ? (cells.map((c) => (Array.isArray(c) ? c.map(f) : c)) as T) : cells);
}

/** Every per-slot and per-stack value that names characters, under the field names of page state or stored record. */
function renameOnBoard<B extends object>(board: B, r: Rename, names: { chars: string }): B {
  const b = board as unknown as Record<string, unknown>;
  return {
    ...board,
    [names.chars]: Array.isArray(b[names.chars]) ? (b[names.chars] as unknown[]).map(r.list) : b[names.chars],
    stackChars: r.cells(b.stackChars, r.list),
    slotCharMotivations: Array.isArray(b.slotCharMotivations) ? b.slotCharMotivations.map(r.keys) : b.slotCharMotivations,
    slotPovChars: Array.isArray(b.slotPovChars) ? b.slotPovChars.map(r.name) : b.slotPovChars,
    stackPovChars: r.cells(b.stackPovChars, r.name),
    stickyNotes: r.each(b.stickyNotes, (note) => ("chars" in note ? { ...note, chars: r.list(note.chars) } : note)),
  };
}

function renameInRecords(records: ProjectRecords, r: Rename): ProjectRecords {
  const rel = records.relTree;
  const cmm = records.cmmState;
  const withCharNames = (item: Json) => ("charNames" in item ? { ...item, charNames: r.list(item.charNames) } : item);
  return {
    ...records,
    charProfiles: r.keys(records.charProfiles),
    charPhotos: r.keys(records.charPhotos),
    charColors: r.keys(records.charColors),
    charNotes: r.keys(records.charNotes),
    charBios: r.keys(records.charBios),
    charFacts: r.keys(records.charFacts),
    charBackstory: r.keys(records.charBackstory),
    extraChars: r.list(records.extraChars),
    charPillOrder: r.list(records.charPillOrder),
    charOrder: {
      ...records.charOrder,
      zones: {
        main: r.list(records.charOrder.zones.main),
        secondary: r.list(records.charOrder.zones.secondary),
        extras: r.list(records.charOrder.zones.extras),
      },
    },
    relTree: {
      ...rel,
      relationships: r.each(rel.relationships, (x) => ({
        ...x,
        ...("chars" in x ? { chars: r.list(x.chars) } : {}),
        ...("charA" in x ? { charA: r.name(x.charA) } : {}),
        ...("charB" in x ? { charB: r.name(x.charB) } : {}),
      })),
      charTitles: r.keys(rel.charTitles),
      nodePositions: r.keys(rel.nodePositions),
      clusters: r.each(rel.clusters, (c) => ("chars" in c ? { ...c, chars: r.list(c.chars) } : c)),
    },
    cmmState: {
      ...cmm,
      groups: r.each(cmm.groups, (g) => ("chars" in g ? { ...g, chars: r.list(g.chars) } : g)),
      links: r.each(cmm.links, (link) => ({
        ...link,
        ...("charA" in link ? { charA: r.name(link.charA) } : {}),
        ...("charB" in link ? { charB: r.name(link.charB) } : {}),
        ...("entries" in link ? { entries: r.each(link.entries, (e) => ("char" in e ? { ...e, char: r.name(e.char) } : e)) } : {}),
      })),
      ...("focusItems" in cmm
        ? {
            focusItems: r.each(cmm.focusItems, (item) => ({
              ...item,
              ...("focalChar" in item ? { focalChar: r.name(item.focalChar) } : {}),
              ...("responses" in item ? { responses: r.each(item.responses, (x) => ("char" in x ? { ...x, char: r.name(x.char) } : x)) } : {}),
            })),
          }
        : {}),
    },
    storyQuestions: records.storyQuestions.map(withCharNames),
    plantPayoffs: records.plantPayoffs.map(withCharNames),
    knowledgeItems: records.knowledgeItems.map(withCharNames),
  };
}

/** `renameCharacter`: nothing when the new name, trimmed, is empty or the old one. */
export function renameCharacter(state: PlannerState, oldName: string, newName: string): BoardChange {
  const to = newName.trim();
  if (!to || to === oldName) return null;
  const r = new Rename(oldName, to);
  return {
    board: renameOnBoard<BoardState>(state.board, r, { chars: "slotChars" }),
    planners: state.planners.map((b) => (b.id === state.activeId ? b : renameOnBoard<Board>(b, r, { chars: "sceneChars" }))),
    records: renameInRecords(state.records, r),
  };
}
