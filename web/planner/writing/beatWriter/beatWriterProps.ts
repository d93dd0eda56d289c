// What the page hands the beat writer: the beat's request, the board's
// writing style and settings, the neighbouring beats, the split view's
// beats and the scene's records.

import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import type { CardUidMap } from "../../store/cardUids";
import type { SessionPayload } from "../../records/writingRecord";
import type { BeatMetaBarProps } from "../header/BeatMetaBar";
import type { SprintStripCtx } from "../settings/SprintStrip";
import type { NavBeatRef } from "../split/useSplitView";
import type { WritingStyle } from "./editorCommands";
import type { BeatWriterSceneProps } from "./sceneProps";

export interface BeatWriterProps extends BeatWriterSceneProps {
  open: boolean;
  request: BeatWriterRequest | null;
  /** Called after the note has been handed to the request's `onNoteChange`. */
  onClose: () => void;
  /** The project's `trackWritingRecord` flag. */
  recordWriting?: boolean;
  onWritingSession?: (session: SessionPayload) => void;
  /** The board's writing style; a missing value reads as book. */
  writingStyle?: WritingStyle | null;
  onWritingStyleChange?: (style: WritingStyle) => void;
  /** Typed straight double quotes become curly ones. */
  smartQuotes?: boolean;
  hasPrev?: boolean;
  hasNext?: boolean;
  prevBeatTitle?: string | null;
  nextBeatTitle?: string | null;
  onNavigatePrev?: () => void;
  onNavigateNext?: () => void;
  /** The request of another beat of the board; also used to store a note whose card has moved. */
  onBuildSplitRequest?: (slot: number, stack: number) => BeatWriterRequest | null;
  /** Where every card of the active board is now, by uid, so the note follows its card. */
  cardPositions?: () => CardUidMap;
  /** Above this many words, a beat without sense words is flagged. */
  sensoryThreshold?: number;
  /** Whether another note of the project carries this beat id, so the beat opened needs one of its own. */
  beatIdTaken?: (beatId: string, request: BeatWriterRequest) => boolean;
  /** The page's sprint timer and the words of the running sprint, for the sprint strip. */
  sprint?: { ctx: SprintStripCtx; wordsInSprint: number } | null;
  /** The board's story dates and their setters, for the header's date chip. */
  storyDates?: Pick<BeatMetaBarProps, "slotDateValues" | "onSlotDateValueChange" | "stackDateValues" | "onStackDateValueChange">;
  onOpenTech?: (techId: number) => void;
  charColors?: Readonly<Record<string, string>>;
  /** The board's beats in the writer's order, for the split view's picker. */
  navSeq?: readonly NavBeatRef[];
}
