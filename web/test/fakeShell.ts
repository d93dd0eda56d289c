// A stand-in for the desktop program in interface tests. It installs the
// script-message handler that `invoke` posts to and answers the commands of
// docs/shell-commands.md: the capability check, the file-system scope, files
// on an in-memory tree, dialogs answered from a scripted queue, windows and
// events. Commands run when they arrive, so writes to one path land in the
// order issued; answers may be delayed with `setLatency`.
//
//   const shell = installFakeShell();
//   shell.dialogs.answer("/home/writer/Documents/Novel.qlrc");
//   ... run the code under test ...
//   expect(shell.fs.read(shell.dirs.appLocalData + "/pv-planners-v1.json")).toBe(...);
//   shell.uninstall();

import { HANDLER_NAME } from "../platform/native/invoke";

type Json = unknown;
type Args = Record<string, Json>;
type Handler = (args: Args) => Json | Promise<Json>;

export interface FakeShellOptions {
  /** Label of the window the page runs in; plugin and app commands are refused outside `main`. */
  window?: string;
  /** Files present before the test, by absolute path; missing parent folders are made. */
  files?: Record<string, string | Uint8Array>;
  /** Whether the local data directory exists already; a first run has none. */
  localDataExists?: boolean;
  /** The answer of `plugin:deep-link|get_current`. */
  startUrls?: string[] | null;
  /** The shortcut settings in force, which `reset_shortcuts` also restores. */
  shortcuts?: Json;
}

interface ShellCall {
  command: string;
  args: Args;
}

interface FakeWindow {
  label: string;
  options: Args | null;
  theme: string | null;
}

export interface FakeShell {
  dirs: {
    home: string;
    appLocalData: string;
    appConfig: string;
    document: string;
    download: string;
    desktop: string;
  };
  /** Every command the page sent, in order, refused ones included. */
  calls: ShellCall[];
  /** The arguments of every call of one command. */
  callsTo(command: string): Args[];
  fs: {
    read(path: string): string | undefined;
    bytes(path: string): Uint8Array | undefined;
    /** Writes a file; given `namedPipe`, makes a named pipe there, which the shell refuses to read as it refuses anything but a regular file. */
    write(path: string, content: string | Uint8Array | typeof namedPipe): void;
    mkdir(path: string): void;
    exists(path: string): boolean;
    remove(path: string): void;
    /** The stamp `plugin:fs|stat` answers for the file, new with every write. */
    stamp(path: string): string | undefined;
    /** Names inside a folder, in the order they were made. */
    list(path: string): string[];
  };
  dialogs: {
    /** Queues the answers of the next open, save and confirm dialogs, in order. */
    answer(...answers: Array<string | string[] | boolean | null>): void;
    /** Answers not yet taken. */
    pending(): number;
  };
  windows(): FakeWindow[];
  /** Delivers a shell event to the page if it listens; answers whether it was delivered. */
  emit(event: string, payload: Json): boolean;
  /** Delays answers (not the work) of commands by the milliseconds given. */
  setLatency(latency: (command: string, args: Args) => number): void;
  /** Makes a command reject with the text given, for calls that match. */
  failOn(command: string, errorText: string, when?: (args: Args) => boolean): void;
  /** Holds back the answers of matching calls, each worked out as it is called, until the returned function is called. */
  holdAnswers(command: string, when?: (args: Args) => boolean): () => void;
  /** Adds or replaces the answer of a command, for app commands other tests need. */
  handle(command: string, handler: Handler): void;
  /** Whether the menu's key combinations are held back from the menu bar now. */
  menuKeysHeld(): boolean;
  uninstall(): void;
}

const PRODUCT = { name: "Quillarc", version: "1.7.5", identifier: "app.quillarc.desktop" };
const HOME = "/home/writer";

// The capability's permitted plugin commands for the window `main`.
const PERMITTED: Record<string, string> = {
  app: "version name vantry_version identifier bundle_type register_listener remove_listener",
  event: "listen unlisten emit emit_to",
  window:
    "get_all_windows title theme scale_factor inner_position outer_position inner_size outer_size " +
    "is_fullscreen is_maximized is_minimized is_focused is_decorated is_resizable is_maximizable " +
    "is_minimizable is_closable is_visible is_enabled is_always_on_top current_monitor primary_monitor " +
    "monitor_from_point available_monitors cursor_position internal_toggle_maximize start_dragging " +
    "set_theme close destroy show set_focus",
  webview: "get_all_webviews webview_position webview_size internal_toggle_devtools create_webview_window print",
  path: "resolve_directory resolve normalize join dirname extname basename is_absolute",
  image: "new from_bytes from_path rgba size",
  resources: "close",
  menu:
    "new append prepend insert remove remove_at items get popup create_default set_as_app_menu " +
    "set_as_window_menu text set_text is_enabled set_enabled set_accelerator set_as_windows_menu_for_nsapp " +
    "set_as_help_menu_for_nsapp is_checked set_checked set_icon",
  tray:
    "new get_by_id remove_by_id set_icon set_menu set_tooltip set_title set_visible set_temp_dir_path " +
    "set_icon_as_template set_show_menu_on_left_click",
  dialog: "open save message confirm",
  fs:
    "create open copy_file mkdir read_dir read read_file read_text_file read_text_file_lines " +
    "read_text_file_lines_next remove rename seek stat lstat fstat truncate ftruncate write write_file " +
    "write_text_file exists watch unwatch",
  opener: "open_url reveal_item_in_dir",
  "deep-link": "get_current",
};

function permitted(plugin: string, command: string): boolean {
  return PERMITTED[plugin]?.split(" ").includes(command) ?? false;
}

// Paths are "/"-separated and handled lexically, as the path plugin does.

function trimmed(path: string): string {
  return path.length > 1 ? path.replace(/\/+$/, "") || "/" : path;
}

function normalize(path: string): string {
  const absolute = path.startsWith("/");
  const parts: string[] = [];
  for (const part of path.split("/")) {
    if (part === "" || part === ".") continue;
    if (part !== "..") parts.push(part);
    else if (parts.length > 0 && parts[parts.length - 1] !== "..") parts.pop();
    else if (!absolute) parts.push("..");
  }
  return (absolute ? "/" : "") + parts.join("/") || ".";
}

function dirname(path: string): string {
  const p = trimmed(path);
  const slash = p.lastIndexOf("/");
  if (slash < 0) return ".";
  return slash === 0 ? "/" : trimmed(p.slice(0, slash));
}

function basename(path: string): string {
  const p = trimmed(path);
  return p === "/" ? "" : p.slice(p.lastIndexOf("/") + 1);
}

/** Without the dot; a name that only starts with a dot has none. */
function extname(path: string): string {
  const name = basename(path);
  const dot = name.lastIndexOf(".");
  return dot > 0 ? name.slice(dot + 1) : "";
}

/** Each part is appended; an absolute part starts the path afresh. */
function join(parts: string[]): string {
  let joined = "";
  for (const part of parts) {
    if (part.startsWith("/") || joined === "") joined = part;
    else joined = joined.replace(/\/+$/, "") + "/" + part;
  }
  return joined;
}

function isWithin(path: string, root: string): boolean {
  return path === root || path.startsWith(root === "/" ? "/" : root + "/");
}

/** Within `root` with no hidden (dot) name below it. */
function covers(root: string, path: string): boolean {
  if (!isWithin(path, root)) return false;
  return !path.slice(root.length).split("/").some((name) => name.startsWith("."));
}

// The kinds of document the program writes, which alone it hands to the desktop's opener.
const documentExtensions = ["docx", "epub", "pdf", "html", "md", "txt", "opml", "svg", "png", "csv"];

function toBase64(bytes: Uint8Array): string {
  let binary = "";
  for (const b of bytes) binary += String.fromCharCode(b);
  return btoa(binary);
}

function fromBase64(text: string): Uint8Array {
  return Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
}

/** What `fs.write` is given to make a named pipe instead of a file. */
export const namedPipe = { namedPipe: true } as const;
const isNamedPipe = (content: unknown): content is typeof namedPipe => content === namedPipe;

type Node = { kind: "dir" } | { kind: "pipe" } | { kind: "file"; bytes: Uint8Array; mtime: number; stamp: string };

class ShellError extends Error {}

function argError(arg: string, command: string, why: string): ShellError {
  return new ShellError(`invalid args \`${arg}\` for command \`${command}\`: ${why}`);
}

function text(args: Args, arg: string, command: string): string {
  const value = args[arg];
  if (typeof value !== "string") throw argError(arg, command, "expected a text");
  return value;
}

export function installFakeShell(options: FakeShellOptions = {}): FakeShell {
  const callingWindow = options.window ?? "main";
  const dirs = {
    home: HOME,
    appLocalData: `${HOME}/.local/share/${PRODUCT.identifier}`,
    appConfig: `${HOME}/.config/${PRODUCT.identifier}`,
    document: `${HOME}/Documents`,
    download: `${HOME}/Downloads`,
    desktop: `${HOME}/Desktop`,
  };
  const directories: Record<string, string> = {
    AppLocalData: dirs.appLocalData,
    AppConfig: dirs.appConfig,
    Document: dirs.document,
    Download: dirs.download,
    Desktop: dirs.desktop,
    Home: dirs.home,
  };
  const scope = [dirs.appLocalData, dirs.appConfig, dirs.document, dirs.download, dirs.desktop, dirs.home];
  // Read but never written, made or removed, nor is a folder that holds them removed.
  const readOnly = [dirs.appConfig, `${HOME}/.config/user-dirs.dirs`];

  const tree = new Map<string, Node>([["/", { kind: "dir" }]]);
  const calls: ShellCall[] = [];
  const dialogAnswers: Array<string | string[] | boolean | null> = [];
  const windows = new Map<string, FakeWindow>([["main", { label: "main", options: null, theme: null }]]);
  const listened = new Set<string>();
  const failures: Array<{ command: string; errorText: string; when?: (args: Args) => boolean }> = [];
  const extra = new Map<string, Handler>();
  let latency: (command: string, args: Args) => number = () => 0;
  const holds: { command: string; when?: (args: Args) => boolean; released: Promise<void> }[] = [];

  // The in-memory tree.

  function mkdirs(path: string): void {
    const n = normalize(path);
    if (tree.get(n)?.kind === "dir") return;
    if (tree.has(n)) throw new ShellError("File exists");
    mkdirs(dirname(n));
    tree.set(n, { kind: "dir" });
  }

  let writes = 0;

  function writeNode(path: string, bytes: Uint8Array): void {
    const n = normalize(path);
    const parent = tree.get(dirname(n));
    if (!parent) throw new ShellError("No such file or directory");
    if (parent.kind !== "dir") throw new ShellError("Not a directory");
    if (tree.get(n)?.kind === "dir") throw new ShellError("Is a directory");
    // Every write replaces the file, as the shell's atomic write does, so its stamp is new.
    tree.set(n, { kind: "file", bytes: bytes.slice(), mtime: Date.now(), stamp: `${bytes.length}:${++writes}` });
  }

  function fileBytes(path: string): Uint8Array {
    const node = tree.get(normalize(path));
    if (!node) throw new ShellError("No such file or directory");
    if (node.kind === "dir") throw new ShellError("Is a directory");
    if (node.kind === "pipe") throw new ShellError("Not a regular file");
    return node.bytes;
  }

  function children(path: string): string[] {
    const n = normalize(path);
    const prefix = n === "/" ? "/" : n + "/";
    return [...tree.keys()].filter((p) => p !== n && p.startsWith(prefix) && !p.slice(prefix.length).includes("/"));
  }

  function removeNode(path: string, recursive: boolean): void {
    const n = normalize(path);
    const node = tree.get(n);
    if (!node) throw new ShellError("No such file or directory");
    if (node.kind === "dir") {
      if (children(n).length > 0 && !recursive) throw new ShellError("Directory not empty");
      for (const p of [...tree.keys()]) if (isWithin(p, n)) tree.delete(p);
    } else {
      tree.delete(n);
    }
  }

  for (const dir of [dirs.home, dirs.document, dirs.download, dirs.desktop, dirs.appConfig]) mkdirs(dir);
  if (options.localDataExists) mkdirs(dirs.appLocalData);
  for (const [path, content] of Object.entries(options.files ?? {})) {
    mkdirs(dirname(path));
    writeNode(path, typeof content === "string" ? new TextEncoder().encode(content) : content);
  }

  // Commands.

  type Access = "read" | "write" | "remove";

  function scoped(args: Args, command: string, access: Access = "read"): string {
    const path = text(args, "path", command);
    const n = normalize(path);
    const kept = access !== "read" && readOnly.some((r) => isWithin(n, r) || (access === "remove" && isWithin(r, n)));
    if (!path.startsWith("/") || kept || !scope.some((root) => covers(root, n))) {
      throw new ShellError(`forbidden path: ${path}`);
    }
    return n;
  }

  function windowOf(args: Args, command: string): FakeWindow {
    const label = text(args, "label", command);
    const w = windows.get(label);
    if (!w) throw new ShellError(`window "${label}" not found`);
    return w;
  }

  function dialog(command: string): string | string[] | boolean | null {
    if (dialogAnswers.length === 0) throw new ShellError(`fake shell: no dialog answer queued for ${command}`);
    const answer = dialogAnswers.shift()!;
    for (const picked of typeof answer === "string" ? [answer] : Array.isArray(answer) ? answer : []) {
      scope.push(normalize(picked));
    }
    return answer;
  }

  const pathCommand =
    (command: string, fn: (path: string) => Json): Handler =>
    (args) =>
      fn(text(args, "path", command));

  const defaultShortcuts: Json = options.shortcuts ?? { version: 4 };
  let shortcuts = defaultShortcuts;
  let menuKeysHeld = false;

  const commands: Record<string, Handler> = {
    "plugin:app|name": () => PRODUCT.name,
    "plugin:app|version": () => PRODUCT.version,
    "plugin:app|identifier": () => PRODUCT.identifier,

    "plugin:path|resolve_directory": (args) => {
      const name = text(args, "directory", "resolve_directory");
      const dir = directories[name];
      if (!dir) throw argError("directory", "resolve_directory", `unknown directory "${name}"`);
      return dir;
    },
    "plugin:path|join": (args) => {
      const paths = args.paths;
      if (!Array.isArray(paths) || !paths.every((p) => typeof p === "string")) {
        throw argError("paths", "join", "expected a list of texts");
      }
      return join(paths as string[]);
    },
    "plugin:path|dirname": pathCommand("dirname", dirname),
    "plugin:path|basename": pathCommand("basename", basename),
    "plugin:path|extname": pathCommand("extname", extname),
    "plugin:path|normalize": pathCommand("normalize", normalize),
    "plugin:path|is_absolute": pathCommand("is_absolute", (p) => p.startsWith("/")),

    "plugin:fs|read_text_file": (args) => {
      const bytes = fileBytes(scoped(args, "read_text_file"));
      try {
        return new TextDecoder("utf-8", { fatal: true }).decode(bytes);
      } catch {
        throw new ShellError("stream did not contain valid UTF-8");
      }
    },
    "plugin:fs|read_file": (args) => {
      const bytes = fileBytes(scoped(args, "read_file"));
      const offset = typeof args.offset === "number" ? args.offset : 0;
      return toBase64(bytes.subarray(offset, typeof args.length === "number" ? offset + args.length : undefined));
    },
    "plugin:fs|write_text_file": (args) => {
      const path = scoped(args, "write_text_file", "write");
      const contents = new TextEncoder().encode(text(args, "contents", "write_text_file"));
      if (!("expectedStamp" in args)) {
        writeNode(path, contents);
        return null;
      }
      const expected = args.expectedStamp;
      if (expected !== null && typeof expected !== "string") throw argError("expectedStamp", "write_text_file", "expected a text or null");
      const current = tree.get(normalize(path));
      if (expected && current?.kind === "file" && current.stamp !== expected) throw new ShellError(`changed on disk: ${path}`);
      writeNode(path, contents);
      return (tree.get(normalize(path)) as { stamp: string }).stamp;
    },
    "plugin:fs|write_file": (args) => {
      const path = scoped(args, "write_file", "write");
      let bytes: Uint8Array;
      try {
        bytes = fromBase64(text(args, "data", "write_file"));
      } catch {
        throw argError("data", "write_file", "not Base64");
      }
      writeNode(path, bytes);
      return null;
    },
    "plugin:fs|read_dir": (args) => {
      const path = scoped(args, "read_dir");
      const node = tree.get(path);
      if (!node) throw new ShellError("No such file or directory");
      if (node.kind !== "dir") throw new ShellError("Not a directory");
      return children(path).map((p) => {
        const isDirectory = tree.get(p)!.kind === "dir";
        return { name: basename(p), isDirectory, isFile: tree.get(p)!.kind === "file", isSymlink: false };
      });
    },
    "plugin:fs|exists": (args) => tree.has(scoped(args, "exists")),
    "plugin:fs|mkdir": (args) => {
      const path = scoped(args, "mkdir", "write");
      if (args.recursive === true) mkdirs(path);
      else if (tree.has(path)) throw new ShellError("File exists");
      else if (tree.get(dirname(path))?.kind !== "dir") throw new ShellError("No such file or directory");
      else tree.set(path, { kind: "dir" });
      return null;
    },
    "plugin:fs|remove": (args) => {
      removeNode(scoped(args, "remove", "remove"), args.recursive === true);
      return null;
    },
    "plugin:fs|stat": (args) => {
      const node = tree.get(scoped(args, "stat"));
      if (!node) throw new ShellError("No such file or directory");
      if (node.kind === "pipe") return { isFile: false, isDirectory: false, size: 0, mtime: 0, stamp: "0:pipe" };
      return node.kind === "dir"
        ? { isFile: false, isDirectory: true, size: 0, mtime: 0 }
        : { isFile: true, isDirectory: false, size: node.bytes.length, mtime: node.mtime, stamp: node.stamp };
    },

    "plugin:dialog|open": () => dialog("plugin:dialog|open"),
    "plugin:dialog|save": () => dialog("plugin:dialog|save"),
    "plugin:dialog|confirm": () => dialog("plugin:dialog|confirm"),
    "plugin:dialog|message": (args) => {
      text(args, "message", "message");
      return null;
    },

    "plugin:window|get_all_windows": () => [...windows.keys()],
    "plugin:window|show": (args) => (windowOf(args, "show"), null),
    "plugin:window|set_focus": (args) => (windowOf(args, "set_focus"), null),
    "plugin:window|start_dragging": (args) => (windowOf(args, "start_dragging"), null),
    "plugin:window|close": (args) => (windows.delete(windowOf(args, "close").label), null),
    "plugin:window|destroy": (args) => (windows.delete(windowOf(args, "destroy").label), null),
    "plugin:window|set_theme": (args) => {
      const theme = args.theme ?? null;
      if (theme !== null && theme !== "light" && theme !== "dark") {
        throw argError("theme", "set_theme", 'expected "light", "dark" or null');
      }
      windowOf(args, "set_theme").theme = theme;
      return null;
    },
    "plugin:window|scale_factor": (args) => (windowOf(args, "scale_factor"), 1),
    "plugin:window|inner_size": (args) => (windowOf(args, "inner_size"), { width: 1200, height: 800 }),
    "plugin:window|outer_size": (args) => (windowOf(args, "outer_size"), { width: 1200, height: 828 }),

    "plugin:webview|create_webview_window": (args) => {
      const opts = args.options;
      if (typeof opts !== "object" || opts === null) throw argError("options", "create_webview_window", "expected an object");
      const label = text(opts as Args, "label", "create_webview_window");
      if (windows.has(label)) throw new ShellError(`a window with label "${label}" already exists`);
      const theme = (opts as Args).theme;
      windows.set(label, { label, options: opts as Args, theme: typeof theme === "string" ? theme : null });
      return null;
    },
    "plugin:webview|print": (args) => (windowOf(args, "print"), null),

    "plugin:opener|open_url": (args) => {
      const url = text(args, "url", "open_url");
      if (!/^(https?:\/\/|mailto:|tel:)/i.test(url)) throw new ShellError(`forbidden url: ${url}`);
      return null;
    },
    "plugin:opener|reveal_item_in_dir": (args) => (scoped(args, "reveal_item_in_dir"), null),

    "plugin:deep-link|get_current": () => options.startUrls ?? null,

    "plugin:event|listen": (args) => (listened.add(text(args, "event", "listen")), null),
    "plugin:event|unlisten": (args) => (listened.delete(text(args, "event", "unlisten")), null),

    open_file_with_default_app: (args) => {
      const path = text(args, "path", "open_file_with_default_app");
      const refuse = (why: string) => new ShellError(`refused to open \`${path}\`: ${why}`);
      if (!path.startsWith("/")) throw refuse("not an absolute path");
      const node = tree.get(normalize(path));
      if (!node) throw refuse("No such file or directory");
      if (!isWithin(normalize(path), dirs.appLocalData) || normalize(path) === dirs.appLocalData) {
        throw refuse("not a file in the application's data directory");
      }
      if (node.kind !== "file") throw refuse("not a regular file");
      if (!documentExtensions.includes(extname(path).toLowerCase())) {
        throw refuse(`not a document of the kinds the program writes (.${documentExtensions.join(", .")})`);
      }
      return null;
    },
    set_planner_menu_active: () => null,
    get_shortcuts: () => shortcuts,
    save_shortcuts: (args) => {
      if (typeof args.config !== "object" || args.config === null) throw argError("config", "save_shortcuts", "expected an object");
      shortcuts = args.config;
      return null;
    },
    reset_shortcuts: () => (shortcuts = defaultShortcuts),
    hold_menu_shortcuts: (args) => {
      if (typeof args.held !== "boolean") throw argError("held", "hold_menu_shortcuts", "expected a boolean");
      menuKeysHeld = args.held;
      return null;
    },
    enforce_min_width: () => null,
    set_card_view: () => null,
  };

  async function run(command: string, args: Args): Promise<Json> {
    const plugin = /^plugin:([^|]+)\|(.+)$/.exec(command);
    if (plugin && !(callingWindow === "main" && permitted(plugin[1], plugin[2]))) {
      throw new ShellError(`${plugin[1]}.${plugin[2]} not allowed on window "${callingWindow}"`);
    }
    if (!plugin && callingWindow !== "main") throw new ShellError(`${command} not allowed on window "${callingWindow}"`);
    const failure = failures.find((f) => f.command === command && (!f.when || f.when(args)));
    if (failure) throw new ShellError(failure.errorText);
    const handler = extra.get(command) ?? commands[command];
    if (!handler) throw new ShellError(`command ${command} not found`);
    return handler(args);
  }

  // Messages cross the transport as JSON, in both directions.
  const wire = <T>(value: T): T => (value === undefined ? (null as T) : JSON.parse(JSON.stringify(value)));

  const messageHandler = {
    async postMessage(message: unknown): Promise<unknown> {
      const { cmd, args } = wire(message) as { cmd: string; args?: Args };
      const callArgs = args ?? {};
      calls.push({ command: cmd, args: callArgs });
      let outcome: { ok: true; value: Json } | { ok: false; error: string };
      try {
        outcome = { ok: true, value: wire(await run(cmd, callArgs)) };
      } catch (e) {
        outcome = { ok: false, error: e instanceof Error ? e.message : String(e) };
      }
      const delay = latency(cmd, callArgs);
      if (delay > 0) await new Promise((resolve) => setTimeout(resolve, delay));
      const hold = holds.find((h) => h.command === cmd && (!h.when || h.when(callArgs)));
      if (hold) await hold.released;
      if (!outcome.ok) throw new Error(outcome.error);
      return outcome.value;
    },
  };

  const previous = window.webkit;
  window.webkit = { ...previous, messageHandlers: { ...previous?.messageHandlers, [HANDLER_NAME]: messageHandler } };

  return {
    dirs,
    calls,
    callsTo: (command) => calls.filter((c) => c.command === command).map((c) => c.args),
    fs: {
      read: (path) => {
        const node = tree.get(normalize(path));
        return node?.kind === "file" ? new TextDecoder().decode(node.bytes) : undefined;
      },
      bytes: (path) => {
        const node = tree.get(normalize(path));
        return node?.kind === "file" ? node.bytes.slice() : undefined;
      },
      write: (path, content) => {
        mkdirs(dirname(path));
        if (isNamedPipe(content)) tree.set(normalize(path), { kind: "pipe" });
        else writeNode(path, typeof content === "string" ? new TextEncoder().encode(content) : content);
      },
      mkdir: mkdirs,
      exists: (path) => tree.has(normalize(path)),
      remove: (path) => void tree.delete(normalize(path)),
      stamp: (path) => {
        const node = tree.get(normalize(path));
        return node?.kind === "file" ? node.stamp : undefined;
      },
      list: (path) => children(path).map(basename),
    },
    dialogs: {
      answer: (...answers) => void dialogAnswers.push(...answers),
      pending: () => dialogAnswers.length,
    },
    windows: () => [...windows.values()].map((w) => ({ ...w })),
    emit: (event, payload) => {
      if (!listened.has(event) || !window.__quillarcEmit) return false;
      window.__quillarcEmit(event, wire(payload));
      return true;
    },
    setLatency: (fn) => void (latency = fn),
    failOn: (command, errorText, when) => void failures.push({ command, errorText, when }),
    holdAnswers: (command, when) => {
      let release = () => {};
      const hold = { command, when, released: new Promise<void>((resolve) => (release = resolve)) };
      holds.push(hold);
      return () => {
        holds.splice(holds.indexOf(hold), 1);
        release();
      };
    },
    handle: (command, handler) => void extra.set(command, handler),
    menuKeysHeld: () => menuKeysHeld,
    uninstall: () => {
      window.webkit = previous;
    },
  };
}
