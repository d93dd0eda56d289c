import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";
import { newUrlEvent, pathFromUrl } from "./handedOverFiles";

let shell: FakeShell | null = null;
let intake: typeof import("./handedOverFiles");

function start(startUrls: string[] | null): { shell: FakeShell; taken: string[] } {
  shell = installFakeShell({ startUrls });
  intake.startFileIntake();
  return { shell, taken: [] };
}

/** Waits until the start files have been asked for and the new-file event is listened for. */
const settled = () => vi.waitFor(() => expect(shell!.callsTo("plugin:event|listen")).toContainEqual({ event: newUrlEvent }));

describe("files handed over by the desktop", () => {
  // Each test is a run of its own: the intake's modules loaded afresh, as a new window loads them, and its session empty.
  beforeEach(async () => {
    vi.resetModules();
    delete window.__quillarcEmit;
    sessionStorage.clear();
    intake = await import("./handedOverFiles");
  });
  afterEach(() => {
    shell?.uninstall();
    shell = null;
  });

  it.each([
    ["file:///home/a/My%20Story.qlrc", "/home/a/My Story.qlrc"],
    ["file:///home/a/%C3%A9t%C3%A9.qlrc", "/home/a/été.qlrc"],
    ["/home/a/plain.qlrc", "/home/a/plain.qlrc"],
  ])("%s is the path %s", (url, path) => {
    expect(pathFromUrl(url)).toBe(path);
  });

  it("opens only the first of the start files, once, however often the planner is mounted", async () => {
    const { taken } = start(["file:///home/a/One.qlrc", "file:///home/a/Two.qlrc"]);
    await settled();
    await vi.waitFor(() => expect(shell!.callsTo("plugin:deep-link|get_current")).toHaveLength(1));
    const stop = intake.takeHandedOverFiles((path) => taken.push(path));
    await vi.waitFor(() => expect(taken).toEqual(["/home/a/One.qlrc"]));
    stop();
    intake.startFileIntake();
    intake.takeHandedOverFiles((path) => taken.push(path))();
    expect(taken).toEqual(["/home/a/One.qlrc"]);
    expect(shell!.callsTo("plugin:deep-link|get_current")).toHaveLength(1);
  });

  it("does not open the start file again after a reload of the view", async () => {
    const { taken } = start(["file:///home/a/One.qlrc"]);
    await settled();
    const stop = intake.takeHandedOverFiles((path) => taken.push(path));
    await vi.waitFor(() => expect(taken).toEqual(["/home/a/One.qlrc"]));
    stop();

    // A reload runs the page's scripts afresh in the same window: the module's state is gone, the window's session is not.
    vi.resetModules();
    const reloaded = await import("./handedOverFiles");
    reloaded.startFileIntake();
    await vi.waitFor(() => expect(shell!.callsTo("plugin:event|listen").length).toBeGreaterThan(1));
    reloaded.takeHandedOverFiles((path) => taken.push(path))();
    expect(taken).toEqual(["/home/a/One.qlrc"]);
    expect(shell!.callsTo("plugin:deep-link|get_current")).toHaveLength(1);
  });

  it("still opens the start file after a reload that came before the planner took it", async () => {
    const { taken } = start(["file:///home/a/One.qlrc"]);
    await settled();
    await vi.waitFor(() => expect(shell!.callsTo("plugin:deep-link|get_current")).toHaveLength(1));

    vi.resetModules();
    const reloaded = await import("./handedOverFiles");
    reloaded.startFileIntake();
    await vi.waitFor(() => expect(shell!.callsTo("plugin:deep-link|get_current")).toHaveLength(2));
    const stop = reloaded.takeHandedOverFiles((path) => taken.push(path));
    await vi.waitFor(() => expect(taken).toEqual(["/home/a/One.qlrc"]));
    stop();
  });

  it("keeps a file handed over while the planner is not shown until it is, and opens it once", async () => {
    const { shell, taken } = start(null);
    await settled();
    expect(shell.emit(newUrlEvent, ["file:///home/a/Later%20On.qlrc"])).toBe(true);
    const stop = intake.takeHandedOverFiles((path) => taken.push(path));
    expect(shell.emit(newUrlEvent, [])).toBe(true);
    expect(shell.emit(newUrlEvent, ["file:///home/a/Third.qlrc", "file:///home/a/Fourth.qlrc"])).toBe(true);
    stop();
    intake.takeHandedOverFiles((path) => taken.push(path))();
    expect(taken).toEqual(["/home/a/Later On.qlrc", "/home/a/Third.qlrc"]);
  });

  it("logs a URL that does not decode and opens nothing", async () => {
    const errors = vi.spyOn(console, "error").mockImplementation(() => undefined);
    const { shell, taken } = start(null);
    await settled();
    const stop = intake.takeHandedOverFiles((path) => taken.push(path));
    shell.emit(newUrlEvent, ["file:///home/a/100%.qlrc"]);
    stop();
    expect(taken).toEqual([]);
    expect(errors.mock.calls[0]?.[0]).toBe("Deep-link file open error:");
    errors.mockRestore();
  });
});
