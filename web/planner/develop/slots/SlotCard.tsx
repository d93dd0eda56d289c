// One slot of a lane: the scene card in its wrapper. It gets only its own
// slot's values, the project lists and the page's card commands, and is
// redrawn only when one of those values changes.

import { memo, useLayoutEffect, useRef } from "react";
import { getCardLinks } from "../../board/boardCardLinks";
import { cardLinkKey } from "../../records/codecs/cardLinks";
import type { CardKnowledgeItem, CardPlantPayoff, CardStoryQuestion } from "../../cards/scene/arcRows";
import { sameCardProps } from "../../cards/scene/sceneCardEquality";
import type { CardPlace, MotivationsByCharacter } from "../../cards/scene/sceneCardProps";
import { SceneCard } from "../../cards/SceneCard";
import type { ScenePurpose } from "../../records/codecs/scenePurpose";
import { cardCache } from "../../store/cardCache";
import type { TechniqueCard } from "../../records/cardRecord";
import type { BoardState } from "../../records/boardSchema";
import { isUnloadedCard, resolvePlacedCard, unloadedCardFace } from "../../records/placedCards";
import type { BoardDragControls } from "./boardDrag";
import type { CardCommands } from "./cardCommands";
import type { CardLists, SlotLists } from "../../cards/cardLists";
import type { CardHeight } from "../../panels/pageView";

/** The card record a slot shows; a card the service did not return is shown by its marker title. */
export function slotCardRecord(board: BoardState, k: number): TechniqueCard | null {
  const resolved = resolvePlacedCard(board.slots[k] ?? null, (id) => cardCache.get(id), board.slotSwt[k]);
  if (resolved === null) return null;
  if (isUnloadedCard(resolved)) return unloadedCardFace(resolved);
  return resolved;
}

/** One slot's own values, as its card shows them. */
export function slotCardValues(board: BoardState, lists: SlotLists, k: number) {
  const links = getCardLinks(lists.cardLinks, cardLinkKey(k, null));
  return {
    card: slotCardRecord(board, k),
    title: board.slotTitles[k] ?? null,
    note: board.slotNotes[k] ?? null,
    synopsis: board.slotSynopses[k] ?? null,
    beatDesc: board.beatDescs[k] ?? null,
    status: board.statuses[k] ?? null,
    cardMode: board.slotModes[k] ?? "writing",
    colorLabel: board.sceneColors[k] ?? null,
    purpose: (board.scenePurposes[k] ?? null) as ScenePurpose | null,
    chars: lists.sceneChars(k),
    primaryChars: board.slotChars[k] ?? null,
    povChar: board.slotPovChars[k] ?? null,
    location: board.slotLocations[k] ?? null,
    locations: lists.sceneLocations(k),
    wordCount: board.slotWordCounts[k] ?? null,
    slotPhoto: board.slotPhotos[k] ?? null,
    chapterTag: board.slotChapterTags[k] ?? null,
    actTag: board.slotActTags[k] ?? null,
    charMotivations: (board.slotCharMotivations[k] ?? null) as MotivationsByCharacter | null,
    stackCount: 1 + (board.stackSlots[k]?.filter((card) => card !== null).length ?? 0),
    stickyNoteCount: lists.stickyNoteCounts[k] ?? 0,
    storyQuestions: links.sq as readonly CardStoryQuestion[],
    plantPayoffs: links.pp as readonly CardPlantPayoff[],
    knowledgeItems: links.kn as readonly CardKnowledgeItem[],
  };
}

type SlotCardValues = ReturnType<typeof slotCardValues>;

export interface SlotCardProps extends SlotCardValues, CardLists {
  /** The slot the card is drawn at. */
  slot: number;
  /** Where the card stands now, when its lane can move it without drawing it again. */
  place?: CardPlace;
  commands: CardCommands;
  /** The page's drag: the card starts drags and takes drops. */
  drag: BoardDragControls;
  /** A dragged card over this one would be stacked or placed here. */
  isOver?: boolean;
  /** This slot is being dragged. */
  isDraggingThis?: boolean;
  chapterColorMap: { readonly [chapter: string]: string };
  actZones: readonly string[];
  sceneLabel: string | null;
  cardHeight: CardHeight;
  isOrphanLane?: boolean;
  dimmed?: boolean;
  isTemplateStart?: boolean;
  inlineExpanded?: boolean;
  /** The slot a panel or search went to. */
  highlighted?: boolean;
}

function SlotCardView(props: SlotCardProps) {
  const { commands: c, slot: k, card, otherPlanners, drag, place } = props;
  // The slot the card stands at when it calls back: it may have moved since it was drawn.
  const at = place ? place.at : () => k;
  const wrapper = useRef<HTMLDivElement>(null);
  useLayoutEffect(() => place?.subscribe(() => numberSlot(wrapper.current, place.at())), [place]);
  return (
    <div
      ref={wrapper}
      id={slotElementId(k)}
      data-slot={k}
      data-highlighted={props.highlighted || undefined}
      className={`shrink-0 ${props.highlighted ? "rounded-lg ring-4 ring-amber-400" : ""}`}
      onClick={() => c.activate(at())}
      onMouseEnter={() => c.hover(at())}
      onMouseLeave={() => c.hover(null)}
      onDragEnter={(event) => drag.dragEnterSlot(event, at())}
      onDragOver={(event) => drag.dragOverSlot(event, at())}
      onDragLeave={(event) => drag.dragLeaveSlot(event, at())}
      onDrop={(event) => drag.dropOnSlot(event, at())}
    >
      <SceneCard
        slot={card}
        index={k}
        slotIndex={k}
        place={place}
        sceneLabel={props.sceneLabel}
        title={props.title}
        note={props.note}
        synopsis={props.synopsis}
        beatDesc={props.beatDesc}
        status={props.status}
        cardMode={props.cardMode}
        colorLabel={props.colorLabel}
        purpose={props.purpose}
        chars={props.chars}
        primaryChars={props.primaryChars}
        povChar={props.povChar}
        location={props.location}
        locations={props.locations}
        wordCount={props.wordCount}
        slotPhoto={props.slotPhoto}
        chapterTag={props.chapterTag}
        actTag={props.actTag}
        charMotivations={props.charMotivations}
        stackCount={props.stackCount}
        stickyNoteCount={props.stickyNoteCount}
        storyQuestions={props.storyQuestions}
        plantPayoffs={props.plantPayoffs}
        knowledgeItems={props.knowledgeItems}
        allChars={props.allChars}
        charColors={props.charColors}
        charProfiles={props.charProfiles}
        charPhotos={props.charPhotos}
        allLocationNames={props.allLocationNames}
        allChapterNames={props.allChapterNames}
        usedChapterTagNames={c.usedChapterTagNames}
        chapterColorMap={props.chapterColorMap}
        actZones={props.actZones}
        getAllStoryQuestions={c.getAllStoryQuestions}
        getAllPlantPayoffs={c.getAllPlantPayoffs}
        otherPlanners={otherPlanners}
        compact={props.cardHeight !== "full"}
        miniView={props.cardHeight === "mini"}
        isOrphanLane={props.isOrphanLane}
        dimmed={props.dimmed}
        isTemplateStart={props.isTemplateStart}
        isInlineExpanded={props.inlineExpanded}
        isOver={props.isOver}
        isDraggingThis={props.isDraggingThis}
        onDragStart={(event) => (card ? drag.startSlotDrag(event, at(), card) : drag.startEmptySlotDrag(event, at()))}
        onTitleChange={(title) => c.setTitle(at(), title)}
        onNoteChange={(note) => c.setNote(at(), note)}
        onSynopsisChange={(text) => c.setSynopsis(at(), text)}
        onSetStatus={(stage) => c.setStatus(at(), stage)}
        onCardModeChange={(mode) => c.setField(at(), "slotModes", mode)}
        onColorChange={(label) => c.setField(at(), "sceneColors", label)}
        onPurposeChange={(purpose) => c.setField(at(), "scenePurposes", purpose)}
        onCharsChange={(chars) => c.setField(at(), "slotChars", chars)}
        onPovCharChange={(name) => c.setField(at(), "slotPovChars", name)}
        onLocationChange={(location) => c.setField(at(), "slotLocations", location)}
        onWordCountChange={(target) => c.setField(at(), "slotWordCounts", target)}
        onPhotoChange={(photo) => c.setField(at(), "slotPhotos", photo)}
        onActTagChange={(act) => c.setField(at(), "slotActTags", act)}
        onAddActZone={c.addActZone}
        onAddChar={c.addCharacter}
        onAddLocation={c.addLocation}
        onCharPhotosChange={c.setCharPhotos}
        onChapterTagChange={(name) => c.setChapterTag(at(), name)}
        onChapterConflict={c.chapterConflict}
        onCharMotivationsChange={(motivations) => c.setMotivations(at(), motivations)}
        onSlotChange={(next) => c.setCard(at(), next)}
        onMoveToBoard={(boardId) => c.moveToBoard(at(), boardId)}
        onRemove={() => c.remove(at())}
        onDeleteShell={() => c.remove(at())}
        onDuplicate={() => c.duplicate(at())}
        onInlineExpand={(expanded) => c.inlineExpand(at(), expanded)}
        onOpenStack={() => c.openStack(at())}
        onAddStoryQuestion={c.addStoryQuestion}
        onAddPlantPayoff={c.addPlantPayoff}
        onLinkStoryQuestion={c.linkStoryQuestion}
        onLinkPlantPayoff={c.linkPlantPayoff}
        onToggleStageQuestion={c.toggleStageQuestion}
        onToggleAppearance={c.toggleAppearance}
      />
    </div>
  );
}

const slotElementId = (slot: number) => `scene-card-${slot}`;

/** Gives a card's element the slot number it moved to without being drawn again. */
function numberSlot(element: HTMLElement | null, slot: number): void {
  if (!element) return;
  element.id = slotElementId(slot);
  element.dataset.slot = String(slot);
}

/** Redrawn only when a value changes; the callbacks are the page's and always read the current state. */
export const SlotCard = memo(SlotCardView, sameCardProps);
