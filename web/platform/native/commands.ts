// The shapes of the shell commands the interface calls, and the shell's
// events it listens for, as docs/shell-commands.md fixes them.

export interface DialogFilter {
  name: string;
  /** Without dots. */
  extensions: string[];
}

export interface DirEntry {
  name: string;
  isDirectory: boolean;
  isFile: boolean;
  isSymlink: boolean;
}

export interface FileStat {
  isFile: boolean;
  isDirectory: boolean;
  size: number;
  /** Milliseconds since 1970. */
  mtime: number;
  /** Changes whenever the file is replaced or written: what a save checks against (`expectedStamp`). */
  stamp: string;
}

export type BaseDirectory = "AppLocalData" | "AppConfig" | "Document" | "Download" | "Desktop" | "Home";
export type WindowTheme = "light" | "dark" | null;

export interface WebviewWindowOptions {
  label: string;
  /** A path inside the application, such as "planner/dashboard". */
  url: string;
  title?: string;
  width?: number;
  height?: number;
  minWidth?: number;
  minHeight?: number;
  resizable?: boolean;
  transparent?: boolean;
  theme?: WindowTheme;
}

export interface PhysicalSize {
  width: number;
  height: number;
}

/**
 * The shell's shortcut settings: a version and one accelerator text (or null)
 * per configurable menu item, keyed as the settings file keys them.
 */
export type ShortcutsConfig = { readonly version: number } & { readonly [field: string]: string | number | null };

type Label = { label: string };
type PathArg = { path: string };
type NoArgs = Record<string, never>;

/** Command name → its arguments and its answer. */
export interface ShellCommands {
  "plugin:app|name": { args: NoArgs; answer: string };
  "plugin:app|version": { args: NoArgs; answer: string };
  "plugin:app|identifier": { args: NoArgs; answer: string };
  "plugin:path|resolve_directory": { args: { directory: BaseDirectory }; answer: string };
  "plugin:path|join": { args: { paths: string[] }; answer: string };
  "plugin:path|resolve": { args: { paths: string[] }; answer: string };
  "plugin:path|dirname": { args: PathArg; answer: string };
  "plugin:path|basename": { args: PathArg; answer: string };
  "plugin:path|extname": { args: PathArg; answer: string };
  "plugin:path|normalize": { args: PathArg; answer: string };
  "plugin:path|is_absolute": { args: PathArg; answer: boolean };
  "plugin:fs|read_text_file": { args: PathArg; answer: string };
  "plugin:fs|read_file": { args: PathArg; answer: string };
  /**
   * With `expectedStamp` the write refuses with "changed on disk: <path>" when the file's stamp is another
   * (null: no check), and answers the new stamp; without it, null.
   */
  "plugin:fs|write_text_file": { args: PathArg & { contents: string; expectedStamp?: string | null }; answer: string | null };
  "plugin:fs|write_file": { args: PathArg & { data: string }; answer: null };
  "plugin:fs|read_dir": { args: PathArg; answer: DirEntry[] };
  "plugin:fs|exists": { args: PathArg; answer: boolean };
  "plugin:fs|mkdir": { args: PathArg & { recursive?: boolean }; answer: null };
  "plugin:fs|remove": { args: PathArg & { recursive?: boolean }; answer: null };
  "plugin:fs|stat": { args: PathArg; answer: FileStat };
  "plugin:dialog|open": {
    args: { title?: string; defaultPath?: string; filters?: DialogFilter[]; multiple?: boolean; directory?: boolean };
    answer: string | string[] | null;
  };
  "plugin:dialog|save": {
    args: { title?: string; defaultPath?: string; filters?: DialogFilter[] };
    answer: string | null;
  };
  "plugin:dialog|message": {
    args: { message: string; title?: string; kind?: "info" | "warning" | "error" };
    answer: null;
  };
  "plugin:dialog|confirm": {
    args: { message: string; title?: string; okLabel?: string; cancelLabel?: string };
    answer: boolean;
  };
  "plugin:window|get_all_windows": { args: NoArgs; answer: string[] };
  "plugin:window|show": { args: Label; answer: null };
  "plugin:window|set_focus": { args: Label; answer: null };
  "plugin:window|close": { args: Label; answer: null };
  "plugin:window|destroy": { args: Label; answer: null };
  "plugin:window|start_dragging": { args: Label; answer: null };
  "plugin:window|set_theme": { args: Label & { theme: WindowTheme }; answer: null };
  "plugin:window|scale_factor": { args: Label; answer: number };
  "plugin:window|inner_size": { args: Label; answer: PhysicalSize };
  "plugin:window|outer_size": { args: Label; answer: PhysicalSize };
  "plugin:webview|create_webview_window": { args: { options: WebviewWindowOptions }; answer: null };
  "plugin:webview|print": { args: Label; answer: null };
  "plugin:opener|open_url": { args: { url: string }; answer: null };
  "plugin:opener|reveal_item_in_dir": { args: PathArg; answer: null };
  "plugin:deep-link|get_current": { args: NoArgs; answer: string[] | null };
  "plugin:event|listen": { args: { event: string }; answer: null };
  "plugin:event|unlisten": { args: { event: string }; answer: null };
  get_shortcuts: { args: NoArgs; answer: ShortcutsConfig };
  save_shortcuts: { args: { config: ShortcutsConfig }; answer: null };
  reset_shortcuts: { args: NoArgs; answer: ShortcutsConfig };
  hold_menu_shortcuts: { args: { held: boolean }; answer: null };
}

/** The event of a window's close request, delivered to a page that listens for it (`plugin:event|listen`). */
export const closeRequestedEvent = "window://close-requested";
