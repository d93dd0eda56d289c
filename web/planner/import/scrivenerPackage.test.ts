import { vantryOpenScrivenerFile } from "../../platform/desktopBridge";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";
import { PackageTooLarge, vantryReadScrivPackage } from "./scrivenerPackage";

let shell: FakeShell;
let consoleError: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  shell = installFakeShell();
  consoleError = vi.spyOn(console, "error").mockImplementation(() => {});
});

afterEach(() => {
  shell.uninstall();
  consoleError.mockRestore();
});

const docs = (name: string) => `${shell.dirs.document}/${name}`;

describe("reading a Scrivener package", () => {
  const pkg = (name = "Novel.scriv") => docs(name);
  const binder = '<?xml version="1.0"?><ScrivenerProject><Binder/></ScrivenerProject>';

  function writePackage(files: Record<string, string>, name?: string) {
    for (const [rel, content] of Object.entries(files)) shell.fs.write(`${pkg(name)}/${rel}`, content);
    shell.dialogs.answer(pkg(name));
  }

  it("answers the name, the binder text and each document's RTF by UUID", async () => {
    writePackage({
      "Novel.scrivx": binder,
      "Files/Data/UUID-A/content.rtf": "{\\rtf1 A}",
      "Files/Data/UUID-B/notes.rtf": "{\\rtf1 notes only}",
      "Files/Data/UUID-C/content.rtf": "{\\rtf1 C}",
      "Files/Data/stray.txt": "not a document",
    });
    expect(await vantryReadScrivPackage()).toEqual({
      name: "Novel",
      scrivxXml: binder,
      rtfByUuid: { "UUID-A": "{\\rtf1 A}", "UUID-C": "{\\rtf1 C}" },
    });
  });

  it("throws the message shown to the writer when there is no binder", async () => {
    writePackage({ "Files/Data/UUID-A/content.rtf": "{\\rtf1 A}", "Novel.scrivx.bak": "" });
    await expect(vantryReadScrivPackage()).rejects.toThrow(
      "That doesn't look like a Scrivener project — no .scrivx file found inside.",
    );
  });

  it("gives an empty map but still the binder text without Files/Data", async () => {
    writePackage({ "Novel.scrivx": binder, "Files/readme.txt": "" });
    expect(await vantryReadScrivPackage()).toEqual({ name: "Novel", scrivxXml: binder, rtfByUuid: {} });
  });

  it.each([
    ["NOVEL.SCRIV", "NOVEL"],
    ["My.Book.Scriv", "My.Book"],
    ["Plain", "Plain"],
  ])("names the package %s as %s", async (folder, name) => {
    writePackage({ "BOOK.SCRIVX": binder }, folder);
    expect((await vantryReadScrivPackage())?.name).toBe(name);
  });

  it("uses the first binder file the listing returns", async () => {
    writePackage({ "Second.scrivx": "<first-listed/>", "Novel.scrivx": binder });
    expect((await vantryReadScrivPackage())?.scrivxXml).toBe("<first-listed/>");
  });

  it("skips a document whose content.rtf cannot be read", async () => {
    writePackage({
      "Novel.scrivx": binder,
      "Files/Data/UUID-A/content.rtf": "{\\rtf1 A}",
      "Files/Data/UUID-B/content.rtf": "{\\rtf1 B}",
    });
    shell.failOn("plugin:fs|read_file", "Permission denied", (a) => String(a.path).includes("UUID-A"));
    expect((await vantryReadScrivPackage())?.rtfByUuid).toEqual({ "UUID-B": "{\\rtf1 B}" });
  });

  it("decodes a document with raw 8-bit bytes by its code page, and keeps a __proto__ folder as a document", async () => {
    writePackage({ "Novel.scrivx": binder, "Files/Data/__proto__/content.rtf": "{\\rtf1 P}" });
    shell.fs.write(`${pkg()}/Files/Data/UUID-A/content.rtf`, Uint8Array.from([...Buffer.from("{\\rtf1\\ansi\\ansicpg1251 "), 0xe0, 0x7d]));
    shell.fs.write(`${pkg()}/Files/Data/UUID-B/content.rtf`, Uint8Array.from([...Buffer.from("{\\rtf1 caf"), 0xe9, 0x7d]));
    const rtf = (await vantryReadScrivPackage())!.rtfByUuid;
    expect(Object.hasOwn(rtf, "__proto__") && rtf["__proto__"]).toBe("{\\rtf1 P}");
    expect(rtf["UUID-A"]).toBe("{\\rtf1\\ansi\\ansicpg1251 \u0430}");
    expect(rtf["UUID-B"]).toBe("{\\rtf1 caf\u00e9}");
  });

  describe("above the import limits", () => {
    const limits = { fileBytes: 100, packageBytes: 250 };
    const over = async (): Promise<string> => {
      const refusal = await vantryReadScrivPackage(limits).then(() => null, (e: unknown) => e);
      expect(refusal).toBeInstanceOf(PackageTooLarge);
      return (refusal as PackageTooLarge).over;
    };

    it.each([
      ["a binder above the file limit", { "Novel.scrivx": "x".repeat(101) }, "fileBytes"],
      ["a document above the file limit", { "Novel.scrivx": binder, "Files/Data/A/content.rtf": "x".repeat(101) }, "fileBytes"],
      [
        "documents that together pass the package limit",
        { "Novel.scrivx": binder, "Files/Data/A/content.rtf": "x".repeat(95), "Files/Data/B/content.rtf": "x".repeat(95) },
        "packageBytes",
      ],
    ])("refuses %s before reading any of it", async (_case, files, limit) => {
      writePackage(files);
      expect(await over()).toBe(limit);
      expect(shell.callsTo("plugin:fs|read_file")).toEqual([]);
      expect(shell.callsTo("plugin:fs|read_text_file")).toEqual([]);
    });

    it("reads a package at the limits", async () => {
      writePackage({ "Novel.scrivx": "x".repeat(50), "Files/Data/A/content.rtf": "y".repeat(100), "Files/Data/B/content.rtf": "z".repeat(100) });
      expect(Object.keys((await vantryReadScrivPackage(limits))!.rtfByUuid).sort()).toEqual(["A", "B"]);
    });

    it("answers an outline export above the limit without reading it", async () => {
      shell.fs.write(docs("Huge.opml"), "x".repeat(101));
      shell.dialogs.answer(docs("Huge.opml"));
      expect(await vantryOpenScrivenerFile(100)).toBe("too-large");
      expect(shell.callsTo("plugin:fs|read_text_file")).toEqual([]);
    });
  });

  it.each([
    ["the package listing", "plugin:fs|read_dir", (a: Record<string, unknown>) => a.path === pkg()],
    ["the data folder listing", "plugin:fs|read_dir", (a: Record<string, unknown>) => String(a.path).endsWith("Data")],
    ["the binder", "plugin:fs|read_text_file", (a: Record<string, unknown>) => String(a.path).endsWith(".scrivx")],
  ])("lets a failure of %s reach the caller", async (_step, command, when) => {
    writePackage({ "Novel.scrivx": binder, "Files/Data/UUID-A/content.rtf": "x" });
    shell.failOn(command, "Input/output error", when);
    await expect(vantryReadScrivPackage()).rejects.toThrow("Input/output error");
  });
});

