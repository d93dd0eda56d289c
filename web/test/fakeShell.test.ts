import { invoke, onNativeEvent } from "../platform/native/invoke";
import { installFakeShell, type FakeShell } from "./fakeShell";

// The fake stands in for the desktop program in every interface test, so it
// must refuse and answer as docs/shell-commands.md says the real one does.

let shell: FakeShell;
afterEach(() => shell.uninstall());

const rejection = (command: string, args: Record<string, unknown> = {}) =>
  invoke(command, args).then(
    () => "resolved",
    (e: Error) => e.message,
  );

describe("fake shell", () => {
  it("refuses paths outside the scope, after normalising them", async () => {
    shell = installFakeShell();
    const escape = `${shell.dirs.home}/../intruder/x.json`;
    expect(await rejection("plugin:fs|write_text_file", { path: escape, contents: "x" })).toBe(
      `forbidden path: ${escape}`,
    );
    expect(await rejection("plugin:fs|read_text_file", { path: "/etc/passwd" })).toBe("forbidden path: /etc/passwd");
    expect(await rejection("plugin:fs|exists", { path: "relative.json" })).toBe("forbidden path: relative.json");
    expect(shell.fs.exists("/home/intruder/x.json")).toBe(false);
  });

  it("lets a path picked in a dialog be used for the rest of the run", async () => {
    shell = installFakeShell();
    const picked = "/Volumes/Backup/Novel.scriv";
    shell.fs.write(`${picked}/Novel.scrivx`, "<x/>");
    expect(await rejection("plugin:fs|read_dir", { path: picked })).toBe(`forbidden path: ${picked}`);

    shell.dialogs.answer(picked);
    expect(await invoke("plugin:dialog|open", {})).toBe(picked);
    expect(await invoke("plugin:fs|read_dir", { path: picked })).toEqual([
      { name: "Novel.scrivx", isDirectory: false, isFile: true, isSymlink: false },
    ]);
  });

  it("keeps hidden names, the program's configuration and the user-dirs settings from the page", async () => {
    shell = installFakeShell();
    const { home, appConfig, document } = shell.dirs;
    shell.fs.write(`${appConfig}/shortcuts.json`, "{}");
    shell.fs.write(`${home}/.config/user-dirs.dirs`, "");
    const forbidden: [string, Record<string, unknown>][] = [
      ["plugin:fs|read_text_file", { path: `${home}/.ssh/id_ed25519` }],
      ["plugin:fs|read_text_file", { path: `${home}/.bashrc` }],
      ["plugin:fs|read_text_file", { path: `${home}/.config/user-dirs.dirs` }],
      ["plugin:fs|read_dir", { path: `${document}/Novel/.git` }],
      ["plugin:fs|exists", { path: `${document}/Novel/.git/config` }],
      ["plugin:opener|reveal_item_in_dir", { path: `${home}/.ssh` }],
      ["plugin:fs|write_text_file", { path: `${appConfig}/shortcuts.json`, contents: "x" }],
      ["plugin:fs|mkdir", { path: `${appConfig}/more`, recursive: true }],
      ["plugin:fs|remove", { path: `${appConfig}/shortcuts.json` }],
      ["plugin:fs|remove", { path: home, recursive: true }],
    ];
    for (const [command, args] of forbidden) {
      expect(await rejection(command, args), `${command} ${String(args.path)}`).toBe(`forbidden path: ${String(args.path)}`);
    }
    expect(await invoke("plugin:fs|read_text_file", { path: `${appConfig}/shortcuts.json` })).toBe("{}");
    expect(shell.fs.read(`${appConfig}/shortcuts.json`)).toBe("{}");
    expect(shell.fs.exists(home)).toBe(true);
  });

  it("refuses the dashboard window plugin and app commands, and checks the main window's plugin commands", async () => {
    shell = installFakeShell({ window: "dashboard" });
    expect(await rejection("plugin:window|set_theme", { label: "dashboard", theme: "dark" })).toBe(
      'window.set_theme not allowed on window "dashboard"',
    );
    expect(await rejection("enforce_min_width", { width: 900 })).toBe('enforce_min_width not allowed on window "dashboard"');
    shell.uninstall();

    shell = installFakeShell();
    expect(await rejection("plugin:window|set_size", { label: "main" })).toBe(
      'window.set_size not allowed on window "main"',
    );
    expect(await rejection("get_everything")).toBe("command get_everything not found");
    expect(await rejection("plugin:fs|write_text_file", { path: `${shell.dirs.document}/a.txt` })).toBe(
      "invalid args `contents` for command `write_text_file`: expected a text",
    );
  });

  it("opens with the default application only documents of the local data directory", async () => {
    shell = installFakeShell({ localDataExists: true });
    const page = `${shell.dirs.appLocalData}/print-export.html`;
    const elsewhere = `${shell.dirs.document}/page.html`;
    const launcher = `${shell.dirs.appLocalData}/run.desktop`;
    shell.fs.write(page, "<html/>");
    shell.fs.write(`${shell.dirs.appLocalData}/Outline.OPML`, "<opml/>");
    shell.fs.write(elsewhere, "<html/>");
    shell.fs.write(launcher, "[Desktop Entry]");
    expect(await rejection("open_file_with_default_app", { path: page })).toBe("resolved");
    expect(await rejection("open_file_with_default_app", { path: `${shell.dirs.appLocalData}/Outline.OPML` })).toBe("resolved");
    expect(await rejection("open_file_with_default_app", { path: launcher })).toBe(
      `refused to open \`${launcher}\`: not a document of the kinds the program writes (.docx, .epub, .pdf, .html, .md, .txt, .opml, .svg, .png, .csv)`,
    );
    expect(await rejection("open_file_with_default_app", { path: elsewhere })).toBe(
      `refused to open \`${elsewhere}\`: not a file in the application's data directory`,
    );
  });

  it("answers dialogs from the queue and fails loudly when none is queued", async () => {
    shell = installFakeShell();
    shell.dialogs.answer(true, null);
    expect(await invoke("plugin:dialog|confirm", { message: "Discard?" })).toBe(true);
    expect(await invoke("plugin:dialog|save", {})).toBeNull();
    expect(await invoke("plugin:dialog|message", { message: "Saved." })).toBeNull();
    expect(await rejection("plugin:dialog|open", {})).toBe("fake shell: no dialog answer queued for plugin:dialog|open");
  });

  it("keeps one window per label", async () => {
    shell = installFakeShell();
    const options = { label: "dashboard", url: "planner/dashboard" };
    await invoke("plugin:webview|create_webview_window", { options });
    expect(await rejection("plugin:webview|create_webview_window", { options })).toBe(
      'a window with label "dashboard" already exists',
    );
    await invoke("plugin:window|destroy", { label: "dashboard" });
    expect(await invoke("plugin:window|get_all_windows")).toEqual(["main"]);
    expect(await rejection("plugin:window|show", { label: "dashboard" })).toBe('window "dashboard" not found');
  });

  it("delivers events only to a page that listens", async () => {
    shell = installFakeShell({ startUrls: ["file:///home/writer/Documents/Novel.qlrc"] });
    const received: unknown[] = [];
    const stop = onNativeEvent("deep-link://new-url", (p) => received.push(p));

    expect(shell.emit("deep-link://new-url", ["file:///a.qlrc"])).toBe(false);
    await invoke("plugin:event|listen", { event: "deep-link://new-url" });
    expect(shell.emit("deep-link://new-url", ["file:///b.qlrc"])).toBe(true);
    expect(received).toEqual([["file:///b.qlrc"]]);
    expect(await invoke("plugin:deep-link|get_current")).toEqual(["file:///home/writer/Documents/Novel.qlrc"]);
    stop();
  });

  it.each([
    ["plugin:path|join", { paths: ["/a/b", "Files", "Data"] }, "/a/b/Files/Data"],
    ["plugin:path|join", { paths: ["/a/b", "/etc/x"] }, "/etc/x"],
    ["plugin:path|normalize", { path: "/a/./b/../c/" }, "/a/c"],
    ["plugin:path|normalize", { path: "../a/../../b" }, "../../b"],
    ["plugin:path|dirname", { path: "/a/Novel.scriv/" }, "/a"],
    ["plugin:path|dirname", { path: "Novel.qlrc" }, "."],
    ["plugin:path|basename", { path: "/a/Novel.scriv/" }, "Novel.scriv"],
    ["plugin:path|extname", { path: "/a/.hidden" }, ""],
    ["plugin:path|extname", { path: "/a/story.tar.gz" }, "gz"],
    ["plugin:path|is_absolute", { path: "a/b" }, false],
  ])("answers %s %j with %j, as the path plugin does", async (command, args, answer) => {
    shell = installFakeShell();
    expect(await invoke(command, args)).toBe(answer);
  });

  it("lands writes to one path in the order issued, however late the answers come", async () => {
    shell = installFakeShell({ localDataExists: true });
    let delay = 10;
    shell.setLatency(() => (delay -= 3));
    const path = `${shell.dirs.appLocalData}/a.json`;
    const writes = ["1", "2", "3"].map((contents) => invoke("plugin:fs|write_text_file", { path, contents }));
    await Promise.all(writes);
    expect(shell.fs.read(path)).toBe("3");
  });
});
