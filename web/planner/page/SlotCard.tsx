// One slot of a lane: the scene card in its wrapper, wired to the slot's
// values and to the board operations for that slot.

import { memo } from "react";
import type { BoardOperations } from "../board/boardOperations";
import { SceneCard } from "../cards/SceneCard";
import { cardCache } from "../model/cardCache";
import type { TechniqueCard } from "../model/cardRecord";
import type { BoardState } from "../model/boardSchema";
import { isUnloadedCard, resolvePlacedCard, unloadedCardTitle } from "../model/placedCards";
import type { PlannerStoreHandle } from "../model/plannerStore";
import { cardContentVisibilityClass } from "./cardContentVisibility";
import type { CardHeight } from "./pageView";
import { setSlotField, textValue } from "./slotEdits";

export interface SlotCardProps {
  store: PlannerStoreHandle;
  operations: BoardOperations;
  board: BoardState;
  slot: number;
  sceneLabel: string | null;
  cardHeight: CardHeight;
  isOrphanLane?: boolean;
  dimmed?: boolean;
  isTemplateStart?: boolean;
  inlineExpanded?: boolean;
  /** Click on the wrapper: the track becomes active, the slot the template start. */
  onActivate: (slot: number) => void;
  onHover: (slot: number | null) => void;
  onInlineExpand: (slot: number, expanded: boolean) => void;
  onOpenStack: (slot: number) => void;
}

/** The card record a slot shows; a card the service did not return is shown by its marker title. */
export function slotCardRecord(board: BoardState, k: number): TechniqueCard | null {
  const resolved = resolvePlacedCard(board.slots[k] ?? null, (id) => cardCache.get(id), board.slotSwt[k]);
  if (resolved === null) return null;
  if (isUnloadedCard(resolved)) {
    return {
      id: resolved.id,
      uid: resolved.uid,
      name: unloadedCardTitle,
      techniqueNumber: "—",
      categoryName: "",
      lensColor: "#94a3b8",
      pacingDelta: null,
      cognitiveLoad: null,
      powerSuspense: null,
      definition: "",
    };
  }
  return resolved;
}

function SlotCardView(props: SlotCardProps) {
  const { store, operations, board, slot: k } = props;
  const set = (field: Parameters<typeof setSlotField>[1]) => (value: unknown) => setSlotField(store, field, k, value);
  return (
    <div
      id={`scene-card-${k}`}
      data-slot={k}
      className={`${cardContentVisibilityClass} shrink-0`}
      onClick={() => props.onActivate(k)}
      onMouseEnter={() => props.onHover(k)}
      onMouseLeave={() => props.onHover(null)}
    >
      <SceneCard
        slot={slotCardRecord(board, k)}
        index={k}
        slotIndex={k}
        sceneLabel={props.sceneLabel}
        title={board.slotTitles[k] ?? null}
        note={board.slotNotes[k] ?? null}
        synopsis={board.slotSynopses[k] ?? null}
        beatDesc={board.beatDescs[k] ?? null}
        status={board.statuses[k] ?? null}
        cardMode={board.slotModes[k] ?? "writing"}
        colorLabel={board.sceneColors[k] ?? null}
        purpose={(board.scenePurposes[k] ?? null) as never}
        chars={board.slotChars[k] ?? null}
        povChar={board.slotPovChars[k] ?? null}
        location={board.slotLocations[k] ?? null}
        wordCount={board.slotWordCounts[k] ?? null}
        slotPhoto={board.slotPhotos[k] ?? null}
        chapterTag={board.slotChapterTags[k] ?? null}
        actTag={board.slotActTags[k] ?? null}
        charMotivations={(board.slotCharMotivations[k] ?? null) as never}
        stackCount={1 + (board.stackSlots[k]?.filter((card) => card !== null).length ?? 0)}
        chapterColorMap={board.chapterColorMap}
        actZones={board.actZones}
        compact={props.cardHeight !== "full"}
        miniView={props.cardHeight === "mini"}
        isOrphanLane={props.isOrphanLane}
        dimmed={props.dimmed}
        isTemplateStart={props.isTemplateStart}
        isInlineExpanded={props.inlineExpanded}
        onTitleChange={(title) => operations.setSlotTitle(k, textValue(title))}
        onNoteChange={(note) => operations.setSlotNote(k, textValue(note))}
        onSynopsisChange={(text) => set("slotSynopses")(textValue(text))}
        onSetStatus={(stage) => operations.setSlotStatus(k, stage)}
        onCardModeChange={set("slotModes")}
        onColorChange={set("sceneColors")}
        onPurposeChange={set("scenePurposes")}
        onCharsChange={set("slotChars")}
        onPovCharChange={set("slotPovChars")}
        onLocationChange={set("slotLocations")}
        onWordCountChange={set("slotWordCounts")}
        onPhotoChange={set("slotPhotos")}
        onChapterTagChange={set("slotChapterTags")}
        onActTagChange={set("slotActTags")}
        onCharMotivationsChange={(motivations) => operations.setSlotMotivations(k, motivations as never)}
        onSlotChange={(card) => operations.setSlotCard(k, card)}
        onRemove={() => operations.deleteSlot(k)}
        onDeleteShell={() => operations.deleteSlot(k)}
        onDuplicate={() => operations.duplicateSlot(k)}
        onInlineExpand={(expanded) => props.onInlineExpand(k, expanded)}
        onOpenStack={() => props.onOpenStack(k)}
      />
    </div>
  );
}

export const SlotCard = memo(SlotCardView);
