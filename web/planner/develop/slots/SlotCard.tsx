// One slot of a lane: the scene card in its wrapper. It gets only its own
// slot's values, the project lists and the page's card commands, and is
// redrawn only when one of those values changes.

import { memo } from "react";
import { getCardLinks } from "../../board/boardCardLinks";
import { cardLinkKey } from "../../records/codecs/cardLinks";
import type { CardKnowledgeItem, CardPlantPayoff, CardStoryQuestion } from "../../cards/scene/arcRows";
import { sameCardProps } from "../../cards/scene/sceneCardEquality";
import type { MotivationsByCharacter } from "../../cards/scene/sceneCardProps";
import { SceneCard } from "../../cards/SceneCard";
import type { ScenePurpose } from "../../records/codecs/scenePurpose";
import { cardCache } from "../../store/cardCache";
import type { TechniqueCard } from "../../records/cardRecord";
import type { BoardState } from "../../records/boardSchema";
import { isUnloadedCard, resolvePlacedCard, unloadedCardTitle } from "../../records/placedCards";
import type { BoardDragControls } from "./boardDrag";
import type { CardCommands } from "./cardCommands";
import type { CardLists, SlotLists } from "../../cards/cardLists";
import type { CardHeight } from "../../panels/pageView";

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
  slot: number;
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
  const { commands: c, slot: k, card, otherPlanners, drag } = props;
  return (
    <div
      id={`scene-card-${k}`}
      data-slot={k}
      data-highlighted={props.highlighted || undefined}
      className={`shrink-0 ${props.highlighted ? "rounded-lg ring-4 ring-amber-400" : ""}`}
      onClick={() => c.activate(k)}
      onMouseEnter={() => c.hover(k)}
      onMouseLeave={() => c.hover(null)}
      onDragEnter={(event) => drag.dragEnterSlot(event, k)}
      onDragOver={(event) => drag.dragOverSlot(event, k)}
      onDragLeave={(event) => drag.dragLeaveSlot(event, k)}
      onDrop={(event) => drag.dropOnSlot(event, k)}
    >
      <SceneCard
        slot={card}
        index={k}
        slotIndex={k}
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
        onDragStart={(event) => (card ? drag.startSlotDrag(event, k, card) : drag.startEmptySlotDrag(event, k))}
        onTitleChange={(title) => c.setTitle(k, title)}
        onNoteChange={(note) => c.setNote(k, note)}
        onSynopsisChange={(text) => c.setSynopsis(k, text)}
        onSetStatus={(stage) => c.setStatus(k, stage)}
        onCardModeChange={(mode) => c.setField(k, "slotModes", mode)}
        onColorChange={(label) => c.setField(k, "sceneColors", label)}
        onPurposeChange={(purpose) => c.setField(k, "scenePurposes", purpose)}
        onCharsChange={(chars) => c.setField(k, "slotChars", chars)}
        onPovCharChange={(name) => c.setField(k, "slotPovChars", name)}
        onLocationChange={(location) => c.setField(k, "slotLocations", location)}
        onWordCountChange={(target) => c.setField(k, "slotWordCounts", target)}
        onPhotoChange={(photo) => c.setField(k, "slotPhotos", photo)}
        onActTagChange={(act) => c.setField(k, "slotActTags", act)}
        onAddActZone={c.addActZone}
        onAddChar={c.addCharacter}
        onAddLocation={c.addLocation}
        onCharPhotosChange={c.setCharPhotos}
        onChapterTagChange={(name) => c.setChapterTag(k, name)}
        onChapterConflict={c.chapterConflict}
        onCharMotivationsChange={(motivations) => c.setMotivations(k, motivations)}
        onSlotChange={(next) => c.setCard(k, next)}
        onMoveToBoard={(boardId) => c.moveToBoard(k, boardId)}
        onRemove={() => c.remove(k)}
        onDeleteShell={() => c.remove(k)}
        onDuplicate={() => c.duplicate(k)}
        onInlineExpand={(expanded) => c.inlineExpand(k, expanded)}
        onOpenStack={() => c.openStack(k)}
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

/** Redrawn only when a value changes; the callbacks are the page's and always read the current state. */
export const SlotCard = memo(SlotCardView, sameCardProps);
