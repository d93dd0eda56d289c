// A slot's stacked cards shown inline after its card as stack cards, each with the switch
// that keeps it out of the chapters and manuscript and the two places that
// insert a new beat before or after it.

import { useMemo, type DragEvent } from "react";
import type { BoardOperations } from "../../board/boardOperations";
import { trackTitleAt } from "../../board/boardValues";
import { blankSceneCard } from "../../board/slotOperations";
import type { BoardState } from "../../records/boardSchema";
import { cardCache } from "../../store/cardCache";
import type { PlannerStoreHandle } from "../../store/plannerStore";
import type { SlotPhoto } from "../../cards/photo/slotPhoto";
import { StackCard } from "../../cards/stack/StackCard";
import { isUnloadedCard, resolvePlacedCard, unloadedCardFace } from "../../records/placedCards";
import type { TechniqueCard } from "../../records/cardRecord";
import type { StackHover } from "../../board/drops";
import type { BoardDragControls } from "./boardDrag";
import type { CardHeight } from "../../panels/pageView";
import { createArcCommands } from "./cardCommands";
import { setStackFields, textValue } from "../../board/slotEdits";

export interface InlineStackProps {
  store: PlannerStoreHandle;
  operations: BoardOperations;
  board: BoardState;
  slot: number;
  /** Whether a stacked card passes the filters; the others are left out. */
  passes: (stackIdx: number) => boolean;
  cardHeight?: CardHeight;
  /** The page's drag: stacked cards are dragged out and take drops at a side. */
  drag?: BoardDragControls;
  /** The stack position a dragged card over one of these cards offers, and that card. */
  stackHover?: (StackHover & { card: number }) | null;
}

/** The 3-pixel edge and inset shadow on the side of a stacked card where a dragged card would go. */
function sideHighlight(hover: (StackHover & { card: number }) | null | undefined, j: number) {
  if (!hover || hover.card !== j) return undefined;
  const left = hover.position === j;
  return left
    ? { borderLeft: "3px solid #6366f1", boxShadow: "inset 6px 0 8px -6px #6366f1" }
    : { borderRight: "3px solid #6366f1", boxShadow: "inset -6px 0 8px -6px #6366f1" };
}

/** What a stacked card shows: the cached record with that card's own Speed, Weight and Tension. */
export function stackCardRecord(board: BoardState, k: number, j: number): TechniqueCard | null {
  const placed = board.stackSlots[k]?.[j] ?? null;
  const resolved = resolvePlacedCard(placed, (id) => cardCache.get(id), board.stackSwt[k]?.[j]);
  if (resolved === null || !isUnloadedCard(resolved)) return resolved;
  return unloadedCardFace(resolved);
}

export function InlineStack({ store, operations, board, slot: k, passes, cardHeight = "full", drag, stackHover }: InlineStackProps) {
  const cards = board.stackSlots[k] ?? [];
  const arc = useMemo(() => createArcCommands(store), [store]);
  const insertAt = (j: number) => operations.insertStackCard(blankSceneCard(), k, j, trackTitleAt(board.chapterTitles, k));
  return (
    <div data-inline-stack={k} className="flex shrink-0 gap-1 rounded-xl bg-slate-200/50 p-2">
      {cards.map((card, j) => {
        if (card === null || !passes(j)) return null;
        const excluded = board.stackChapterExclude[k]?.[j] === true;
        const tech = stackCardRecord(board, k, j);
        return (
          <div
            key={card.uid}
            data-stack-card={`${k}-${j}`}
            className="group relative flex w-[200px] flex-col gap-1 rounded-lg"
            style={sideHighlight(stackHover, j)}
            onDragOver={drag && ((event) => drag.dragOverStackCard(event, k, j))}
            onDrop={drag && ((event) => drag.dropOnSlot(event, k))}
          >
            <div className="relative pb-5">
              {tech && (
                <StackedCard
                  store={store}
                  operations={operations}
                  board={board}
                  slot={k}
                  stack={j}
                  tech={tech}
                  cardHeight={cardHeight}
                  arc={arc}
                  onDragStart={drag && ((event) => drag.startStackCardDrag(event, k, j, tech))}
                />
              )}
              <div className="absolute bottom-0 left-0 hidden group-hover:flex">
                <button type="button" title="Insert beat before" className="rounded bg-indigo-50 px-1 text-[10px] text-indigo-700" onClick={() => insertAt(j)}>
                  ↖ Add new beat
                </button>
              </div>
              <div className="absolute right-0 bottom-0 hidden group-hover:flex">
                <button type="button" title="Insert beat after" className="rounded bg-indigo-50 px-1 text-[10px] text-indigo-700" onClick={() => insertAt(j + 1)}>
                  Add new beat ↗
                </button>
              </div>
            </div>
            {excluded ? (
              <div className="flex items-center justify-between text-[10px]">
                <span className="text-slate-500">Not in Manuscript</span>
                <button
                  type="button"
                  className="text-indigo-700"
                  onClick={() => setStackFields(store, k, j, { stackChapterExclude: null, stackModes: "writing" })}
                >
                  + Add back
                </button>
              </div>
            ) : (
              <button
                type="button"
                className="text-left text-[10px] text-slate-500 hover:text-slate-800"
                onClick={() => setStackFields(store, k, j, { stackChapterExclude: true, stackModes: "research" })}
              >
                − Exclude from Chapters
              </button>
            )}
          </div>
        );
      })}
    </div>
  );
}

export interface StackedCardProps {
  store: PlannerStoreHandle;
  operations: BoardOperations;
  board: BoardState;
  slot: number;
  stack: number;
  tech: TechniqueCard;
  cardHeight: CardHeight;
  arc: ReturnType<typeof createArcCommands>;
  onDragStart?: (event: DragEvent<HTMLElement>) => void;
}

/** Stacked card j of slot k as a stack card, wired to the board's stack operations. */
export function StackedCard({ store, operations, board, slot: k, stack: j, tech, cardHeight, arc, onDragStart }: StackedCardProps) {
  return (
    <StackCard
      tech={tech}
      title={board.stackTitles[k]?.[j] ?? null}
      note={board.stackNotes[k]?.[j] ?? null}
      status={board.stackStatuses[k]?.[j] ?? null}
      stackIndex={j}
      slotIndex={k}
      colorLabel={board.stackColors[k]?.[j] ?? null}
      chars={board.stackChars[k]?.[j] ?? null}
      povChar={board.stackPovChars[k]?.[j] ?? null}
      location={board.stackLocations[k]?.[j] ?? null}
      chapterTag={board.stackChapterTags[k]?.[j] ?? null}
      actTag={board.stackActTags[k]?.[j] ?? null}
      wordCount={board.stackWordCounts[k]?.[j] ?? null}
      cardMode={board.stackModes[k]?.[j] ?? null}
      slotPhoto={(board.stackPhotos[k]?.[j] ?? null) as SlotPhoto | null}
      chapterColorMap={board.chapterColorMap}
      actZones={board.actZones}
      compact={cardHeight !== "full"}
      miniView={cardHeight === "mini"}
      onTitleChange={(text) => operations.setStackTitle(k, j, textValue(text))}
      onNoteChange={(text) => operations.setStackNote(k, j, textValue(text))}
      onSetStatus={(stage) => operations.setStackStatus(k, j, stage)}
      onRemove={() => operations.removeStackCard(k, j)}
      onDuplicate={() => operations.duplicateStackCard(k, j)}
      onTechChange={(changed) => operations.setStackSwt(k, j, changed)}
      onCharsChange={(chars) => setStackFields(store, k, j, { stackChars: chars })}
      onPovCharChange={(name) => setStackFields(store, k, j, { stackPovChars: name })}
      onLocationChange={(place) => setStackFields(store, k, j, { stackLocations: place })}
      onChapterTagChange={(tag) => setStackFields(store, k, j, { stackChapterTags: tag })}
      onActTagChange={(act) => setStackFields(store, k, j, { stackActTags: act })}
      onWordCountChange={(target) => setStackFields(store, k, j, { stackWordCounts: target })}
      onCardModeChange={(mode) => setStackFields(store, k, j, { stackModes: mode })}
      onPhotoChange={(photo) => setStackFields(store, k, j, { stackPhotos: photo })}
      onDragStart={onDragStart}
      getAllStoryQuestions={arc.getAllStoryQuestions}
      getAllPlantPayoffs={arc.getAllPlantPayoffs}
      onAddStoryQuestion={arc.addStoryQuestion}
      onAddPlantPayoff={arc.addPlantPayoff}
      onLinkStoryQuestion={arc.linkStoryQuestion}
      onLinkPlantPayoff={arc.linkPlantPayoff}
      onToggleStageQuestion={arc.toggleStageQuestion}
      onToggleAppearance={arc.toggleAppearance}
    />
  );
}
