// File › Save for Collaboration… and Merge Story… as the planner page hosts
// them. The returned copy is outside input: it passes the project-file check
// before it is compared, and any failure reading or comparing it is one
// message.

import { useRef, useState } from "react";
import { fileNameOf, notRegularFileMessage, vantryChooseProjectFile, vantryReadFileAtPath, vantrySaveFile } from "../../platform/desktopBridge";
import { storyOf } from "../board/storySlots";
import { boardCardIds, boardStateFromRecord, type BoardState } from "../records/boardSchema";
import { boardsForSave } from "../store/persistence";
import { pushProjectUndo } from "../store/undo";
import { savePlanners } from "../storage/storedBoards";
import type { Collaborator } from "../projects/projectDocument";
import { projectFileText, type ProjectFile } from "../projects/projectFile";
import type { ProjectControls } from "../projects/useProjectCommands";
import { applyMergeItems } from "./applyMerge";
import { unreadableCopyMessage } from "./collaborationCopyParse";
import { readCollaborationCopy } from "./collaborationCopyReader";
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

/** The copy read (off the page's thread when large) and compared with the project, or the message to show. */
async function readCopy(text: string, owner: () => Promise<ProjectFile>): Promise<Omit<MergeState, "loading" | "error"> | string> {
  const read = await readCollaborationCopy(text);
  if ("message" in read) return read.message;
  try {
    const { copy, collaborator, base, print } = read;
    return { diff: computeMergeDiff(copy, await owner(), base, print), copy, collaborator };
  } catch {
    return unreadableCopyMessage;
  }
}

export function useCollaboration(controls: Controls) {
  const [saving, setSaving] = useState(false);
  const [merge, setMerge] = useState<MergeState | null>(null);
  // Each read of a copy is numbered; closing the dialog or choosing again makes
  // any read still under way stale, so its result never brings the dialog back.
  const reads = useRef(0);
  const showMerge = (state: MergeState | null) => {
    reads.current++;
    setMerge(state);
  };
  const [commands] = useState(() => ({ saveForCollaboration: () => setSaving(true), mergeStory: () => showMerge(freshMerge) }));

  const loadMergeFile = async () => {
    showMerge({ ...freshMerge, loading: true });
    const read = reads.current;
    const show = (state: MergeState) => read === reads.current && setMerge(state);
    const path = await vantryChooseProjectFile();
    if (!path) return show(freshMerge);
    // A copy over the project file's bound is refused before it is read.
    const picked = await vantryReadFileAtPath(path, maxProjectFileBytes);
    if (picked === "too-large") return show({ ...freshMerge, error: copyTooLargeMessage });
    if (picked === "not-regular") return show({ ...freshMerge, error: notRegularFileMessage(fileNameOf(path)) });
    if (!picked) return show({ ...freshMerge, error: unreadableCopyMessage });
    const copy = await readCopy(picked.content, controls.buildFile);
    show(typeof copy === "string" ? { ...freshMerge, error: copy } : { ...copy, loading: false, error: null });
  };

  const mergeItems = async (ids: readonly string[]) => {
    if (!merge?.copy || !merge.diff) return;
    const { copy } = merge;
    const { store } = controls.session;
    const items = merge.diff.filter((item) => ids.includes(item.id));
    if (items.length === 0) return showMerge(null);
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
    showMerge(null);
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
    const chosen = await vantrySaveFile(projectFileText(copy), collaborationFileName(file.planners[0]?.name ?? "", cleaned, now));
    if (chosen && "refused" in chosen) {
      controls.session.alert(chosen.refused);
      return false;
    }
    return chosen !== null;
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
          onClose={() => showMerge(null)}
        />
      )}
    </>
  );

  return { commands, element };
}
