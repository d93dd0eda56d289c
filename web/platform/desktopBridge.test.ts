import fc from "fast-check";
import { installFakeShell, type FakeShell } from "../test/fakeShell";
import { vantryReadScrivPackage } from "../planner/import/scrivenerPackage";
import {
  printPageNotOpened,
  printPageNotWritten,
  projectPartBytes,
  vantryExportHtmlAndPrint,
  vantryOpenDashboard,
  vantryOpenFile,
  vantryOpenScrivenerFile,
  vantryPathExists,
  vantryReadFileAtPath,
  vantryReadJson,
  vantryReadJsonText,
  vantryRemoveFile,
  vantrySaveBinaryFile,
  vantrySaveFile,
  vantrySaveTextFile,
  vantryWriteJson,
  vantryWriteJsonText,
  vantryWriteToPath,
} from "./desktopBridge";

let shell: FakeShell;
let consoleError: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  shell = installFakeShell();
  consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
});

afterEach(() => {
  shell.uninstall();
  consoleError.mockRestore();
  vi.useRealTimers();
});

const working = (name: string) => `${shell.dirs.appLocalData}/${name}`;
const docs = (name: string) => `${shell.dirs.document}/${name}`;
const loggedLines = () => consoleError.mock.calls.map((c: unknown[]) => String(c[0]));
const fsCalls = () => shell.calls.filter((c) => c.command.startsWith("plugin:fs|"));

describe("working files", () => {
  it("creates the local data directory and the file in one call on a first run", async () => {
    expect(shell.fs.exists(shell.dirs.appLocalData)).toBe(false);

    await vantryWriteJson("pv-planners-v1.json", { activeId: "b1", planners: [{ id: "b1" }] });

    expect(shell.fs.read(working("pv-planners-v1.json"))).toBe('{"activeId":"b1","planners":[{"id":"b1"}]}');
    expect(await vantryReadJson("pv-planners-v1.json")).toEqual({ activeId: "b1", planners: [{ id: "b1" }] });
    expect(consoleError).not.toHaveBeenCalled();
  });

  it.each([
    ["a missing file", undefined],
    ["invalid JSON", '{"planners": ['],
    ["an empty file", ""],
  ])("reads %s as null without a log", async (_case, content) => {
    if (content !== undefined) shell.fs.write(working("pv-recent-files-v1.json"), content);
    expect(await vantryReadJson("pv-recent-files-v1.json")).toBeNull();
    expect(consoleError).not.toHaveBeenCalled();
  });

  it("logs a write that fails even after the directory was made", async () => {
    shell.failOn("plugin:fs|write_text_file", "No space left on device");

    await vantryWriteJson("pv-planners-v1.json", []);

    expect(shell.callsTo("plugin:fs|mkdir")).toEqual([{ path: shell.dirs.appLocalData, recursive: true }]);
    expect(shell.callsTo("plugin:fs|write_text_file")).toHaveLength(2);
    expect(loggedLines()).toEqual(["Vantry write json error:"]);
    expect(String(consoleError.mock.calls[0][1])).toContain("No space left on device");
  });

  it("logs a value that has no JSON form instead of writing it", async () => {
    await vantryWriteJson("pv-x.json", undefined);
    expect(fsCalls()).toEqual([]);
    expect(loggedLines()).toEqual(["Vantry write json error:"]);
  });

  it("removes a file, and a file that is already gone quietly", async () => {
    shell.fs.write(working("pv-snapshot-s1.json"), "{}");
    await vantryRemoveFile("pv-snapshot-s1.json");
    await vantryRemoveFile("pv-snapshot-s1.json");
    expect(shell.fs.exists(working("pv-snapshot-s1.json"))).toBe(false);
    expect(consoleError).not.toHaveBeenCalled();
  });

  describe("refuses a name that could leave the local data directory", () => {
    const hostile = [
      "../shortcuts.json",
      "../../.ssh/authorized_keys",
      "sub/pv-x.json",
      "/etc/passwd",
      "pv-snapshot-..\\..\\x.json",
      "pv-..-x.json",
      "..",
      ".",
      "",
      "pv-x.json\u0000.txt",
      "pv x.json",
      "pv-ü.json",
    ];

    it.each(hostile)("%j", async (name) => {
      await vantryWriteJson(name, { evil: true });
      await vantryRemoveFile(name);
      expect(await vantryReadJson(name)).toBeNull();

      expect(shell.calls).toEqual([]);
      expect(loggedLines()).toEqual(["Vantry write json error:", "Vantry remove file error:"]);
    });

    it("while the names the planner makes pass", async () => {
      const names = [
        "pv-planners-v1.json",
        "pv-history-v1-1718000000000-k3j9x-1718000000001-a1b2c.json",
        "pv-snapshot-9b2f0c1e-3d4a-4f5b-8c6d-7e8f9a0b1c2d.json",
        "pv-slotnotes-v1-demo-hamlet.json",
        "pv-custom-template-tpl_1.json",
      ];
      for (const name of names) await vantryWriteJson(name, 1);
      expect(shell.fs.list(shell.dirs.appLocalData).sort()).toEqual([...names].sort());
    });
  });

  it("ends overlapping writes and removals of one file with the last one issued", async () => {
    vi.useFakeTimers();
    const op = fc.oneof(fc.integer({ min: 0, max: 99 }), fc.constant("remove" as const));
    await fc.assert(
      fc.asyncProperty(
        fc.array(op, { minLength: 2, maxLength: 6 }),
        fc.infiniteStream(fc.integer({ min: 0, max: 8 })),
        fc.boolean(),
        async (ops, delays, firstRun) => {
          shell.uninstall();
          shell = installFakeShell({ localDataExists: !firstRun });
          shell.setLatency(() => delays.next().value);

          const done = ops.map((v) =>
            v === "remove" ? vantryRemoveFile("pv-track-order-v1-b1.json") : vantryWriteJson("pv-track-order-v1-b1.json", v),
          );
          await vi.runAllTimersAsync();
          await Promise.all(done);

          const last = ops[ops.length - 1];
          const stored = shell.fs.read(working("pv-track-order-v1-b1.json"));
          expect(stored).toBe(last === "remove" ? undefined : JSON.stringify(last));
        },
      ),
      { numRuns: 60 },
    );
    expect(consoleError).not.toHaveBeenCalled();
  });

  it("asks for the data folder once, and reads or writes a working file in one command", async () => {
    vi.resetModules();
    const bridge = await import("./desktopBridge");
    shell.fs.mkdir(shell.dirs.appLocalData);
    await bridge.vantryWriteJson("pv-slotnotes-v1-b1.json", ["one"]);
    await bridge.vantryWriteJsonText("pv-slotnotes-v1-b2.json", '["two"]');
    expect(await bridge.vantryReadJson("pv-slotnotes-v1-b1.json")).toEqual(["one"]);
    expect(await bridge.vantryReadJsonText("pv-slotnotes-v1-b2.json")).toBe('["two"]');
    expect(shell.calls.map((c) => c.command)).toEqual([
      "plugin:path|resolve_directory",
      "plugin:fs|write_text_file",
      "plugin:fs|write_text_file",
      "plugin:fs|read_text_file",
      "plugin:fs|read_text_file",
    ]);
  });

  it("marks a journal append for the shell's journal lane, and no other write", async () => {
    shell.fs.mkdir(shell.dirs.appLocalData);
    await vantryWriteJsonText("pv-planners-journal-v1-e1-3.json", "[]", undefined, { journal: true });
    await vantryWriteJsonText("pv-slotnotes-v1-b1.json", "[]");
    const writes = fsCalls().filter((c) => c.command === "plugin:fs|write_text_file");
    expect(writes.map((c) => c.args.journal)).toEqual([true, undefined]);
    expect(shell.fs.read(working("pv-planners-journal-v1-e1-3.json"))).toBe("[]");
  });

  it("asks for the data folder again after it could not be told", async () => {
    vi.resetModules();
    const bridge = await import("./desktopBridge");
    let refuse = true;
    shell.failOn("plugin:path|resolve_directory", "not ready", () => refuse);
    expect(await bridge.vantryReadJsonText("pv-recent-files-v1.json")).toBeNull();
    refuse = false;
    shell.fs.write(working("pv-recent-files-v1.json"), "[]");
    expect(await bridge.vantryReadJsonText("pv-recent-files-v1.json")).toBe("[]");
  });

  it.each([
    ["kept as given, spacing and all", '{ "a": [1, 2] }', true],
    ["refused for a name that could leave the directory", "[]", false],
  ])("writes a working file's text %s", async (_case, text, safe) => {
    const name = safe ? "pv-stacknotes-v1-b1.json" : "../pv-stacknotes-v1-b1.json";
    const failures: unknown[] = [];
    expect(await vantryWriteJsonText(name, text, (e) => failures.push(e))).toBe(safe);
    expect(await vantryReadJsonText(name)).toBe(safe ? text : null);
    expect(failures).toHaveLength(safe ? 0 : 1);
    expect(loggedLines()).toEqual(safe ? [] : ["Vantry write json error:"]);
  });

  it("answers a read issued after a write with the written value", async () => {
    shell.fs.write(working("pv-char-photos-v1-k.json"), '{"Ann":"old"}');
    // The write's first step answers late, so an unordered read would overtake it.
    let resolves = 0;
    shell.setLatency((command) => (command === "plugin:path|resolve_directory" && resolves++ === 0 ? 5 : 0));
    vi.useFakeTimers();

    const write = vantryWriteJson("pv-char-photos-v1-k.json", { Ann: "new" });
    const read = vantryReadJson("pv-char-photos-v1-k.json");
    await vi.runAllTimersAsync();

    expect(await read).toEqual({ Ann: "new" });
    await write;
  });
});

describe("dialogs", () => {
  it("a cancelled dialog reads and writes nothing", async () => {
    shell.dialogs.answer(null, null, null, null, null, null);

    expect(await vantrySaveFile("{}", "Novel.qlrc")).toBeNull();
    expect(await vantryOpenFile()).toBeNull();
    expect(await vantryOpenScrivenerFile()).toBeNull();
    expect(await vantryReadScrivPackage()).toBeNull();
    expect(await vantrySaveTextFile("text", "story.txt", "File", ["txt"])).toBe("cancelled");
    expect(await vantrySaveBinaryFile(new Uint8Array([1]), "bible.zip", "ZIP Archive", ["zip"])).toBe("cancelled");

    expect(fsCalls()).toEqual([]);
    expect(shell.dialogs.pending()).toBe(0);
    expect(consoleError).not.toHaveBeenCalled();
  });

  it("shows each dialog with its fixed filter", async () => {
    shell.dialogs.answer(null, null, null, null, null);
    await vantrySaveFile("{}", "Novel.qlrc");
    await vantryOpenFile();
    await vantryOpenScrivenerFile();
    await vantryReadScrivPackage();
    await vantrySaveTextFile("x", "Arc_arc.svg", "SVG Image", ["svg"]);

    const dialogs = shell.calls.filter((c) => c.command.startsWith("plugin:dialog|"));
    expect(dialogs).toEqual([
      {
        command: "plugin:dialog|save",
        args: { defaultPath: "Novel.qlrc", filters: [{ name: "Scene Planner Project", extensions: ["qlrc"] }] },
      },
      {
        command: "plugin:dialog|open",
        args: { multiple: false, directory: false, filters: [{ name: "Scene Planner Project", extensions: ["qlrc"] }] },
      },
      {
        command: "plugin:dialog|open",
        args: {
          multiple: false,
          directory: false,
          filters: [{ name: "Scrivener Export", extensions: ["opml", "xml", "md", "markdown"] }],
        },
      },
      {
        command: "plugin:dialog|open",
        args: { multiple: false, directory: false, filters: [{ name: "Scrivener Project", extensions: ["scriv"] }] },
      },
      {
        command: "plugin:dialog|save",
        args: { defaultPath: "Arc_arc.svg", filters: [{ name: "SVG Image", extensions: ["svg"] }] },
      },
    ]);
  });

  it("saves a project where the user chose and answers its name and path", async () => {
    shell.dialogs.answer(docs("Novel.qlrc"));
    expect(await vantrySaveFile('{"version":3}', "Untitled.qlrc")).toEqual({
      name: "Novel.qlrc",
      path: docs("Novel.qlrc"),
      stamp: shell.fs.stamp(docs("Novel.qlrc")),
    });
    expect(shell.fs.read(docs("Novel.qlrc"))).toBe('{"version":3}');
  });

  it("opens a project and an outline export, a path without a folder being its own name", async () => {
    shell.fs.write(docs("Novel.qlrc"), "{}");
    shell.fs.write(docs("Draft.opml"), "<opml/>");
    shell.dialogs.answer(docs("Novel.qlrc"), docs("Draft.opml"));

    expect(await vantryOpenFile()).toEqual({ name: "Novel.qlrc", path: docs("Novel.qlrc"), content: "{}" });
    expect(await vantryOpenScrivenerFile()).toEqual({ name: "Draft.opml", content: "<opml/>" });

    shell.handle("plugin:dialog|open", () => "Loose.qlrc");
    shell.handle("plugin:fs|read_text_file", () => "{}");
    expect(await vantryOpenFile()).toEqual({ name: "Loose.qlrc", path: "Loose.qlrc", content: "{}" });
  });

  it("takes an answer with several paths as no choice", async () => {
    shell.dialogs.answer([docs("a.qlrc"), docs("b.qlrc")]);
    expect(await vantryOpenFile()).toBeNull();
    expect(fsCalls()).toEqual([]);
  });

  it.each([
    [vantryOpenFile, "Vantry open error:"],
    [vantryOpenScrivenerFile, "Vantry open scrivener error:"],
  ])("logs an unreadable chosen file and answers null (%#)", async (open, line) => {
    shell.dialogs.answer(docs("gone.qlrc"));
    expect(await open()).toBeNull();
    expect(loggedLines()).toEqual([line]);
  });

  it("answers the shell's refusal of a picked name that is not UTF-8, writing nothing", async () => {
    const refusal = "the chosen name is not UTF-8 text: Caf\uFFFD.qlrc";
    shell.failOn("plugin:dialog|save", refusal);
    expect(await vantrySaveFile("{}", "Novel.qlrc")).toEqual({ refused: refusal });
    expect(fsCalls()).toEqual([]);
  });

  it("answers null and logs when the project cannot be written", async () => {
    shell.dialogs.answer(docs("Novel.qlrc"));
    shell.failOn("plugin:fs|write_text_file", "Permission denied");
    expect(await vantrySaveFile("{}", "Novel.qlrc")).toBeNull();
    expect(loggedLines()).toEqual(["Vantry save error:"]);
  });
});

describe("saving exports", () => {
  it("writes text and answers written", async () => {
    shell.dialogs.answer(docs("Arc_arc.txt"));
    expect(await vantrySaveTextFile("Scene 1 — “Dawn”\n", "Arc_arc.txt", "File", ["txt"])).toBe("written");
    expect(shell.fs.read(docs("Arc_arc.txt"))).toBe("Scene 1 — “Dawn”\n");
  });

  it("writes bytes unchanged, large archives included", async () => {
    const bytes = new Uint8Array(100_003).map((_, i) => (i * 7919) % 256);
    shell.dialogs.answer(docs("story-bible.zip"));
    expect(await vantrySaveBinaryFile(bytes, "story-bible.zip", "ZIP Archive", ["zip"])).toBe("written");
    expect(Array.from(shell.fs.bytes(docs("story-bible.zip"))!)).toEqual(Array.from(bytes));
  });

  it.each([
    ["text", () => vantrySaveTextFile("x", "a.txt", "File", ["txt"]), "Vantry save text file error:"],
    ["binary", () => vantrySaveBinaryFile(new Uint8Array([1, 2]), "a.epub", "EPUB", ["epub"]), "Vantry save binary file error:"],
  ])("answers failed for a %s file that cannot be written, and logs it", async (_kind, save, line) => {
    shell.dialogs.answer(`${shell.dirs.document}/missing-folder/a.bin`);
    expect(await save()).toBe("failed");
    expect(loggedLines()).toEqual([line]);
  });

  it("answers failed when the dialog itself fails", async () => {
    shell.failOn("plugin:dialog|save", "dialog could not be shown");
    expect(await vantrySaveTextFile("x", "a.txt", "File", ["txt"])).toBe("failed");
    expect(loggedLines()).toEqual(["Vantry save text file error:"]);
  });
});

describe("files at known paths", () => {
  it("reads, writes and tells whether a path exists", async () => {
    expect(await vantryWriteToPath("{}", docs("Novel.qlrc"), null)).toEqual({ stamp: shell.fs.stamp(docs("Novel.qlrc")) });
    expect(await vantryReadFileAtPath(docs("Novel.qlrc"))).toEqual({ name: "Novel.qlrc", content: "{}", stamp: shell.fs.stamp(docs("Novel.qlrc")) });
    expect(await vantryPathExists(docs("Novel.qlrc"))).toBe(true);
    expect(await vantryPathExists(docs("Other.qlrc"))).toBe(false);
    expect(consoleError).not.toHaveBeenCalled();
  });

  it("answers the nothing values when the shell refuses or fails", async () => {
    const outside = "/Volumes/Backup/Novel.qlrc";
    expect(await vantryWriteToPath("{}", outside, null)).toBe(false);
    expect(await vantryReadFileAtPath(outside)).toBeNull();
    expect(await vantryPathExists(outside)).toBe(false);
    expect(loggedLines()).toEqual(["Vantry write to path error:", "Vantry read file at path error:"]);
    expect(String(consoleError.mock.calls[0][1])).toContain(`forbidden path: ${outside}`);
  });
});

/** The stamp a read gave, for the save that follows it. */
const stampOf = (read: Awaited<ReturnType<typeof vantryReadFileAtPath>>) => (read && typeof read === "object" ? read.stamp : null);

describe("a project file larger than a part", () => {
  const path = () => docs("Long.qlrc");
  // "é" (two bytes) stands across the end of the first part; the text runs into a third.
  const text = (letter: string) => `{"notes":"${letter.repeat(projectPartBytes - 11)}é${letter.repeat(projectPartBytes + 5)}"}`;
  const offsets = () => shell.callsTo("plugin:fs|read_file").map((c) => c.offset);

  it("is read a part at a time and whole, a character across two parts intact", async () => {
    shell.fs.write(path(), text("a"));
    expect(await vantryReadFileAtPath(path())).toMatchObject({ name: "Long.qlrc", content: text("a") });
    expect(offsets()).toEqual([0, projectPartBytes, 2 * projectPartBytes]);
    expect(shell.callsTo("plugin:fs|read_text_file")).toEqual([]);
  });

  it("is read again when it changes between its parts, and a save checks it against the second reading", async () => {
    shell.fs.write(path(), text("a"));
    let changed = false;
    shell.failOn("plugin:fs|read_file", "never", (args) => {
      if (!changed && args.offset === projectPartBytes) {
        changed = true;
        shell.fs.write(path(), text("b"));
      }
      return false;
    });
    const read = await vantryReadFileAtPath(path());
    expect(read).toMatchObject({ name: "Long.qlrc", content: text("b") });
    expect(offsets()).toEqual([0, projectPartBytes, 2 * projectPartBytes, 0, projectPartBytes, 2 * projectPartBytes]);
    expect(await vantryWriteToPath("{}", path(), stampOf(read))).toEqual({ stamp: shell.fs.stamp(path()) });
  });

  it("keeps a byte order mark at its start, as a whole read does", async () => {
    shell.fs.write(path(), `\ufeff${text("a")}`);
    expect(await vantryReadFileAtPath(path())).toMatchObject({ content: `\ufeff${text("a")}` });
  });

  it("is refused when it is not UTF-8", async () => {
    const bytes = new TextEncoder().encode(text("a"));
    bytes[projectPartBytes + 3] = 0xff;
    shell.fs.write(path(), bytes);
    expect(await vantryReadFileAtPath(path())).toBeNull();
  });
});

describe("saving over a project file only as it was read or written here", () => {
  it.each([
    ["the file is as it was read", (read: string | null) => read, "unchanged", "mine"],
    ["another program wrote the file since", (read: string | null) => read, "theirs", "theirs"],
    ["the writer chose to overwrite it", () => null, "theirs", "mine"],
    ["the file is gone", (read: string | null) => read, "gone", "mine"],
  ] as const)("%s", async (_, expected, meanwhile, left) => {
    const path = docs("Shared.qlrc");
    shell.fs.write(path, "original");
    const read = await vantryReadFileAtPath(path);
    if (meanwhile === "theirs") shell.fs.write(path, "theirs");
    if (meanwhile === "gone") shell.fs.remove(path);
    const written = await vantryWriteToPath("mine", path, expected(stampOf(read)));
    expect(shell.fs.read(path)).toBe(left);
    expect(written).toEqual(left === "mine" ? { stamp: shell.fs.stamp(path) } : "changed");
    expect(consoleError).not.toHaveBeenCalled();
  });

  it("takes the stamp before the text, so that a save landing between the two is asked about", async () => {
    const path = docs("Shared.qlrc");
    shell.fs.write(path, "original");
    const stampBefore = shell.fs.stamp(path);
    shell.handle("plugin:fs|read_text_file", () => {
      shell.fs.write(path, "theirs");
      return "original";
    });
    const read = await vantryReadFileAtPath(path);
    expect(read).toMatchObject({ content: "original", stamp: stampBefore });
    expect(await vantryWriteToPath("mine", path, stampOf(read))).toBe("changed");
  });
});

describe("printing", () => {
  it("writes the print page, creating the directory on a first run, and opens only that page", async () => {
    await vantryExportHtmlAndPrint("<html>report</html>", "report");
    await vantryExportHtmlAndPrint("<html>bible</html>", "story-bible");

    const page = working("print-export.html");
    expect(shell.fs.read(page)).toBe("<html>bible</html>");
    expect(shell.callsTo("open_file_with_default_app")).toEqual([{ path: page }, { path: page }]);
    expect(consoleError).not.toHaveBeenCalled();
  });

  it("opens nothing for an export overtaken before its page was written", async () => {
    shell.fs.mkdir(shell.dirs.appLocalData);
    shell.setLatency((command) => (command === "plugin:path|resolve_directory" ? 3 : 0));
    vi.useFakeTimers();
    const exports = ["<html>1</html>", "<html>2</html>", "<html>3</html>"].map((html) =>
      vantryExportHtmlAndPrint(html, "export"),
    );
    await vi.runAllTimersAsync();
    await Promise.all(exports);

    // The first was being written when the others arrived; the third replaced the second.
    expect(shell.fs.read(working("print-export.html"))).toBe("<html>3</html>");
    expect(shell.callsTo("open_file_with_default_app")).toHaveLength(2);
    expect(shell.callsTo("plugin:fs|write_text_file").map((a) => a.contents)).toEqual([
      "<html>1</html>",
      "<html>3</html>",
    ]);
  });

  it.each([
    ["the page cannot be written", "plugin:fs|write_text_file", "Read-only file system", () => printPageNotWritten],
    ["the opener cannot be started", "open_file_with_default_app", "No such file or directory", () => printPageNotOpened(working("print-export.html"))],
    ["no application can open the page", "open_file_with_default_app", "no application could open the file (the opener ended with status 4)", () => printPageNotOpened(working("print-export.html"))],
  ])("tells the writer when %s, and logs it", async (_case, command, error, message) => {
    const alert = vi.spyOn(window, "alert").mockImplementation(() => {});
    shell.failOn(command, error);
    await vantryExportHtmlAndPrint("<html/>", "export");
    await vi.waitFor(() => expect(alert).toHaveBeenCalled());
    expect(alert.mock.calls).toEqual([[message()]]);
    expect(loggedLines()).toEqual(["Vantry export HTML error:"]);
    alert.mockRestore();
  });
});

describe("the dashboard window", () => {
  const dashboard = {
    label: "dashboard",
    url: "planner/dashboard",
    title: "Quillarc — Dashboard",
    width: 1600,
    height: 900,
    minWidth: 900,
    minHeight: 600,
    resizable: true,
    transparent: true,
    theme: "dark",
  };

  it.each([
    ["one after the other", async () => {
      await vantryOpenDashboard();
      await vantryOpenDashboard();
    }],
    ["in quick succession", () => Promise.all([vantryOpenDashboard(), vantryOpenDashboard()])],
  ])("opening it twice %s makes one window and brings it forward", async (_case, openTwice) => {
    await openTwice();

    expect(shell.windows().map((w) => w.label)).toEqual(["main", "dashboard"]);
    expect(shell.callsTo("plugin:webview|create_webview_window")).toEqual([{ options: dashboard }]);
    expect(shell.callsTo("plugin:window|show")).toEqual([{ label: "dashboard" }]);
    expect(shell.callsTo("plugin:window|set_focus")).toEqual([{ label: "dashboard" }]);
    expect(consoleError).not.toHaveBeenCalled();
  });

  it("logs a window that could not be created", async () => {
    shell.failOn("plugin:webview|create_webview_window", "web view could not be created");
    await vantryOpenDashboard();
    expect(loggedLines()).toEqual(["Dashboard window error:"]);
  });

  it("logs other failures, and a later request still works", async () => {
    shell.uninstall();
    shell = installFakeShell({ window: "dashboard" });
    await vantryOpenDashboard();
    expect(loggedLines()).toEqual(["Vantry open dashboard error:"]);
    expect(String(consoleError.mock.calls[0][1])).toContain('window.get_all_windows not allowed on window "dashboard"');

    shell.uninstall();
    shell = installFakeShell();
    await vantryOpenDashboard();
    expect(shell.windows().map((w) => w.label)).toContain("dashboard");
  });
});
