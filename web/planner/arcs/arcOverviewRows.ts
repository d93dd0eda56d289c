// The rows of the Arcs overview: every question, plant and knowledge item of
// the project as its start, middle and end cells on the board, and the
// filters that choose which rows are shown.

import { readAnchors } from "../records/arcAnchors";
import type { CardUidMap } from "../store/cardUids";
import {
  arcTypeColor,
  arcTypeLabel,
  belongsToBoard,
  isClosedArcStatus,
  type ArcItem,
  type ArcKind,
  type ArcLists,
  type ArcNotes,
} from "../records/arcRecords";
import { itemText } from "./arcChains";

export interface ArcCell {
  slot: number;
  /** Stack position, or null for the slot's primary card. */
  stack: number | null;
  label: string;
  color: string;
}

export interface ArcRow {
  kind: ArcKind;
  id: string;
  name: string;
  typeLabel: string;
  typeColor: string;
  status: string;
  charNames: readonly string[];
  arcNotes: ArcNotes | undefined;
  cells: ArcCell[];
  startPlaced: boolean;
  endPlaced: boolean;
  /**
   * For an item of other boards only, the names of its boards: its cells are
   * its stored places on those boards, not cards of the active board.
   */
  otherBoards: string[] | null;
}

const untitled: Readonly<Record<ArcKind, string>> = { sq: "Untitled question", pp: "Untitled plant", kn: "Untitled knowledge" };
const startLabels: Readonly<Record<ArcKind, string>> = { sq: "Raised", pp: "Planted", kn: "Introduced" };
const endLabels: Readonly<Record<ArcKind, string>> = { sq: "Answered", pp: "Paid Off", kn: "Resolved" };
const middleCellColor = "rgba(238,240,248,0.55)";
const endCellColor = "#22c55e";

export interface BoardOfRows {
  activeId: string | null;
  planners: readonly { id: string; name: string }[];
}

/** `buildArcCells`: one row an item, questions first, then plants, then knowledge, each in list order. */
export function buildArcCells(lists: ArcLists, positions: CardUidMap, boards: BoardOfRows): ArcRow[] {
  const rows: ArcRow[] = [];
  const add = (kind: ArcKind, items: readonly ArcItem[]) => {
    for (const item of items) rows.push(arcRow(kind, item, positions, boards));
  };
  add("sq", lists.storyQuestions);
  add("pp", lists.plantPayoffs);
  add("kn", lists.knowledgeItems);
  return rows;
}

function arcRow(kind: ArcKind, item: ArcItem, positions: CardUidMap, boards: BoardOfRows): ArcRow {
  const own = belongsToBoard(item, boards.activeId);
  const anchors = readAnchors(kind, item);
  const typeColor = arcTypeColor(kind, item.type);
  // A uid names a card of the active board only; another board's item keeps its stored places.
  const place = (uid: string | null, slot: number, stack: number | null) => {
    const live = own && uid !== null ? positions.get(uid) : undefined;
    return live ? { slot: live.slotIdx, stack: live.stackIdx } : { slot, stack };
  };
  const cells: ArcCell[] = [];
  if (anchors.start !== null) cells.push({ ...place(anchors.startUid, anchors.start, anchors.startStack), label: startLabels[kind], color: typeColor });
  anchors.steps.forEach((slot, n) => {
    cells.push({ ...place(anchors.stepUids[n] ?? null, slot, anchors.stepStacks[n] ?? null), label: "", color: middleCellColor });
  });
  if (anchors.end !== null) cells.push({ ...place(anchors.endUid, anchors.end, anchors.endStack), label: endLabels[kind], color: endCellColor });

  const seen = new Set<string>();
  const merged = cells.filter((cell) => {
    const key = `${cell.slot}.${cell.stack ?? "p"}`;
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  merged.sort((a, b) => a.slot - b.slot || (a.stack ?? -1) - (b.stack ?? -1));

  const boardNames = own ? null : (item.plannerIds ?? []).map((id) => boards.planners.find((p) => p.id === id)?.name ?? id);
  return {
    kind,
    id: item.id,
    name: itemText(kind, item).trim() || untitled[kind],
    typeLabel: arcTypeLabel(kind, item.type),
    typeColor,
    status: item.status,
    charNames: item.charNames ?? [],
    arcNotes: item.arcNotes,
    cells: merged,
    startPlaced: anchors.start !== null,
    endPlaced: anchors.end !== null,
    otherBoards: boardNames,
  };
}

export type StatusFilter = "all" | "open" | "closed";

export interface OverviewFilters {
  kinds: ReadonlySet<ArcKind>;
  chars: ReadonlySet<string>;
  status: StatusFilter;
  search: string;
}

export const openingFilters: OverviewFilters = { kinds: new Set(["sq", "pp", "kn"]), chars: new Set(), status: "all", search: "" };

export function filterArcRows(rows: readonly ArcRow[], filters: OverviewFilters): ArcRow[] {
  const search = filters.search.trim().toLowerCase();
  return rows.filter((row) => {
    if (!filters.kinds.has(row.kind)) return false;
    if (filters.chars.size > 0 && !row.charNames.some((name) => filters.chars.has(name))) return false;
    if (filters.status === "open" && isClosedArcStatus(row.status)) return false;
    if (filters.status === "closed" && !isClosedArcStatus(row.status)) return false;
    return search === "" || row.name.toLowerCase().includes(search);
  });
}
