// A project file is outside input: the whole file is checked before anything
// of the open project is purged or replaced. Boards are checked against the
// board schema (every per-slot and per-stack field must be a list), ids that
// name working files must be safe, and beat-version keys must have their one
// form, so a file can never write any other local-storage key. The file and
// the texts it carries for later (snapshot and template bodies) must stay
// within the nesting and size bounds. Maps keyed by the writer's names keep
// "__proto__" as the name it is: parsing makes it an own key, and every
// reader copies own keys only.

import { createBoard, upgradeStoredBoard, type Board, type JsonRecord } from "../records/boardRecord";
import { characterColor } from "../records/colors";
import { legacyCharPalette } from "../records/palettes";
import type { ProjectRecords } from "../records/projectRecords";
import { isSafeId } from "../storage/storageKeys";
import { readWritingRecord, type WritingRecord } from "../records/writingRecord";
import { boardListFields as listFields, boardStackFields as stackFields, boardsOverBounds, maxNesting, nestsDeeperThan } from "./fileBounds";
import type { Collaborator } from "./projectDocument";
import { isFileBeatVersionKey } from "./fileBeatVersions";
import { keepDrawablePhotos } from "./filePhotos";
import { projectFileVersion, type SnapshotEntry, type TemplateEntry } from "./projectFile";

export const invalidFileMessage = "Invalid .qlrc file.";
export const newerFileMessage =
  "This project was saved by a newer version of Quillarc. Update Quillarc to open it.";

/** A file that passed every check, in the form the opener installs. */
export interface CheckedProjectFile {
  boards: Board[];
  activeId: string;
  records: Partial<ProjectRecords>;
  trackOrder: string[];
  /** Null when the file carries no beat versions, so the ones in storage stay. */
  beatSnapshots: [string, unknown][] | null;
  snapshots: SnapshotEntry[] | null;
  customTemplates: TemplateEntry[] | null;
  writingRecord: WritingRecord | null;
  trackWritingRecord: boolean;
  collaborator: Collaborator | null;
  baseSnapshot: JsonRecord | null;
  /** Photos the page would not draw, left out of the boards and records above. */
  droppedPhotos: number;
}

export type FileCheck = { ok: true; file: CheckedProjectFile } | { ok: false; message: string };

const isMap = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);
const isList = (v: unknown): v is unknown[] => Array.isArray(v);

class Refusal extends Error {}
class NewerVersion extends Error {}

function refuse(why: string): never {
  throw new Refusal(why);
}

/** A board of the file, refused unless its shape is a board's, then upgraded as older boards are. */
function checkBoard(value: unknown): Board {
  if (!isMap(value)) refuse("a board is not an object");
  if (!isSafeId(value.id)) refuse("a board id is not safe");
  if (typeof value.name !== "string") refuse(`board ${value.id} has no name`);
  if (!isList(value.slotIds)) refuse(`board ${value.id} has no slot list`);
  for (const name of listFields) {
    const field = value[name];
    if (field === undefined || field === null) continue;
    if (!isList(field)) refuse(`board ${value.id}: ${name} is not a list`);
    if (stackFields.has(name) && !field.every((cell) => cell === null || isList(cell))) {
      refuse(`board ${value.id}: ${name} holds a stack that is not a list`);
    }
  }
  const board = upgradeStoredBoard(value) as Board & Record<string, unknown>;
  // A file's board names stay as they were written.
  board.name = value.name;
  board.stickyNotes ??= [];
  return board;
}

/** Boards that are to be shown must stay within the size bounds. */
function checkBoardSizes(boards: readonly unknown[], where: string): void {
  const over = boardsOverBounds(boards);
  if (over !== null) refuse(`${where}: ${over.field ? `${over.field}: ` : ""}${over.bound}`);
}

/**
 * A board that arrives from outside apart from a file's board list (a custom
 * template's body), checked and upgraded as a board of a project file is;
 * null when the file check would refuse it.
 */
export function checkedOutsideBoard(value: unknown): Board | null {
  try {
    checkBoardSizes([value], "board");
    return checkBoard(value);
  } catch (error) {
    if (error instanceof Refusal) return null;
    throw error;
  }
}

function checkBoards(planners: unknown): Board[] {
  if (planners === undefined || planners === null || (isList(planners) && planners.length === 0)) {
    return [createBoard("Board")];
  }
  if (!isList(planners)) refuse("planners is not a list");
  checkBoardSizes(planners, "planners");
  const boards = planners.map(checkBoard);
  if (new Set(boards.map((b) => b.id)).size !== boards.length) refuse("two boards share an id");
  return boards;
}

function checkVersion(version: unknown): void {
  if (typeof version !== "number" || !Number.isInteger(version) || version < 1) refuse("no version");
  if (version > projectFileVersion) throw new NewerVersion();
}

function checkBeatSnapshots(value: unknown): [string, unknown][] | null {
  if (!isMap(value)) return null;
  const entries = Object.entries(value);
  for (const [key] of entries) if (!isFileBeatVersionKey(key)) refuse(`beat-version key ${JSON.stringify(key)}`);
  return entries;
}

const snapshotBodyFields = [
  "plannersData",
  "storyQuestionsData",
  "charProfilesData",
  "charNotesData",
  "locProfilesData",
  "plantPayoffsData",
  "knowledgeItemsData",
  "boardFilesData",
];

/**
 * A JSON text the file carries for later (a snapshot's or a template's body),
 * read now so that it is held to the same nesting bound as the file; nothing
 * when it is not JSON.
 */
function readBody(text: string, where: string): { value: unknown } | null {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch (error) {
    if (error instanceof RangeError) refuse(`${where} is nested too deep to read`);
    return null;
  }
  if (nestsDeeperThan(value, maxNesting)) refuse(`${where} is nested deeper than ${maxNesting}`);
  return { value };
}

/** A snapshot's bodies become the project's boards and records when it is restored, so they are held to the file's rules. */
function checkSnapshotBodies(snapshot: SnapshotEntry): void {
  const fields = snapshot as unknown as Record<string, unknown>;
  for (const field of snapshotBodyFields) {
    const text = fields[field];
    if (typeof text !== "string") continue;
    const body = readBody(text, `snapshot ${snapshot.id}: ${field}`);
    if (field !== "plannersData") continue;
    if (body === null) refuse(`snapshot ${snapshot.id} holds boards that are not JSON`);
    const planners = isMap(body.value) ? body.value.planners : undefined;
    if (!isList(planners)) continue;
    if (!planners.every((b) => isMap(b) && isSafeId(b.id))) refuse(`snapshot ${snapshot.id} holds a board id that is not safe`);
    checkBoardSizes(planners, `snapshot ${snapshot.id}`);
  }
}

/** A template's board is laid onto a board of the project when it is used. */
function checkTemplateBody(template: TemplateEntry): void {
  if (typeof template.plannerData !== "string") return;
  const body = readBody(template.plannerData, `template ${template.id}`);
  if (body !== null && isMap(body.value)) checkBoardSizes([body.value], `template ${template.id}`);
}

function checkEntries<T extends { id: string }>(value: unknown, kind: string, textFields: readonly string[]): T[] | null {
  if (!isList(value)) return null;
  return checkedEntries<T>(value, kind, textFields);
}

function checkedEntries<T extends { id: string }>(value: readonly unknown[], kind: string, textFields: readonly string[]): T[] {
  return value.map((entry) => {
    if (!isMap(entry) || !isSafeId(entry.id)) refuse(`a ${kind} id is not safe`);
    for (const field of textFields) {
      if (entry[field] !== undefined && typeof entry[field] !== "string") refuse(`${kind} ${entry.id}: ${field}`);
    }
    return entry as unknown as T;
  });
}

function checkSnapshots(value: unknown): SnapshotEntry[] | null {
  const snapshots = checkEntries<SnapshotEntry>(value, "snapshot", snapshotBodyFields);
  snapshots?.forEach(checkSnapshotBodies);
  return snapshots;
}

/**
 * A template's id names its working file: an entry whose id is not safe is
 * left out, and the rest of the file still opens.
 */
function checkTemplates(value: unknown): TemplateEntry[] | null {
  if (!isList(value)) return null;
  const safe = value.filter((entry) => isMap(entry) && isSafeId(entry.id));
  const templates = checkedEntries<TemplateEntry>(safe, "template", ["plannerData"]);
  templates.forEach(checkTemplateBody);
  return templates;
}

function readCollaborator(value: unknown): Collaborator | null {
  if (!isMap(value) || typeof value.name !== "string" || typeof value.createdAt !== "string") return null;
  const collaborator: Collaborator = { name: value.name, createdAt: value.createdAt };
  if (typeof value.sessionNotes === "string") collaborator.sessionNotes = value.sessionNotes;
  return collaborator;
}

/** Colours of the older eight-colour set become the name's muted palette colour; chosen colours stay. */
export function upgradeCharColors(value: unknown): Record<string, string> {
  if (!isMap(value)) return {};
  return Object.fromEntries(
    Object.entries(value)
      .filter((entry): entry is [string, string] => typeof entry[1] === "string")
      .map(([name, color]) => [name, legacyCharPalette.has(color.toLowerCase()) ? characterColor(name) : color]),
  );
}

const textList = (v: unknown) => (isList(v) ? v.filter((x): x is string => typeof x === "string") : []);

/** Puts a file's top-level photo lists on its active board, as older files kept them only there. */
function withTopLevelPhotos(boards: Board[], activeId: string, file: Record<string, unknown>): Board[] {
  const photos: Partial<Board> = {};
  if (isList(file.slotPhotos)) photos.slotPhotos = file.slotPhotos as Board["slotPhotos"];
  if (isList(file.stackPhotos) && file.stackPhotos.every((c) => c === null || isList(c))) {
    photos.stackPhotos = file.stackPhotos as Board["stackPhotos"];
  }
  return boards.map((b) => (b.id === activeId ? { ...b, ...photos } : b));
}

/**
 * Reads and checks a project file's text; null when it is not JSON. A text
 * nested too deep for the JSON reader itself is refused as an invalid file.
 */
export function checkProjectText(text: string): FileCheck | null {
  const parsed = parseProjectText(text);
  return "check" in parsed ? parsed.check : checkProjectFile(parsed.value);
}

/** A project file's text parsed, or what it is refused with: null when it is not JSON. */
export function parseProjectText(text: string): { value: unknown } | { check: FileCheck | null } {
  try {
    return { value: JSON.parse(text) };
  } catch (error) {
    if (!(error instanceof RangeError)) return { check: null };
    console.warn("Refused project file: nested too deep to read");
    return { check: { ok: false, message: invalidFileMessage } };
  }
}

/** Checks a parsed project file as a whole; nothing is installed here. */
export function checkProjectFile(parsed: unknown): FileCheck {
  try {
    if (!isMap(parsed)) refuse("not an object");
    if (nestsDeeperThan(parsed, maxNesting)) refuse(`nested deeper than ${maxNesting}`);
    checkVersion(parsed.version);
    const boards = checkBoards(parsed.planners);
    const ids = boards.map((b) => b.id);
    const activeId = typeof parsed.activeId === "string" && ids.includes(parsed.activeId) ? parsed.activeId : ids[0];
    const photos = keepDrawablePhotos(withTopLevelPhotos(boards, activeId, parsed), parsed.charPhotos, parsed.locationProfiles);
    const records: Partial<ProjectRecords> = {
      charProfiles: parsed.charProfiles as ProjectRecords["charProfiles"],
      charNotes: parsed.charNotes as ProjectRecords["charNotes"],
      locProfiles: photos.locProfiles as ProjectRecords["locProfiles"],
      charPhotos: photos.charPhotos as ProjectRecords["charPhotos"],
      charBios: parsed.charBios as ProjectRecords["charBios"],
      charFacts: parsed.charFacts as ProjectRecords["charFacts"],
      charBackstory: parsed.charBackstory as ProjectRecords["charBackstory"],
      extraChars: parsed.extraChars as ProjectRecords["extraChars"],
      extraLocs: parsed.extraLocations as ProjectRecords["extraLocs"],
      charOrder: parsed.charOrder as ProjectRecords["charOrder"],
      charPillOrder: parsed.charPillOrder as ProjectRecords["charPillOrder"],
      storyQuestions: parsed.storyQuestions as ProjectRecords["storyQuestions"],
      plantPayoffs: parsed.plantPayoffs as ProjectRecords["plantPayoffs"],
      knowledgeItems: parsed.knowledgeItems as ProjectRecords["knowledgeItems"],
      cmmState: parsed.cmmState as ProjectRecords["cmmState"],
      relTree: parsed.charRelTree as ProjectRecords["relTree"],
      charColors: upgradeCharColors(parsed.charColors),
      chapterActMap: parsed.chapterActMap as ProjectRecords["chapterActMap"],
      storyDateZones: parsed.storyDateZones as ProjectRecords["storyDateZones"],
    };
    return {
      ok: true,
      file: {
        boards: photos.boards,
        activeId,
        records,
        trackOrder: textList(parsed.trackOrder),
        beatSnapshots: checkBeatSnapshots(parsed.beatSnapshots),
        snapshots: checkSnapshots(parsed.snapshots),
        customTemplates: checkTemplates(parsed.customTemplates),
        writingRecord: readWritingRecord(parsed.writingRecord),
        trackWritingRecord: parsed.trackWritingRecord === true,
        collaborator: readCollaborator(parsed.collaborator),
        baseSnapshot: isMap(parsed.baseSnapshot) ? parsed.baseSnapshot : null,
        droppedPhotos: photos.dropped,
      },
    };
  } catch (error) {
    if (error instanceof NewerVersion) return { ok: false, message: newerFileMessage };
    if (error instanceof Refusal) {
      console.warn(`Refused project file: ${error.message}`);
      return { ok: false, message: invalidFileMessage };
    }
    throw error;
  }
}
