// File › Save for Collaboration… and Merge Story… as the planner page hosts
// them. The returned copy is outside input: it passes the project-file check
// before it is compared, and any failure reading or comparing it is one
// message.

import { useState } from "react";
import { vantryChooseProjectFile, vantryReadFileAtPath, vantrySaveFile } from "../../app/desktopBridge";
import { storyOf } from "../board/storySlots";
import { boardCardIds, boardStateFromRecord, type BoardState } from "../model/boardSchema";
import { boardsForSave } from "../model/persistence";
import { pushProjectUndo } from "../model/undo";
import { savePlanners } from "../model/storedBoards";
import { readCollaborator, type Collaborator } from "../projects/projectDocument";
import { projectFileText, type ProjectFile } from "../projects/projectFile";
import { checkProjectText } from "../projects/projectFileCheck";
import type { ProjectControls } from "../projects/useProjectCommands";
import { applyMergeItems } from "./applyMerge";
import { readBaseSnapshot } from "./baseSnapshot";
import { computeMergeDiff, type MergeDiffItem } from "./mergeDiff";
import { MergeStoryDialog } from "./MergeStoryDialog";
import {
  cleanCollaborationName,
  collaborationCopy,
  collaborationFileName,
  storeCollaboratorName,
  storedCollaboratorName,
} from "./collaborationCopy";
import { SaveForCollaborationDialog } from "./SaveForCollaborationDialog";
import { boardsTooLarge, copyTooLargeMessage, maxProjectFileBytes } from "../projects/fileBounds";

type Controls = Pick<ProjectControls, "buildFile" | "session">;

const notCollaborationCopyMessage =
  'This file was not saved using "Save for Collaboration". Ask the collaborator to re-save using that option.';
const unreadableCopyMessage = "Could not read file.";

interface MergeState {
  loading: boolean;
  error: string | null;
  diff: MergeDiffItem[] | null;
  copy: ProjectFile | null;
  collaborator: Collaborator | null;
}

type Cards = Pick<BoardState, "slots" | "stackSlots">;
const joinCards = (all: Cards, board: Cards): Cards => ({ slots: [...all.slots, ...board.slots], stackSlots: [...all.stackSlots, ...board.stackSlots] });

const freshMerge: MergeState = { loading: false, error: null, diff: null, copy: null, collaborator: null };
const isMap = (v: unknown): v is Record<string, unknown> => typeof v === "object" && v !== null && !Array.isArray(v);

/** The copy as the diff reads it, or the message to show. */
async function readCopy(text: string, owner: () => Promise<ProjectFile>): Promise<Omit<MergeState, "loading" | "error"> | string> {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return unreadableCopyMessage;
  }
  if (!isMap(parsed) || !parsed.baseSnapshot || !parsed.collaborator) return notCollaborationCopyMessage;
  try {
    const check = checkProjectText(text);
    const collaborator = readCollaborator(parsed.collaborator);
    if (!check?.ok || !collaborator) return unreadableCopyMessage;
    // The boards as the check gave them: safe ids, the active board's photos in place.
    const copy = { ...(parsed as unknown as ProjectFile), planners: check.file.boards, activeId: check.file.activeId };
    const diff = computeMergeDiff(copy, await owner(), readBaseSnapshot(parsed.baseSnapshot as never));
    return { diff, copy, collaborator };
  } catch {
    return unreadableCopyMessage;
  }
}

export function useCollaboration(controls: Controls) {
  const [saving, setSaving] = useState(false);
  const [merge, setMerge] = useState<MergeState | null>(null);
  const [commands] = useState(() => ({ saveForCollaboration: () => setSaving(true), mergeStory: () => setMerge(freshMerge) }));

  const loadMergeFile = async () => {
    setMerge({ ...freshMerge, loading: true });
    const path = await vantryChooseProjectFile();
    if (!path) return setMerge(freshMerge);
    // A copy over the project file's bound is refused before it is read.
    const picked = await vantryReadFileAtPath(path, maxProjectFileBytes);
    if (picked === "too-large") return setMerge({ ...freshMerge, error: copyTooLargeMessage });
    if (!picked) return setMerge({ ...freshMerge, error: unreadableCopyMessage });
    const read = await readCopy(picked.content, controls.buildFile);
    setMerge(typeof read === "string" ? { ...freshMerge, error: read } : { ...read, loading: false, error: null });
  };

  const mergeItems = async (ids: readonly string[]) => {
    if (!merge?.copy || !merge.diff) return;
    const { copy } = merge;
    const { store } = controls.session;
    const items = merge.diff.filter((item) => ids.includes(item.id));
    if (items.length === 0) return setMerge(null);
    // The cards the merged scenes bring are looked up before they are shown.
    const boardIds = new Set(items.map((item) => item.subject));
    const cards = boardCardIds(copy.planners.filter((b) => boardIds.has(b.id)).map(boardStateFromRecord).reduce(joinCards, { slots: [], stackSlots: [] }));
    if (cards.length > 0) await store.fetchCards?.(cards).catch(() => undefined);
    const state = store.get();
    // The items name slots of the story the diff was made from; the live board is merged in its page state.
    const story = storyOf(state);
    const result = applyMergeItems({ records: story.records, boards: boardsForSave(story), shown: story }, copy, items);
    // Over a bound, nothing is merged and the dialog stays, so fewer items can be ticked.
    const tooLarge = boardsTooLarge(result.boards, "a merge");
    if (tooLarge) return controls.session.alert(tooLarge);
    setMerge(null);
    // One undo step takes the whole merge back.
    pushProjectUndo(store, state.activeId);
    // The whole page state moves to the story the items name, whatever they touched; the board's
    // upkeep then gives it its spare slots again, carrying every index the merge brought along.
    const shown = result.shown ?? story;
    store.set({
      records: result.records,
      planners: result.boards,
      board: shown.board,
      collapsedTracks: shown.collapsedTracks,
      templateStartSlot: shown.templateStartSlot,
    });
    if (result.boardsChanged.length > 0 && state.activeId) savePlanners(boardsForSave(store.get()), state.activeId);
  };

  /** Writes the copy through the save dialog; true when it was written. */
  const saveForCollaboration = async (name: string, notes: string): Promise<boolean> => {
    const cleaned = cleanCollaborationName(name);
    storeCollaboratorName(cleaned);
    const file = await controls.buildFile();
    const now = new Date();
    const copy = collaborationCopy(file, { name: cleaned, notes, now, base: controls.session.document.get().baseSnapshot });
    return (await vantrySaveFile(projectFileText(copy), collaborationFileName(file.planners[0]?.name ?? "", cleaned, now))) !== null;
  };

  const element = (
    <>
      {saving && (
        <SaveForCollaborationDialog
          initialName={storedCollaboratorName()}
          onClose={() => setSaving(false)}
          onSave={(name, notes) => void saveForCollaboration(name, notes).then((written) => written && setSaving(false))}
        />
      )}
      {merge && (
        <MergeStoryDialog
          {...merge}
          onChooseFile={() => void loadMergeFile()}
          onMerge={(ids) => void mergeItems(ids)}
          onClose={() => setMerge(null)}
        />
      )}
    </>
  );

  return { commands, element };
}
