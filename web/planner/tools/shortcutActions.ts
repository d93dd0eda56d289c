// The menu items whose key combinations the writer may change, in the order
// of the shell's shortcut settings, and the combinations kept for the
// system and the program's own editing and file keys.

export type ShortcutSection = "View" | "Add" | "Characters" | "Navigate" | "File" | "Help";

export interface ShortcutAction {
  key: string;
  label: string;
  section: ShortcutSection;
}

export const shortcutActions: readonly ShortcutAction[] = [
  { key: "view_locations", label: "Locations", section: "View" },
  { key: "view_sq", label: "Story Questions", section: "View" },
  { key: "view_kn", label: "Story Knowledge", section: "View" },
  { key: "view_pp", label: "Plant & Payoff", section: "View" },
  { key: "view_timeline", label: "Timeline", section: "View" },
  { key: "view_wc", label: "Word Count", section: "View" },
  { key: "view_notes", label: "Notes", section: "View" },
  { key: "view_pomodoro", label: "Pomodoro Timer", section: "View" },
  { key: "view_starter", label: "Starter Beats", section: "View" },
  { key: "view_compact", label: "Cycle Card Height", section: "View" },
  { key: "view_height_up", label: "Card Height: Taller", section: "View" },
  { key: "view_height_down", label: "Card Height: Shorter", section: "View" },
  { key: "view_spread_fan", label: "Stacks: Fan Out", section: "View" },
  { key: "view_spread_stack", label: "Stacks: Stack", section: "View" },
  { key: "view_waveform", label: "Waveform", section: "View" },
  { key: "view_dashboard", label: "Dashboard", section: "View" },
  { key: "toggle_dark", label: "Toggle Dark Mode", section: "View" },
  { key: "add_board", label: "Board", section: "Add" },
  { key: "add_track", label: "Track", section: "Add" },
  { key: "add_char", label: "Character", section: "Add" },
  { key: "add_location", label: "Location", section: "Add" },
  { key: "add_pp", label: "Plant & Payoff", section: "Add" },
  { key: "add_sq", label: "Story Question", section: "Add" },
  { key: "add_kn", label: "Story Knowledge", section: "Add" },
  { key: "add_beat_before", label: "Beat Card Before", section: "Add" },
  { key: "add_beat_after", label: "Beat Card After", section: "Add" },
  { key: "add_beat_to_stack", label: "Add to Stack", section: "Add" },
  { key: "char_profiles", label: "Profiles", section: "Characters" },
  { key: "char_cmm_matrix", label: "Conflicts & Connections", section: "Characters" },
  { key: "char_cmm_tree", label: "Character Map", section: "Characters" },
  { key: "nav_planner", label: "Scene Planner", section: "Navigate" },
  { key: "nav_atlas", label: "Story Atlas", section: "Navigate" },
  { key: "nav_clinic", label: "The Clinic", section: "Navigate" },
  { key: "nav_index", label: "Index", section: "Navigate" },
  { key: "file_export", label: "Export", section: "File" },
  { key: "help_probe", label: "Probe Search", section: "Help" },
];

export const reservedAccelerators: readonly string[] = [
  "CmdOrCtrl+Z", "CmdOrCtrl+Shift+Z", "CmdOrCtrl+X", "CmdOrCtrl+C", "CmdOrCtrl+V", "CmdOrCtrl+A", "CmdOrCtrl+N",
  "CmdOrCtrl+O", "CmdOrCtrl+S", "CmdOrCtrl+Shift+S", "CmdOrCtrl+Q", "CmdOrCtrl+H", "CmdOrCtrl+M", "CmdOrCtrl+W",
  "CmdOrCtrl+Comma",
];

/** The section names in the order the dialog lists them. */
export const shortcutSections: readonly ShortcutSection[] = [...new Set(shortcutActions.map((a) => a.section))];
