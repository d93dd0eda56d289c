// What the cast screen and its three views are handed: the project's cast
// records and the callbacks that write them back.

import type { AddOrphanScene } from "../../board/orphanSceneRequest";
import type { CmmState } from "../../records/matrixRecords";
import type { MotivationEntry } from "../../records/motivationTypes";
import type { CharRelTree } from "../../records/relationshipRecords";
import type { Profiles } from "./matrixColumns";
import type { CastView } from "./requestedView";

export type SlotMotivations = readonly ({ readonly [char: string]: readonly MotivationEntry[] } | null)[];

export interface MotivationMatrixScreenProps {
  /** Every character, in pill order. */
  allChars: readonly string[];
  charColors: Readonly<Record<string, string>>;
  charProfiles: Profiles;
  onProfileChange(name: string, entries: readonly MotivationEntry[]): void;
  cmmState: CmmState;
  onCmmChange(state: CmmState): void;
  onClose(): void;
  onAddChar(name: string): void;
  onAddOrphanScene: AddOrphanScene;
  slotCharMotivations: SlotMotivations;
  slotTitles: readonly (string | null)[];
  onGoToSlot(slot: number): void;
  /** The active board's characters per slot. */
  sceneChars: readonly (readonly string[] | null)[];
  chapterTitles: readonly (string | null)[];
  relTreeState: CharRelTree;
  onRelTreeChange(tree: CharRelTree): void;
  charPhotos: Readonly<Record<string, string>>;
  onCharPhotosChange(photos: Record<string, string>): void;
  onCharPillOrderChange(names: string[]): void;
  requestedView: { view: CastView; seq: number };
}
