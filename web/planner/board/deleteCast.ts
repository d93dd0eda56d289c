// Deleting a character or a location from the whole project: every board's
// scenes and stacked cards, the sticky notes, the character and location
// records, the arc items' character lists, the motivation matrix and the
// character map. Nothing is left that would still draw the deleted name.

import type { Board } from "../records/boardRecord";
import type { BoardState } from "../records/boardSchema";
import type { PlannerState } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import type { BoardChange } from "./slotOperations";

type Json = { readonly [key: string]: unknown };

const isMap = (v: unknown): v is Json => typeof v === "object" && v !== null && !Array.isArray(v);

class Removal {
  constructor(readonly name: string) {}

  /** A list of names without the name. */
  list = <T>(list: T): T => (Array.isArray(list) && list.includes(this.name) ? (list.filter((n) => n !== this.name) as T) : list);

  /** A single name, cleared when it is the name. */
  value = (v: unknown) => (v === this.name ? null : v);

  /** A map keyed by names without the name's entry; own keys only, so "constructor" is a name like any other. */
  key = <T>(map: T): T => {
    if (!isMap(map) || !Object.hasOwn(map, this.name)) return map;
    const { [this.name]: _gone, ...rest } = map as Record<string, unknown>;
    return rest as T;
  };

  slots = <T>(slots: T, f: (v: unknown) => unknown): T => (Array.isArray(slots) ? (slots.map(f) as T) : slots);
  cells = <T>(cells: T, f: (v: unknown) => unknown): T =>
    Array.isArray(cells) ? (cells.map((c) => (Array.isArray(c) ? c.map(f) : c)) as T) : cells;
  each = <T>(list: T, f: (item: Json) => Json): T => (Array.isArray(list) ? (list.map((e) => (isMap(e) ? f(e) : e)) as T) : list);
  listField = (item: Json, field: string): Json => (Array.isArray(item[field]) ? { ...item, [field]: this.list(item[field]) } : item);
}

type ChangeOnBoard = <B extends object>(board: B, r: Removal, charsField: "slotChars" | "sceneChars") => B;

const characterOnBoard: ChangeOnBoard = (board, r, charsField) => {
  const b = board as unknown as Record<string, unknown>;
  return {
    ...board,
    [charsField]: r.slots(b[charsField], r.list),
    stackChars: r.cells(b.stackChars, r.list),
    slotCharMotivations: r.slots(b.slotCharMotivations, r.key),
    slotPovChars: r.slots(b.slotPovChars, r.value),
    stackPovChars: r.cells(b.stackPovChars, r.value),
    stickyNotes: r.each(b.stickyNotes, (note) => r.listField(note, "chars")),
  };
};

const locationOnBoard: ChangeOnBoard = (board, r) => {
  const b = board as unknown as Record<string, unknown>;
  return {
    ...board,
    slotLocations: r.slots(b.slotLocations, r.value),
    stackLocations: r.cells(b.stackLocations, r.value),
    stickyNotes: r.each(b.stickyNotes, (note) => r.listField(note, "locations")),
  };
};

function characterInRecords(records: ProjectRecords, r: Removal): ProjectRecords {
  const rel = records.relTree as unknown as Json;
  const cmm = records.cmmState as unknown as Json;
  const named = (v: unknown) => v === r.name;
  const linkUsesCharacter = (link: unknown) =>
    isMap(link) &&
    (named(link.charA) || named(link.charB) || (Array.isArray(link.entries) && link.entries.some((e) => isMap(e) && named(e.char))));
  // A relationship joins two characters at least; one left with fewer goes.
  const relationshipGone = (x: unknown) =>
    isMap(x) && (named(x.charA) || named(x.charB) || (Array.isArray(x.chars) && x.chars.includes(r.name) && x.chars.filter((c) => !named(c)).length < 2));
  const without = (list: unknown, gone: (item: unknown) => boolean) => (Array.isArray(list) ? list.filter((item) => !gone(item)) : list);
  const focusItems = r.each(
    without(cmm.focusItems, (item) => isMap(item) && named(item.focalChar)),
    (item) => ({ ...item, responses: without(item.responses, (response) => isMap(response) && named(response.char)) }),
  );
  return {
    ...records,
    charProfiles: r.key(records.charProfiles),
    charPhotos: r.key(records.charPhotos),
    charColors: r.key(records.charColors),
    charNotes: r.key(records.charNotes),
    charBios: r.key(records.charBios),
    charFacts: r.key(records.charFacts),
    charBackstory: r.key(records.charBackstory),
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
      relationships: r.each(without(rel.relationships, relationshipGone), (x) => r.listField(x, "chars")),
      charTitles: r.key(rel.charTitles),
      nodePositions: r.key(rel.nodePositions),
      clusters: r.each(rel.clusters, (c) => r.listField(c, "chars")),
    } as unknown as ProjectRecords["relTree"],
    cmmState: {
      ...cmm,
      groups: r.each(cmm.groups, (g) => r.listField(g, "chars")),
      links: without(cmm.links, linkUsesCharacter),
      ...(focusItems === undefined ? {} : { focusItems }),
    } as unknown as ProjectRecords["cmmState"],
    storyQuestions: records.storyQuestions.map((item) => r.listField(item, "charNames")),
    plantPayoffs: records.plantPayoffs.map((item) => r.listField(item, "charNames")),
    knowledgeItems: records.knowledgeItems.map((item) => r.listField(item, "charNames")),
  } as ProjectRecords;
}

function locationInRecords(records: ProjectRecords, r: Removal): ProjectRecords {
  return { ...records, extraLocs: r.list(records.extraLocs), locProfiles: r.key(records.locProfiles) };
}

function deleteEverywhere(
  state: PlannerState,
  name: string,
  onBoard: ChangeOnBoard,
  inRecords: (records: ProjectRecords, r: Removal) => ProjectRecords,
): BoardChange {
  if (name === "") return null;
  const r = new Removal(name);
  return {
    board: onBoard<BoardState>(state.board, r, "slotChars"),
    planners: state.planners.map((b) => (b.id === state.activeId ? b : onBoard<Board>(b, r, "sceneChars"))),
    records: inRecords(state.records, r),
  };
}

/** `deleteCharacter`: the name is taken out of every board and every record. */
export const deleteCharacter = (state: PlannerState, name: string): BoardChange =>
  deleteEverywhere(state, name, characterOnBoard, characterInRecords);

/** `deleteLocation`: the name is taken out of every board's scenes and the location records. */
export const deleteLocation = (state: PlannerState, name: string): BoardChange =>
  deleteEverywhere(state, name, locationOnBoard, locationInRecords);
