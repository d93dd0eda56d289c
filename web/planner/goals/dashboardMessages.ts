// The messages between the planner and the dashboard window on the broadcast
// channel "planner-dashboard". Every dashboard edit names the project (`ns`)
// of the snapshot it was made on, and the word-count edits also the board,
// so an edit from a dashboard left open across a project or board change
// never lands in what is open now.

type JsonMap = { readonly [key: string]: unknown };
type Slots<T> = readonly (T | null)[];
type Stacks<T> = readonly (readonly (T | null)[] | null)[];

export const dashboardChannelName = "planner-dashboard";

interface DashboardChapterGroup {
  chapterIdx: number | null;
  title: string | null;
  slotIndices: readonly number[];
  isCollapsed: false;
}

export interface DashboardSnapshot {
  type: "state";
  ns: string;
  /** The board the word-count figures are of. */
  boardId: string;
  storyQuestions: readonly JsonMap[];
  plantPayoffs: readonly JsonMap[];
  knowledgeItems: readonly JsonMap[];
  charProfiles: JsonMap;
  charColors: { readonly [name: string]: string };
  charNotes: { readonly [name: string]: string };
  locationProfiles: JsonMap;
  allChars: readonly string[];
  allLocations: readonly string[];
  slotTitles: Slots<string>;
  stackTitles: Stacks<string>;
  slotWordCounts: Slots<number>;
  stackWordCounts: Stacks<number>;
  slotActualWordCounts: Slots<number>;
  stackActualWordCounts: Stacks<number>;
  targetWordCount: number | null;
  chapterGroups: readonly DashboardChapterGroup[];
  slotLocations: Slots<string>;
  slotMotivations: Slots<JsonMap>;
  nonNullMask: readonly boolean[];
  activeCharFilters: readonly string[];
  activeLocationFilter: string | null;
}

/**
 * The project records of a snapshot. Photos make them large, and copying
 * them into every message would stall both pages while the writer types, so
 * a "state" message leaves out each one that is unchanged since the last
 * message for the same project; the dashboard keeps the one it has.
 */
export const snapshotRecordFields = [
  "storyQuestions", "plantPayoffs", "knowledgeItems", "charProfiles", "charColors", "charNotes", "locationProfiles",
] as const;
export type SnapshotRecordField = (typeof snapshotRecordFields)[number];

export type DashboardStateMessage = Omit<DashboardSnapshot, SnapshotRecordField> & Partial<Pick<DashboardSnapshot, SnapshotRecordField>>;

interface Edit {
  ns: string;
}
interface BoardEdit extends Edit {
  board: string;
}

export type DashboardEdit =
  | (Edit & { type: "char-color"; name: string; color: string })
  | (Edit & { type: "char-profile"; name: string; entries: unknown })
  | (Edit & { type: "char-notes"; name: string; notes: string })
  | (Edit & { type: "char-add"; name: string })
  | (Edit & { type: "loc-profile"; name: string; profile: unknown })
  | (Edit & { type: "loc-add"; name: string })
  | (Edit & { type: "sq-update"; payload: readonly JsonMap[] })
  | (Edit & { type: "pp-update"; payload: readonly JsonMap[] })
  | (Edit & { type: "kn-update"; payload: readonly JsonMap[] })
  | (BoardEdit & { type: "wc-slot"; index: number; value: number | null })
  | (BoardEdit & { type: "wc-stack"; slotIndex: number; stackIndex: number; value: number | null })
  | (BoardEdit & { type: "wc-target"; value: number | null });

export type DashboardMessage = { type: "request-state" } | DashboardStateMessage | DashboardEdit;

let channel: BroadcastChannel | null | undefined;

/** The dashboard page's channel, opened on first use; none where the web view has no broadcast channels. */
export function dashboardChannel(): BroadcastChannel | null {
  if (channel === undefined) channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(dashboardChannelName) : null;
  return channel;
}

export function closeDashboardChannel(): void {
  channel?.close();
  channel = undefined;
  for (const timer of pending.values()) clearTimeout(timer.id);
  pending.clear();
}

export function postDashboardMessage(message: DashboardMessage): void {
  dashboardChannel()?.postMessage(message);
}

const pending = new Map<string, { id: ReturnType<typeof setTimeout>; message: () => DashboardMessage }>();

/**
 * Posts after `delay` ms of quiet under `key`; a new message under the same
 * key replaces the waiting one and restarts the wait. A message given as a
 * function is built when it goes out.
 */
export function postDashboardMessageDebounced(
  key: string,
  message: DashboardMessage | (() => DashboardMessage),
  delay = 600,
): void {
  const waiting = pending.get(key);
  if (waiting) clearTimeout(waiting.id);
  const build = typeof message === "function" ? message : () => message;
  const id = setTimeout(() => {
    pending.delete(key);
    postDashboardMessage(build());
  }, delay);
  pending.set(key, { id, message: build });
}

export const debounceKeys = {
  charProfile: (name: string) => `char-profile-${name}`,
  charNotes: (name: string) => `char-notes-${name}`,
  locProfile: (name: string) => `loc-profile-${name}`,
  sq: "sq",
  pp: "pp",
  kn: "kn",
} as const;
