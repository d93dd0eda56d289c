// Names of the planner's local-storage keys and working files. Board ids and
// project keys come from project files that other people wrote, so every
// working-file name is built here from a known prefix and ids that pass the
// safe-name rule, and nothing else.

export const plannersKey = "pv-planners-v1";
/** The changes to the boards recorded since `pv-planners-v1` was last written whole. */
export const plannersJournalKey = "pv-planners-journal-v1";
/** One recorded change to the boards: the prefix, the journal's epoch, "-" and the change's number. */
export const plannersJournalEntryPrefix = "pv-planners-journal-v1-";
export const legacySlotsKey = "pv-planner-v3";
export const projectClosedKey = "pv-project-closed";
/** The key of the open project, kept so that it survives a reload whatever happens to the first board. */
export const projectKeyKey = "pv-project-key-v1";
export const favOrderKey = "pv-fav-order-v1";
export const chapterViewKey = "pv-chapter-view-v1";
export const lastMarkerColorKey = "pv-last-marker-color";

/** Keys that belong to no project and survive every purge. */
const globalKeys: ReadonlySet<string> = new Set([
  plannersKey,
  plannersJournalKey,
  "pv-snapshots-v1",
  "pv-custom-templates-v1",
  favOrderKey,
  chapterViewKey,
  projectClosedKey,
  projectKeyKey,
  "pv-last-marker-color",
  "pv-recents-v1",
  "pv-collab-name",
  "pv-favourites",
  "pv-psych-favourites",
  "pv-seen",
]);

/** Whether a key is one of the global keys: it belongs to no project, so no purge removes it. */
export function isGlobalKey(key: string): boolean {
  return globalKeys.has(key) || key.startsWith(plannersJournalEntryPrefix);
}

/** The open project's file, collaborator and unsaved mark, kept across reloads of the view: prefix and project key. */
export const projectDocumentKeyPrefix = "pv-project-document-v1-";

/** Per-board local-storage keys: prefix followed by the board id. */
export const trackOrderKeyPrefix = "pv-track-order-v1-";
export const legacySlotPhotosKeyPrefix = "pv-slotphotos-v1-";
export const legacyStackPhotosKeyPrefix = "pv-stackphotos-v1-";
/** Revision history before it moved to a working file: history_v1_<key>_<boardId>. */
export const legacyHistoryKeyPrefix = "history_v1_";
/** Beat versions keyed by slot and stack position of the open project. */
export const beatSnapshotKeyPrefix = "qc:snap:";
/** A beat's versions keyed by its beat id: a read-only fallback in local storage, and the key a project file carries them under. */
export const beatIdSnapshotKeyPrefix = "qc:snapv2:";
export const compileCoverKeyPrefix = "pv-compile-cover-v1-";

const safeId = /^[A-Za-z0-9._-]{1,200}$/;

/** Letters, digits, "-", "_" and "." only, and never "..": safe inside a file name. */
export function isSafeId(id: unknown): id is string {
  return typeof id === "string" && safeId.test(id) && !id.includes("..");
}

/** A working-file name: prefix, ids joined with "-", ".json"; null when an id is not safe. */
function fileName(prefix: string, ...ids: unknown[]): string | null {
  if (!ids.every(isSafeId)) {
    console.warn(`Refused working-file name for ${JSON.stringify(ids)}`);
    return null;
  }
  return `${prefix}${ids.join("-")}.json`;
}

export const plannersFile = "pv-planners-v1.json";

/** Which project is open (its key, or none once closed) and its document. */
export const openProjectFile = "pv-open-project-v1.json";

/** What the boards' working files hold, and the changes recorded since they were written. */
export const journalHeadFile = "pv-planners-journal-v1.json";

/** One pause's changes: the journal's epoch and the change's number. */
export const journalSegmentFile = (epoch: string, seq: number) => fileName("pv-planners-journal-v1-", epoch, String(seq));

export const boardFiles = {
  slotNotes: (boardId: string) => fileName("pv-slotnotes-v1-", boardId),
  stackNotes: (boardId: string) => fileName("pv-stacknotes-v1-", boardId),
  slotPhotos: (boardId: string) => fileName("pv-slotphotos-v1-", boardId),
  stackPhotos: (boardId: string) => fileName("pv-stackphotos-v1-", boardId),
  trackOrder: (boardId: string) => fileName(trackOrderKeyPrefix, boardId),
};

export const projectFiles = {
  charPhotos: (projectKey: string) => fileName("pv-char-photos-v1-", projectKey),
  locProfiles: (projectKey: string) => fileName("pv-loc-profiles-v1-", projectKey),
  history: (projectKey: string, boardId: string) => fileName("pv-history-v1-", projectKey, boardId),
  /** The history entries recorded since the history file was last written whole, each as its changes, as earlier builds kept them. */
  historySteps: (projectKey: string, boardId: string) => fileName("pv-history-steps-v1-", projectKey, boardId),
  /** Which of the history's segments are current and which may still be present. */
  historyHead: (projectKey: string, boardId: string) => fileName("pv-history-head-v1-", projectKey, boardId),
  /** The history entries of one pause, each as its changes: the segment's number after the board. */
  historySegment: (projectKey: string, boardId: string, n: number) => fileName("pv-history-seg-v1-", projectKey, boardId, String(n)),
  /** A project record's working file, named as its key. */
  record: (keyPrefix: string, projectKey: string) => fileName(keyPrefix, projectKey),
};
