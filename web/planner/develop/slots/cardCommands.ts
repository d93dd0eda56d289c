// What a scene card on the board does, addressed by slot: one object per page,
// made once, whose functions read the current page state when they run. A
// card is redrawn only when its values change, so whatever it calls must not
// hold the state of the render that made it (after a drag or an undo that
// state names other slots).

import type { PlantPayoff, StoryQuestion } from "../../records/arcRecords";
import { setPlantPayoffAnchor, setStoryQuestionAnchor, togglePlantAppearance, toggleQuestionStage } from "../../board/anchorSetters";
import { plainEdit, runBoardEdit, type BoardOperations } from "../../board/boardOperations";
import { cardUidToPos } from "../../store/cardUids";
import { projectOperations } from "../../board/projectOperations";
import { usedChapterTagNames } from "../../board/derivedLists";
import type { ChapterConflictHandler } from "../../cards/scene/sceneCardProps";
import { setChapterTagKeepingZones } from "../../board/chapterDrops";
import type { CardPlantPayoff, CardStoryQuestion } from "../../cards/scene/arcRows";
import type { BoardStateField } from "../../records/boardSchema";
import type { TechniqueCard } from "../../records/cardRecord";
import type { MotivationsByCharacter } from "../../records/boardRecord";
import type { PlannerState, PlannerStoreHandle } from "../../store/plannerStore";
import type { ProjectRecords } from "../../records/projectRecords";
import { boardLanes } from "../../board/boardLanes";
import { activeArcLists } from "../../cards/cardLists";
import { withStackExpanded, type PageViewStore } from "../../panels/pageView";
import { setSlotField, textValue } from "../../board/slotEdits";

/** What later parts of the page do for a card: the dialogs that ask before an edit. */
export interface CardRequests {
  /** A chapter name another card already has: the page asks what to do with the card that chose it. */
  openChapterConflict?: (name: string, card: ChapterConflictCard) => void;
  /** Asks before the scene in the slot moves to another board; `move` moves it. */
  confirmMoveScene?: (slot: number, boardId: string, move: () => void) => void;
}

/** The card that asked, wherever it stands when the answer comes. */
export interface ChapterConflictCard {
  /** Its slot now; null once it has left the board. */
  slot(): number | null;
  /** Gives it the chapter name. */
  apply(name: string): void;
}

export interface CardCommandDeps {
  store: PlannerStoreHandle;
  operations: BoardOperations;
  viewStore: PageViewStore;
  /** The latest requests and stack popup, read when a card calls. */
  requests: () => CardRequests;
  openStackPopup: () => ((slot: number) => void) | undefined;
  /** The slot under the pointer, for the Add menu's beat items. */
  onPointerSlot: (slot: number | null) => void;
}

/** Slot values written as the card gives them. */
export type PlainSlotField = Extract<
  BoardStateField,
  "slotModes" | "sceneColors" | "scenePurposes" | "slotChars" | "slotPovChars" | "slotLocations" | "slotWordCounts" | "slotPhotos" | "slotActTags"
>;

function withName(list: readonly string[], name: string): readonly string[] | null {
  const trimmed = name.trim();
  return trimmed && !list.includes(trimmed) ? [...list, trimmed] : null;
}

type JsonMap = { readonly [key: string]: unknown };

const randomPart = () => Math.random().toString(36).slice(2, 10);

/** A new question or plant with empty anchors, on the active board. */
function newArcItem(kind: "sq" | "pp", label: string, type: string, activeId: string | null): JsonMap {
  const base = { type, status: "open", notes: "", stackIdx: null, cardUid: null, endCardUid: null, ...(activeId ? { plannerIds: [activeId] } : {}) };
  return kind === "sq"
    ? { id: `sq-${Date.now()}-${randomPart()}`, text: label, stages: [], raisedAt: null, answeredAt: null, ...base }
    : { id: crypto.randomUUID(), name: label, appearances: [], plantedAt: null, payoffAt: null, ...base };
}

/** A card's question and plant commands; a card names itself by slot and uid. */
export function createArcCommands(store: PlannerStoreHandle) {
  const setRecords = (patch: Partial<ProjectRecords>) => store.set((s) => ({ records: { ...s.records, ...patch } }));
  const questions = () => store.get().records.storyQuestions as unknown as readonly StoryQuestion[];
  const plants = () => store.get().records.plantPayoffs as unknown as readonly PlantPayoff[];
  const setQuestions = (list: readonly StoryQuestion[]) => {
    if (list !== questions()) setRecords({ storyQuestions: list as unknown as readonly JsonMap[] });
  };
  const setPlants = (list: readonly PlantPayoff[]) => {
    if (list !== plants()) setRecords({ plantPayoffs: list as unknown as readonly JsonMap[] });
  };
  // The card names itself by uid only; its stack position is where that uid is now.
  const stackOf = (uid: string | null) => (uid ? (cardUidToPos(store.get().board).get(uid)?.stackIdx ?? null) : null);
  const addArcItem = (kind: "sq" | "pp", label: string, type: string) => {
    const trimmed = label.trim();
    if (!trimmed) return;
    const item = newArcItem(kind, trimmed, type, store.get().activeId);
    const { records } = store.get();
    if (kind === "sq") setRecords({ storyQuestions: [...records.storyQuestions, item] });
    else setRecords({ plantPayoffs: [...records.plantPayoffs, item] });
  };
  return {
    getAllStoryQuestions: () => activeArcLists(store.get()).storyQuestions as readonly CardStoryQuestion[],
    getAllPlantPayoffs: () => activeArcLists(store.get()).plantPayoffs as readonly CardPlantPayoff[],
    addStoryQuestion: (text: string, type: string) => addArcItem("sq", text, type),
    addPlantPayoff: (name: string, type: string) => addArcItem("pp", name, type),
    linkStoryQuestion: (id: string, field: "raisedAt" | "answeredAt", slot: number | null, uid: string | null) =>
      setQuestions(setStoryQuestionAnchor(questions(), id, field, slot, stackOf(uid), uid)),
    linkPlantPayoff: (id: string, field: "plantedAt" | "payoffAt", slot: number | null, uid: string | null) =>
      setPlants(setPlantPayoffAnchor(plants(), id, field, slot, stackOf(uid), uid)),
    toggleStageQuestion: (id: string, slot: number, uid: string | null) =>
      setQuestions(toggleQuestionStage(questions(), id, slot, uid, cardUidToPos(store.get().board))),
    toggleAppearance: (id: string, slot: number, uid: string | null) =>
      setPlants(togglePlantAppearance(plants(), id, slot, uid, cardUidToPos(store.get().board))),
  };
}

export function createCardCommands(deps: CardCommandDeps) {
  const { store, operations, viewStore } = deps;
  const setRecords = (patch: Partial<ProjectRecords>) => store.set((s) => ({ records: { ...s.records, ...patch } }));
  const setTag = (slot: number, chapter: string | null) =>
    runBoardEdit(store, plainEdit((s) => setChapterTagKeepingZones(s, slot, chapter)));
  const { moveSceneToBoard } = projectOperations(store);

  return {
    setTitle: (slot: number, title: string) => operations.setSlotTitle(slot, textValue(title)),
    setNote: (slot: number, note: string) => operations.setSlotNote(slot, textValue(note)),
    setSynopsis: (slot: number, text: string) => setSlotField(store, "slotSynopses", slot, textValue(text)),
    setStatus: (slot: number, stage: string | null) => operations.setSlotStatus(slot, stage),
    setField: (slot: number, field: PlainSlotField, value: unknown) => setSlotField(store, field, slot, value),
    setMotivations: (slot: number, motivations: MotivationsByCharacter) => operations.setSlotMotivations(slot, motivations),
    setCard: (slot: number, card: TechniqueCard) => operations.setSlotCard(slot, card),
    setChapterTag: (slot: number, chapter: string | null) => void setTag(slot, chapter),
    // The answer may come after slots moved, or after the card moved to another lane and
    // was drawn anew: it goes to the slot that holds the asking card then.
    chapterConflict: ((name, _apply, card) => {
      const uid = store.get().board.slots[card.slotIdx]?.uid ?? null;
      const slot = () => {
        if (uid === null) return card.slotIdx;
        const now = store.get().board.slots.findIndex((placed) => placed?.uid === uid);
        return now >= 0 ? now : null;
      };
      const asking: ChapterConflictCard = {
        slot,
        apply: (chosen) => {
          const now = slot();
          if (now !== null) setTag(now, chosen);
        },
      };
      const ask = deps.requests().openChapterConflict;
      if (ask) ask(name, asking);
      else asking.apply(name);
    }) satisfies ChapterConflictHandler,
    ...createArcCommands(store),
    usedChapterTagNames: () => usedChapterTagNames(store.get().board),
    addActZone: (act: string) => {
      const { board } = store.get();
      const actZones = withName(board.actZones, act);
      if (actZones) store.set({ board: { ...board, actZones } });
    },
    addCharacter: (name: string) => {
      const extraChars = withName(store.get().records.extraChars, name);
      if (extraChars) setRecords({ extraChars });
    },
    addLocation: (name: string) => {
      const extraLocs = withName(store.get().records.extraLocs, name);
      if (extraLocs) setRecords({ extraLocs });
    },
    setCharPhotos: (charPhotos: Record<string, string>) => setRecords({ charPhotos }),
    // The move is confirmed later: it happens only if the slot still holds the card asked about.
    moveToBoard: (slot: number, boardId: string) => {
      const uid = store.get().board.slots[slot]?.uid ?? null;
      const move = () => void moveSceneToBoard(slot, boardId, uid);
      const confirm = deps.requests().confirmMoveScene;
      if (confirm) confirm(slot, boardId, move);
      else move();
    },
    remove: (slot: number) => operations.deleteSlot(slot),
    duplicate: (slot: number) => operations.duplicateSlot(slot),
    inlineExpand: (slot: number, open: boolean) =>
      viewStore.patch({ expandedStacks: withStackExpanded(viewStore.get().expandedStacks, slot, open) }),
    openStack: (slot: number) => {
      viewStore.patch({ expandedStacks: withStackExpanded(viewStore.get().expandedStacks, slot, false) });
      deps.openStackPopup()?.(slot);
    },
    /** A click on the card's wrapper: its track becomes active and it starts the next template. */
    activate: (slot: number) => {
      const state = store.get();
      const lanes = boardLanes(state);
      const patch: Partial<PlannerState> = { templateStartSlot: slot };
      if (lanes.hasTracks) {
        const track = lanes.groups.findIndex((group) => group.slotIndices.includes(slot));
        if (track >= 0) patch.activeTrackIdx = track;
      }
      store.set(patch);
    },
    hover: (slot: number | null) => deps.onPointerSlot(slot),
  };
}

export type CardCommands = ReturnType<typeof createCardCommands>;
