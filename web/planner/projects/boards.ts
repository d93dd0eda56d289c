// The boards of the open project: switching, adding, renaming, reordering
// and deleting boards, and loading an example project. Every board shown
// goes through applyBoardToState; every change of the list is stored with
// savePlanners. The project key stays as it is whatever happens to the list.
// Text still held by open editors reaches the shown board before another
// board or project takes its place.

import { applyBoardToState } from "../store/applyBoard";
import { createBoard, type Board, type JsonRecord } from "../records/boardRecord";
import { installProject, boardsForSave } from "../store/persistence";
import { savePlanners } from "../storage/storedBoards";
import type { ProjectRecords } from "../records/projectRecords";
import { readTrackOrder } from "../store/reload";
import { flushEditors } from "../store/flushEditors";
import { noDocument } from "./projectDocument";
import type { ProjectSession } from "./projectSession";
import { boardsTooLarge } from "./fileBounds";

type BoardsSession = Pick<ProjectSession, "store" | "mark">;

let latestShow = 0;

/**
 * Stores the list and shows one of its boards with autosave suspended, so the
 * switch itself is not a board edit. When another board is shown meanwhile,
 * the later one finishes the switch.
 */
async function showBoard(session: BoardsSession, planners: Board[], board: Board): Promise<void> {
  const { store } = session;
  const ticket = ++latestShow;
  store.set({ loading: true, planners });
  savePlanners(planners, board.id);
  const trackOrder = await readTrackOrder(board.id);
  if (ticket !== latestShow) return;
  store.set({ trackOrder });
  await applyBoardToState(store, board);
  if (ticket !== latestShow) return;
  store.set({ loading: false });
  session.mark.note();
}

function storeList(session: BoardsSession, planners: Board[]): void {
  const { store } = session;
  store.set({ planners });
  savePlanners(planners, store.get().activeId ?? planners[0].id);
}

export async function switchBoard(session: BoardsSession, boardId: string): Promise<void> {
  flushEditors();
  const state = session.store.get();
  if (boardId === state.activeId) return;
  const planners = boardsForSave(state);
  const board = planners.find((b) => b.id === boardId);
  if (board) await showBoard(session, planners, board);
}

/** Adds a board named after its place ("Thread 3" as the third) and shows it; answers its id. */
export async function addThread(session: BoardsSession): Promise<string> {
  flushEditors();
  const state = session.store.get();
  const board = createBoard(`Thread ${state.planners.length + 1}`, 3);
  await showBoard(session, [...boardsForSave(state), board], board);
  return board.id;
}

/** Commits an inline rename; a name that is empty once trimmed changes nothing. */
export function renameBoard(session: BoardsSession, boardId: string, text: string): void {
  const name = text.trim();
  const state = session.store.get();
  if (name === "" || !state.planners.some((b) => b.id === boardId)) return;
  storeList(session, boardsForSave(state).map((b) => (b.id === boardId ? { ...b, name } : b)));
}

/** The dragged board takes the target's place: after it when dragged down, before it when dragged up. */
export function reorderBoards(session: BoardsSession, draggedId: string, targetId: string): void {
  if (draggedId === targetId) return;
  const boards = boardsForSave(session.store.get());
  const from = boards.findIndex((b) => b.id === draggedId);
  const to = boards.findIndex((b) => b.id === targetId);
  if (from === -1 || to === -1) return;
  const [dragged] = boards.splice(from, 1);
  boards.splice(to, 0, dragged);
  storeList(session, boards);
}

/**
 * Removes a board; the last board of a project cannot be deleted. The board's
 * working files stay while the project is open, so an arc snapshot taken
 * before still restores its notes; they go with the project's own.
 */
export async function deleteBoard(session: BoardsSession, boardId: string): Promise<void> {
  flushEditors();
  const state = session.store.get();
  if (state.planners.length <= 1 || !state.planners.some((b) => b.id === boardId)) return;
  const rest = boardsForSave(state).filter((b) => b.id !== boardId);
  if (boardId === state.activeId) await showBoard(session, rest, rest[0]);
  else storeList(session, rest);
}

/** A built-in example project: its boards (ids beginning "demo-") and optional records. */
export interface StoryExample {
  title: string;
  medium?: "Books" | "Movies" | "Theatre";
  /** A few sentences on what the example shows. */
  description?: string;
  planners: readonly Board[];
  charProfiles?: JsonRecord;
  locationProfiles?: { readonly [name: string]: { notes?: unknown; photo?: unknown; entries?: unknown } };
  storyQuestions?: readonly JsonRecord[];
  plantPayoffs?: readonly JsonRecord[];
  knowledgeItems?: readonly JsonRecord[];
  cmmState?: JsonRecord;
  charRelTree?: JsonRecord;
  storyDateZones?: readonly JsonRecord[];
  charBios?: JsonRecord;
  charFacts?: { readonly [name: string]: readonly { id?: unknown; cat?: unknown; text?: unknown }[] };
  charBackstory?: { readonly [name: string]: readonly { id?: unknown; cat?: unknown; text?: unknown }[] };
}

const exampleBoardFields = [
  "id", "name", "slotIds", "notes", "titles", "statuses", "actMarkers", "actLabels", "plannerNotes", "slotStacks",
  "stackTitles", "stackNotes", "stackStatuses", "beatDescs", "sceneColors", "scenePurposes", "sceneChars",
  "chapterTitles", "slotLocations", "stackLocations", "stackChars", "stackColors", "slotChapterTags", "slotSynopses",
  "slotActTags", "stackChapterExclude", "stackChapterTags", "slotCharMotivations", "slotDates", "slotDateValues",
  "slotModes", "chapterOrder", "chapterSlotOrder", "chapterColorMap", "actZones", "actZoneBoundaries",
] as const satisfies readonly (keyof Board)[];

/** The fields of an example board that loading takes over; the schema gives every other its default. */
export function exampleBoard(board: Board): Board {
  const taken: Record<string, unknown> = { guideCurve: board.guideCurve ?? null };
  for (const field of exampleBoardFields) if (board[field] !== undefined) taken[field] = board[field];
  return taken as unknown as Board;
}

type ExampleEntries = StoryExample["charFacts"];

/** The example's `cat` becomes the entry's `category`. */
function categorised(byName: ExampleEntries): JsonRecord {
  return Object.fromEntries(
    Object.entries(byName ?? {}).map(([name, entries]) => [
      name,
      entries.map((e) => ({ id: e.id, category: e.cat, text: e.text })),
    ]),
  );
}

export function exampleRecords(example: StoryExample): Partial<ProjectRecords> {
  const locations = Object.fromEntries(
    Object.entries(example.locationProfiles ?? {}).map(([name, p]) => [
      name,
      { notes: p.notes, photo: p.photo ?? null, entries: p.entries },
    ]),
  );
  return {
    charProfiles: example.charProfiles,
    locProfiles: locations,
    storyQuestions: example.storyQuestions,
    plantPayoffs: example.plantPayoffs,
    knowledgeItems: example.knowledgeItems,
    cmmState: example.cmmState && { groups: example.cmmState.groups, links: example.cmmState.links },
    relTree: example.charRelTree,
    storyDateZones: example.storyDateZones,
    charBios: example.charBios,
    charFacts: categorised(example.charFacts),
    charBackstory: categorised(example.charBackstory),
  };
}

/**
 * Loads an example as the open project, not tied to any file: the next Save
 * asks for a path, so the catalogue is never saved over.
 */
export async function loadStoryExample(session: ProjectSession, catalogued: StoryExample | undefined): Promise<void> {
  if (!catalogued || catalogued.planners.length === 0) return;
  // The open project is a copy: editing it never reaches the catalogue.
  const example = structuredClone(catalogued);
  const boards = example.planners.map(exampleBoard);
  const tooLarge = boardsTooLarge(boards, "an example");
  if (tooLarge) return session.alert(tooLarge);
  flushEditors();
  const { store } = session;
  session.document.set({ ...noDocument, isDemo: true });
  await installProject(store, {
    boards,
    records: exampleRecords(example),
    chapterView: store.get().chapterView,
  });
  session.recorder.takeWritingRecord(null, false);
  session.mark.clear();
}
