// The planner's side of a dashboard edit: the message is checked (its
// project, its board, its slot and stack positions, the shape of its value,
// and that the value nests no deeper than a project file may hold it) and
// applied to the planner state. A message that fails a check, a "state" and
// an unknown type leave the state as it is. Names are the writer's text:
// every record takes them as own keys, "__proto__" as much as any other.

import type { PlannerState } from "../store/plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import { fitsInFileAt, nestingBreach } from "../projects/fileBounds";

type Message = { readonly [field: string]: unknown };

const isMap = (v: unknown): v is Message => typeof v === "object" && v !== null && !Array.isArray(v);
const isName = (v: unknown): v is string => typeof v === "string" && v.trim() !== "";
const isIndex = (v: unknown): v is number => typeof v === "number" && Number.isInteger(v) && v >= 0;
/** A word target: a positive whole number, or null to clear. */
const isTarget = (v: unknown): v is number | null => v === null || (typeof v === "number" && Number.isInteger(v) && v > 0);
const isRecordList = (v: unknown): v is Message[] => Array.isArray(v) && v.every(isMap);

/** Whether a value the project file keeps at `level` (a record list at 2, a named entry at 3) is within the nesting bound. */
function fitsAt(value: unknown, level: number): boolean {
  if (fitsInFileAt(value, level)) return true;
  console.warn(`Refused a dashboard edit: ${nestingBreach.bound}`);
  return false;
}

const named = <T>(map: { readonly [name: string]: T }, name: string, value: T) => ({ ...map, [name]: value });

function withRecords(state: PlannerState, patch: Partial<ProjectRecords>): PlannerState {
  return { ...state, records: { ...state.records, ...patch } };
}

function recordEdit(state: PlannerState, m: Message): PlannerState {
  const r = state.records;
  switch (m.type) {
    case "char-color":
      return isName(m.name) && typeof m.color === "string" ? withRecords(state, { charColors: named(r.charColors, m.name, m.color) }) : state;
    case "char-profile":
      return isName(m.name) && Array.isArray(m.entries) && fitsAt(m.entries, 3) ? withRecords(state, { charProfiles: named(r.charProfiles, m.name, m.entries) }) : state;
    case "char-notes":
      return isName(m.name) && typeof m.notes === "string" ? withRecords(state, { charNotes: named(r.charNotes, m.name, m.notes) }) : state;
    case "loc-profile":
      return isName(m.name) && isMap(m.profile) && fitsAt(m.profile, 3) ? withRecords(state, { locProfiles: named(r.locProfiles, m.name, m.profile) }) : state;
    case "char-add":
      return isName(m.name) && !r.extraChars.includes(m.name) ? withRecords(state, { extraChars: [...r.extraChars, m.name] }) : state;
    case "loc-add":
      return isName(m.name) && !r.extraLocs.includes(m.name) ? withRecords(state, { extraLocs: [...r.extraLocs, m.name] }) : state;
    case "sq-update":
      return isRecordList(m.payload) && fitsAt(m.payload, 2) ? withRecords(state, { storyQuestions: m.payload }) : state;
    case "pp-update":
      return isRecordList(m.payload) && fitsAt(m.payload, 2) ? withRecords(state, { plantPayoffs: m.payload }) : state;
    case "kn-update":
      return isRecordList(m.payload) && fitsAt(m.payload, 2) ? withRecords(state, { knowledgeItems: m.payload }) : state;
    default:
      return state;
  }
}

function wordCountEdit(state: PlannerState, m: Message): PlannerState {
  const { board } = state;
  if (m.board !== state.activeId || !isTarget(m.value)) return state;
  const value = m.value;
  switch (m.type) {
    case "wc-target":
      return { ...state, board: { ...board, targetWordCount: value } };
    case "wc-slot": {
      if (!isIndex(m.index) || m.index >= board.slots.length) return state;
      const slotWordCounts = [...board.slotWordCounts];
      slotWordCounts[m.index] = value;
      return { ...state, board: { ...board, slotWordCounts } };
    }
    case "wc-stack": {
      const { slotIndex: k, stackIndex: j } = m;
      const cards = isIndex(k) ? (board.stackSlots[k]?.length ?? 0) : 0;
      if (!isIndex(k) || !isIndex(j) || k >= board.slots.length || j >= cards) return state;
      // The slot's row is made as long as its stack, with null for the cards without a target.
      const row = Array.from({ length: cards }, (_, p) => board.stackWordCounts[k]?.[p] ?? null);
      row[j] = value;
      const stackWordCounts = [...board.stackWordCounts];
      stackWordCounts[k] = row;
      return { ...state, board: { ...board, stackWordCounts } };
    }
    default:
      return state;
  }
}

export function applyDashboardMessage(state: PlannerState, message: unknown): PlannerState {
  if (!isMap(message) || typeof message.type !== "string") return state;
  if (!state.loaded || state.startScreen || !state.projectKey || message.ns !== state.projectKey) return state;
  return message.type.startsWith("wc-") ? wordCountEdit(state, message) : recordEdit(state, message);
}
