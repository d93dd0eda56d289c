import type { DragEvent } from "react";
import type { TechniqueCard } from "../../records/cardRecord";
import type { ScenePurpose } from "../../records/codecs/scenePurpose";
import type { CardMode } from "../../records/codecs/writingStages";
import type { SlotPhoto } from "../photo/slotPhoto";
import type { CardKnowledgeItem, CardPlantPayoff, CardStoryQuestion } from "./arcRows";

/**
 * The slot a card stands at, read when it is needed: a lane that slots before
 * it moved along the board tells its cards through `subscribe`, and a card
 * that shows nothing of its slot number answers from `at` without being drawn.
 */
export interface CardPlace {
  at(): number;
  subscribe(listener: () => void): () => void;
}

/** A character motivation entry as the character records hold it. */
export interface CardMotivationEntry {
  id: string;
  type: string;
  text: string;
}

export type MotivationsByCharacter = Record<string, CardMotivationEntry[]>;

export type ChapterConflictHandler = (
  name: string,
  apply: (name: string) => void,
  card: { slotIdx: number; title: string | null },
) => void;

/**
 * Everything a scene card shows comes in as a property and every edit leaves
 * through an `on…` callback. Callbacks may change identity freely: the card
 * always calls the latest one and never redraws for a new one.
 */
export interface SceneCardProps {
  // The slot.
  slot: TechniqueCard | null;
  index: number;
  slotIndex?: number;
  /** Where the card stands now, for a card that can move along the board without being drawn again. */
  place?: CardPlace;
  sceneLabel?: string | null;
  title?: string | null;
  note?: string | null;
  synopsis?: string | null;
  beatDesc?: string | null;
  status?: string | null;
  cardMode?: CardMode | string | null;
  colorLabel?: string | null;
  purpose?: ScenePurpose | null;
  chars?: readonly string[] | null;
  primaryChars?: readonly string[] | null;
  povChar?: string | null;
  location?: string | null;
  locations?: readonly string[] | null;
  wordCount?: number | null;
  slotPhoto?: SlotPhoto | { readonly [key: string]: unknown } | null;
  chapterTag?: string | null;
  actTag?: string | null;
  stackCount?: number;
  stickyNoteCount?: number;
  charMotivations?: MotivationsByCharacter | null;
  isBlank?: boolean;

  // Project lists.
  allChars?: readonly string[];
  charColors?: { readonly [name: string]: string };
  charProfiles?: { readonly [name: string]: readonly CardMotivationEntry[] | unknown };
  charPhotos?: { readonly [name: string]: string };
  allLocationNames?: readonly string[];
  allChapterNames?: readonly string[];
  usedChapterTagNames?: () => readonly string[];
  chapterColorMap?: { readonly [chapter: string]: string };
  actZones?: readonly string[];
  storyQuestions?: readonly CardStoryQuestion[];
  plantPayoffs?: readonly CardPlantPayoff[];
  knowledgeItems?: readonly CardKnowledgeItem[];
  getAllStoryQuestions?: () => readonly CardStoryQuestion[];
  getAllPlantPayoffs?: () => readonly CardPlantPayoff[];
  otherPlanners?: readonly { id: string; name: string }[];

  // View flags.
  compact?: boolean;
  miniView?: boolean;
  isOrphanLane?: boolean;
  dimmed?: boolean;
  highlighted?: boolean;
  isOver?: boolean;
  isInsert?: boolean;
  isDraggingThis?: boolean;
  isTemplateStart?: boolean;
  isInlineExpanded?: boolean;
  motivationsOpen?: boolean;

  // Callbacks.
  onDragStart?: (event: DragEvent<HTMLElement>) => void;
  onDragOver?: (event: DragEvent<HTMLElement>) => void;
  onDragLeave?: (event: DragEvent<HTMLElement>) => void;
  onDrop?: (event: DragEvent<HTMLElement>) => void;
  onDragEnd?: (event: DragEvent<HTMLElement>) => void;
  onRemove?: () => void;
  onOpen?: () => void;
  onNoteChange?: (note: string) => void;
  onTitleChange?: (title: string) => void;
  onSynopsisChange?: (synopsis: string) => void;
  onDuplicate?: () => void;
  onSetStatus?: (stage: string | null) => void;
  onCardModeChange?: (mode: CardMode) => void;
  onOpenStack?: () => void;
  onInlineExpand?: (expanded: boolean) => void;
  onSlotChange?: (card: TechniqueCard) => void;
  onDeleteShell?: () => void;
  onColorChange?: (label: string | null) => void;
  onPurposeChange?: (purpose: ScenePurpose) => void;
  onCharsChange?: (chars: string[]) => void;
  onPovCharChange?: (name: string | null) => void;
  onLocationChange?: (location: string | null) => void;
  onCharMotivationsChange?: (motivations: MotivationsByCharacter) => void;
  onMotivationsClose?: () => void;
  onWordCountChange?: (target: number | null) => void;
  onPhotoChange?: (photo: SlotPhoto | null) => void;
  onAddChar?: (name: string) => void;
  onAddLocation?: (name: string) => void;
  onCharPhotosChange?: (photos: Record<string, string>) => void;
  onChapterTagChange?: (name: string | null) => void;
  onChapterConflict?: ChapterConflictHandler;
  onActTagChange?: (act: string | null) => void;
  onAddActZone?: (act: string) => void;
  onAddStoryQuestion?: (text: string, type: string) => void;
  onLinkStoryQuestion?: (id: string, field: "raisedAt" | "answeredAt", slot: number | null, cardUid: string | null) => void;
  onToggleStageQuestion?: (id: string, slot: number, cardUid: string | null) => void;
  onAddPlantPayoff?: (name: string, type: string) => void;
  onLinkPlantPayoff?: (id: string, field: "plantedAt" | "payoffAt", slot: number | null, cardUid: string | null) => void;
  onToggleAppearance?: (id: string, slot: number, cardUid: string | null) => void;
  onOpenSqPath?: (item: CardStoryQuestion) => void;
  onOpenPpPath?: (item: CardPlantPayoff) => void;
  onOpenKnPath?: (item: CardKnowledgeItem) => void;
  onMoveToBoard?: (boardId: string) => void;
}

/** The props as the page last gave them, read when a card calls back. */
export type HostProps = () => SceneCardProps;

export const slotOf = (props: Pick<SceneCardProps, "slotIndex" | "index">): number => props.slotIndex ?? props.index;
