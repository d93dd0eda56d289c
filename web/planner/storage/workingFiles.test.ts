import { installFakeShell, type FakeShell } from "../../test/fakeShell";
import { quotaExceededEvent } from "./storageFull";
import { flushWorkingFiles, readWorkingFile, writeWorkingFile } from "./workingFiles";

let shell: FakeShell;
let notices: number;
const notice = () => void notices++;

beforeEach(() => {
  shell = installFakeShell({ localDataExists: true });
  notices = 0;
  window.addEventListener(quotaExceededEvent, notice);
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  window.removeEventListener(quotaExceededEvent, notice);
  vi.restoreAllMocks();
  shell.uninstall();
});

const file = (name: string) => shell.fs.read(`${shell.dirs.appLocalData}/${name}`);

describe("a working file that cannot be written", () => {
  it.each([
    ["no space left on the disk", "No space left on device (os error 28)", true],
    ["the errno's name", "ENOSPC: no space left on device, write", true],
    ["the user's disk quota used up", "Disk quota exceeded (os error 122)", true],
    ["a refused permission", "Permission denied (os error 13)", false],
    ["a path outside the scope", "forbidden path: /etc/passwd", false],
  ])("raises the storage-full notice only for lack of space: %s", async (_case, errorText, full) => {
    shell.failOn("plugin:fs|write_text_file", errorText);
    writeWorkingFile("pv-slotnotes-v1-full.json", ["<p>typed</p>"]);
    await flushWorkingFiles();
    expect(notices).toBe(full ? 1 : 0);
    expect(file("pv-slotnotes-v1-full.json")).toBeUndefined();
  });

  it("is written once there is room again, even with the value that failed", async () => {
    let full = true;
    shell.failOn("plugin:fs|write_text_file", "No space left on device (os error 28)", () => full);
    const notes = ["<p>typed</p>"];
    writeWorkingFile("pv-slotnotes-v1-b.json", notes);
    await flushWorkingFiles();
    writeWorkingFile("pv-slotnotes-v1-b.json", notes);
    await flushWorkingFiles();
    expect(notices).toBe(2);

    full = false;
    writeWorkingFile("pv-slotnotes-v1-b.json", notes);
    await flushWorkingFiles();
    expect(JSON.parse(file("pv-slotnotes-v1-b.json")!)).toEqual(notes);
    expect(notices).toBe(2);
  });
});

describe("a working file whose value makes its own text", () => {
  it("is written with that text, and read back as the value while the write is on its way", async () => {
    const value = [{ ts: 1 }, { ts: 2 }];
    const text = vi.fn(() => `[${value.map((entry) => JSON.stringify(entry)).join(",")}]`);
    writeWorkingFile("pv-history-v1-a-a.json", value, value, text);
    expect(await readWorkingFile("pv-history-v1-a-a.json")).toBe(value);
    await flushWorkingFiles();
    expect(text).toHaveBeenCalledTimes(1);
    expect(file("pv-history-v1-a-a.json")).toBe(JSON.stringify(value));
  });
});

