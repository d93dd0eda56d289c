// Commands the toolbar calls that other parts of the planner own. Each is
// optional until its part is there; a control without its command is not
// drawn.

/** An example project as the File menu offers it; the menu's events find it by its title. */
export interface StoryExampleEntry {
  title: string;
  /** The menu entry's text and the short line under it. */
  label: string;
  caption: string;
  load(): void;
}

export interface ToolbarCommands {
  addTrack?: () => void;
  clearTrack?: () => void;
  /** Opens the "Start fresh?" confirmation. */
  clearAll?: () => void;
  /** The dragged track takes the target's place, as boards do; tracks are named by title. */
  reorderTracks?: (dragged: string, target: string) => void;
  importScrivener?: () => void;
  importOutline?: () => void;
  saveForCollaboration?: () => void;
  mergeStory?: () => void;
  /** Opens the export chooser. */
  openExport?: () => void;
  takeTour?: () => void;
  templates?: {
    /** The library is shown above the board. */
    open: boolean;
    /** Opens the library on its first tab, or closes it. */
    toggle(): void;
    structures(): void;
    stackTemplates(): void;
    tropes(): void;
    saveAsTemplate(): void;
  };
  examples?: readonly StoryExampleEntry[];
  snapshots?: { count: number; toggle(): void };
  history?: { count: number; toggle(): void };
}
