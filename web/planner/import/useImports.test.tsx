import { act, renderHook } from "@testing-library/react";
import { namedPipe } from "../../test/fakeShell";
import { board, documents, setUpHarness, type Harness } from "../projects/testing/projectHarness";
import { importLimits, outlineTooLargeMessage } from "./importBounds";
import { linesLeftOutNotice, outlineAlerts } from "./outlineFormats";
import { binderErrors } from "./scrivenerBinder";
import { unreadablePackageMessage } from "./useImports";

let h: Harness;
afterEach(() => h.stop());

async function openOld() {
  h = await setUpHarness();
  const path = `${documents}/Old.qlrc`;
  h.shell.fs.write(path, JSON.stringify({ version: 1, planners: [board("old", { name: "Old", titles: ["Harbour", null, null] })], activeId: "old" }));
  await h.commands.openProjectAtPath(path);
  h.settle();
  const { useImports } = await import("./useImports");
  const controls = { ...h.commands, session: h.session };
  return renderHook(() => useImports(controls));
}

const planners = () => h.session.store.get().planners.map((b) => [b.name, (b.titles ?? []).filter(Boolean)]);

const binder = (items: string) => `<ScrivenerProject><Binder>${items}</Binder></ScrivenerProject>`;
const bigChapter = (scenes: number) =>
  `<BinderItem UUID="D" Type="DraftFolder"><Title>Draft</Title><Children><BinderItem UUID="C" Type="Folder"><Title>Ch</Title><Children>${Array.from(
    { length: scenes },
    (_, i) => `<BinderItem UUID="S${i}" Type="Text"><Title>Scene ${i}</Title></BinderItem>`,
  ).join("")}</Children></BinderItem></Children></BinderItem>`;
const chapter = bigChapter(1).replace('UUID="S0"', 'UUID="S"');

describe("the import commands", () => {
  it.each([
    ["Broken.opml", "<opml><body><outline></body>", "Could not parse the OPML file — it may be corrupted or not valid XML."],
    ["Empty.opml", "<opml><head/><body/></opml>", "No content found in the file."],
    ["Notes.md", "no headings here", "No headings found. Compile with # for chapter folders and ## for scenes."],
  ])("leaves the open project as it was for %s", async (name, text, alert) => {
    const { result } = await openOld();
    h.shell.fs.write(`${documents}/${name}`, text);
    h.shell.dialogs.answer(`${documents}/${name}`);
    await act(async () => result.current.commands.importOutline());
    await vi.waitFor(() => expect(h.alerts).toEqual([alert]));
    expect(planners()).toEqual([["Old", ["Harbour"]]]);
    expect(h.session.document.get().name).toBe("Old.qlrc");
  });

  describe("an OPML file in another encoding", () => {
    const outline = (encoding: string) =>
      `<?xml version="1.0" encoding="${encoding}"?><opml version="2.0"><head><title>Café Noir</title></head>` +
      `<body><outline text="Élan"/><outline text="Naïve ½"/></body></opml>`;
    const utf16 = (text: string, bigEndian: boolean, mark: boolean) => {
      const bytes: number[] = mark ? (bigEndian ? [0xfe, 0xff] : [0xff, 0xfe]) : [];
      for (const unit of Array.from(text, (c) => c.charCodeAt(0))) bytes.push(...(bigEndian ? [unit >> 8, unit & 0xff] : [unit & 0xff, unit >> 8]));
      return new Uint8Array(bytes);
    };
    const latin1 = (text: string) => new Uint8Array(Array.from(text, (c) => c.charCodeAt(0)));
    const imported = [["Café Noir", ["Élan", "Naïve ½"]]];

    it.each([
      ["UTF-16 little-endian with its mark", utf16(outline("UTF-16"), false, true), imported],
      ["UTF-16 big-endian with its mark", utf16(outline("UTF-16"), true, true), imported],
      ["UTF-16 little-endian without a mark", utf16(outline("UTF-16"), false, false), imported],
      ["UTF-16 big-endian without a mark", utf16(outline("UTF-16BE"), true, false), imported],
      ["Latin-1 by its other name", latin1(outline("latin1")), imported],
      ["ISO-8859-1", latin1(outline("ISO-8859-1")), imported],
      ["windows-1252", latin1(outline("windows-1252")), imported],
      ["UTF-8 with its mark", new Uint8Array([0xef, 0xbb, 0xbf, ...new TextEncoder().encode(outline("UTF-8"))]), imported],
    ])("imports %s", async (_case, bytes, boards) => {
      const { result } = await openOld();
      h.shell.fs.write(`${documents}/Export.opml`, bytes);
      h.shell.dialogs.answer(`${documents}/Export.opml`);
      await act(async () => result.current.commands.importOutline());
      await vi.waitFor(() => expect(planners()).toEqual(boards));
      expect(h.alerts).toEqual([]);
    });

    it.each([
      ["an encoding the import cannot read", latin1(outline("x-mac-klingon")), "This file is written in the x-mac-klingon encoding, which the import cannot read. Save it as UTF-8 and import it again."],
      ["Latin-1 bytes that name no encoding", latin1(outline("UTF-8").replace(' encoding="UTF-8"', "")), "This file is not valid UTF-8 text, so it could not be read. Save it as UTF-8 and import it again."],
    ])("says why it imports nothing for %s", async (_case, bytes, alert) => {
      const { result } = await openOld();
      h.shell.fs.write(`${documents}/Export.opml`, bytes);
      h.shell.dialogs.answer(`${documents}/Export.opml`);
      await act(async () => result.current.commands.importOutline());
      await vi.waitFor(() => expect(h.alerts).toEqual([alert]));
      expect(planners()).toEqual([["Old", ["Harbour"]]]);
    });
  });

  it("asks about unsaved changes before it reads, then replaces the project with the outline and its versions", async () => {
    const { result } = await openOld();
    h.editTitle("unsaved edit");
    h.shell.fs.write(`${documents}/my_novel.md`, "# Prologue\nSea.\n## One\n### A\nProse a.\n");
    h.shell.dialogs.answer(`${documents}/my_novel.md`);
    await act(async () => result.current.commands.importOutline());
    expect(h.session.store.get().unsaved).toBe(true);
    expect(h.commands.guard.getState().open).toBe(true);
    expect(planners()[0][0]).toBe("Old");

    await act(() => h.commands.guard.discard());
    await vi.waitFor(() => expect(planners()).toEqual([["my novel", ["Prologue", "One"]]]));
    expect(h.session.document.get().path).toBeNull();
    await h.flush();
    const versions = h.shell.fs.list(h.shell.dirs.appLocalData).filter((f) => f.includes("pv-beat-snaps-v1-"));
    expect(versions).toHaveLength(2);
  });

  it("keeps an imported scene's Imported version in the saved file, for a fresh home to find", async () => {
    const { result } = await openOld();
    h.shell.fs.write(`${documents}/Tale.md`, "## Harbour\nThe tide was out.\n\nGulls cried.\n");
    h.shell.dialogs.answer(`${documents}/Tale.md`);
    await act(async () => result.current.commands.importOutline());
    await vi.waitFor(() => expect(planners()).toEqual([["Tale", ["Harbour"]]]));
    await vi.waitFor(() => expect(h.shell.fs.list(h.shell.dirs.appLocalData).filter((f) => f.includes("pv-beat-snaps-v1-"))).toHaveLength(1));
    const text = h.m.projectFileText(await h.commands.buildFile());

    await h.stop();
    localStorage.clear();
    h = await setUpHarness();
    expect(await h.m.openProjectText(h.session, text, { path: `${documents}/Tale.qlrc`, name: "Tale.qlrc" })).toBe("opened");
    const { extractBeatId } = await import("../records/beatId");
    const { loadBeatSnapshots, legacySnapshotKey } = await import("../storage/beatSnapshots");
    const beatId = extractBeatId(h.session.store.get().planners[0].notes?.[0])!;
    expect(await loadBeatSnapshots(beatId, legacySnapshotKey(0, null))).toEqual([
      { ts: expect.any(Number), label: "Imported", html: "<p>The tide was out.</p><p>Gulls cried.</p>" },
    ]);
  });

  it.each([
    ["MultiMarkdown metadata and a line of text", "Title: Salt\nAuthor: Ann Lee\n\nA line before any heading.\n\n# One\nSea.\n", 3],
    ["one line", "Draft 2\n# One\nSea.\n", 1],
    ["nothing but blank lines", "\n\n# One\nSea.\n", 0],
  ])("after importing a file with %s before its first heading, says how many lines were left out", async (_case, text, lines) => {
    const { result } = await openOld();
    h.shell.fs.write(`${documents}/Salt.md`, text);
    h.shell.dialogs.answer(`${documents}/Salt.md`);
    await act(async () => result.current.commands.importOutline());
    await vi.waitFor(() => expect(planners()).toEqual([["Salt", ["One"]]]));
    await vi.waitFor(() => expect(h.alerts).toEqual(lines > 0 ? [linesLeftOutNotice(lines)] : []));
  });

  it("shows the reading veil only once the unsaved-changes question is answered", async () => {
    const { result } = await openOld();
    h.editTitle("unsaved edit");
    h.shell.dialogs.answer(null);
    await act(async () => result.current.commands.importScrivener());
    expect(h.commands.guard.getState().open).toBe(true);
    expect(result.current.veil).toBeNull();
    await act(() => h.commands.guard.discard());
    expect(result.current.veil).toBeNull();
    expect(h.alerts).toEqual([]);
    expect(planners()[0][0]).toBe("Old");
  });

  it.each([
    ["a binder that does not parse", { "Novel.scrivx": "<ScrivenerProject><Binder>" }, "Could not parse the Scrivener .scrivx file."],
    ["no binder element", { "Novel.scrivx": "<ScrivenerProject/>" }, "No <Binder> found in the .scrivx file."],
    ["no binder file", { "readme.txt": "" }, "That doesn't look like a Scrivener project — no .scrivx file found inside."],
    [
      "a package of an older version, its text in Files/Docs",
      {
        "Novel.scrivx": '<ScrivenerProject Version="1.5"><Binder><BinderItem ID="0" Type="DraftFolder"><Title>Draft</Title><Children><BinderItem ID="1" Type="Text"><Title>Scene</Title></BinderItem></Children></BinderItem></Binder></ScrivenerProject>',
        "Files/Docs/1.rtf": "{\\rtf1\\ansi Text of an older version.\\par}",
      },
      "This project was saved by an older version of Scrivener; open it in Scrivener 3 and save it, then import it.",
    ],
  ])("alerts for %s and keeps the project", async (_name, files, alert) => {
    const { result } = await openOld();
    for (const [file, text] of Object.entries(files)) h.shell.fs.write(`${documents}/Novel.scriv/${file}`, text);
    h.shell.dialogs.answer(`${documents}/Novel.scriv`);
    await act(async () => result.current.commands.importScrivener());
    await vi.waitFor(() => expect(h.alerts).toEqual([alert]));
    expect(result.current.element).toBeNull();
    expect(planners()).toEqual([["Old", ["Harbour"]]]);
    expect(h.session.document.get().name).toBe("Old.qlrc");
  });

  it("imports a package without document text and says so", async () => {
    const { result } = await openOld();
    h.shell.fs.write(`${documents}/Novel.scriv/Novel.scrivx`, binder(chapter));
    h.shell.dialogs.answer(`${documents}/Novel.scriv`);
    await act(async () => result.current.commands.importScrivener());
    await vi.waitFor(() => expect(result.current.element).not.toBeNull());
    const { onImport } = result.current.element!.props as { onImport: (boards: unknown[]) => void };
    const { readBinder } = await import("./scrivenerBinder");
    const [draft] = readBinder(binder(chapter), {});
    await act(async () => onImport([{ name: "Manuscript", groups: [{ node: draft, chapterUuids: new Set(["C"]) }] }]));
    await vi.waitFor(() => expect(result.current.veil).toBeNull());
    expect(planners()).toEqual([["Manuscript", ["Ch"]]]);
    expect(h.alerts).toEqual([(await import("./useImports")).noPackageTextMessage]);
  });

  describe("hostile and huge input", () => {
    const opmlOf = (outlines: string) => `<?xml version="1.0"?><opml version="2.0"><head><title>Huge</title></head><body>${outlines}</body></opml>`;
    // Nine levels of ten references each: a billion copies when the parser expands them.
    const entityBomb = `<?xml version="1.0"?><!DOCTYPE lolz [<!ENTITY lol "lol">${Array.from(
      { length: 9 },
      (_, n) => `<!ENTITY lol${n + 1} "${`&lol${n === 0 ? "" : n};`.repeat(10)}">`,
    ).join("")}]>${opmlOf('<outline text="&lol9;"/>')}`;
    const tooLarge = "This would make a board of more than 20,000 slots, more than a project can hold, so nothing was changed.";
    const aboveFileBound = () => new Uint8Array(importLimits.fileBytes + 1).fill(0x23);

    it.each([
      ["an entity bomb", "Bomb.opml", entityBomb, outlineAlerts.badOpml],
      ["a document type", "Typed.opml", `<!DOCTYPE opml SYSTEM "opml.dtd">${opmlOf('<outline text="A"/>')}`, outlineAlerts.badOpml],
      ["25,000 outlines", "Flat.opml", opmlOf('<outline text="Scene"/>'.repeat(25_000)), tooLarge],
      // Five times the bound: as hostile as a million, at a tenth of the text to read.
      ["100,000 headings", "Headings.md", "# Heading\n".repeat(100_000), tooLarge],
      ["a file larger than an import takes", "Huge.md", aboveFileBound(), outlineTooLargeMessage],
      ["a named pipe", "Export.opml", namedPipe, '"Export.opml" is not a regular file (it may be a named pipe, a device or a socket), so it was not read.'],
    ])("ends %s in its message with the open project unchanged", async (_case, name, content, message) => {
      const { result } = await openOld();
      h.shell.fs.write(`${documents}/${name}`, content);
      h.shell.dialogs.answer(`${documents}/${name}`);
      await act(async () => result.current.commands.importOutline());
      await vi.waitFor(() => expect(h.alerts).toEqual([message]));
      expect(planners()).toEqual([["Old", ["Harbour"]]]);
      expect(h.session.document.get().name).toBe("Old.qlrc");
    });

    it.each([
      ["a binder that declares entities", { "Novel.scrivx": `<!DOCTYPE x [<!ENTITY a "b">]>${binder(chapter)}` }, binderErrors.unparsable],
      [
        "a document larger than an import takes",
        { "Novel.scrivx": binder(chapter), "Files/Data/S/content.rtf": aboveFileBound() },
        "This Scrivener project holds a file larger than 32 MB, more than an import can take.",
      ],
      [
        "a document that is a named pipe",
        { "Novel.scrivx": binder(chapter), "Files/Data/S/content.rtf": namedPipe },
        '"Files/Data/S/content.rtf" is not a regular file (it may be a named pipe, a device or a socket), so it was not read.',
      ],
      ["a binder that is a named pipe", { "Novel.scrivx": namedPipe }, '"Novel.scrivx" is not a regular file (it may be a named pipe, a device or a socket), so it was not read.'],
      ["a chapter of more stacked scenes than a slot holds", { "Novel.scrivx": binder(bigChapter(501)) }, "This would make a slot with more than 500 stacked cards, more than a project can hold, so nothing was changed."],
    ])("ends a package with %s in its message with the open project unchanged", async (_case, files, message) => {
      const { result } = await openOld();
      for (const [file, content] of Object.entries(files)) h.shell.fs.write(`${documents}/Novel.scriv/${file}`, content);
      h.shell.dialogs.answer(`${documents}/Novel.scriv`);
      await act(async () => result.current.commands.importScrivener());
      await vi.waitFor(() => expect(h.alerts.length + (result.current.element ? 1 : 0)).toBeGreaterThan(0));
      if (result.current.element) {
        const { onImport, groups } = result.current.element.props as { onImport: (boards: unknown[]) => void; groups: { node: { uuid: string } }[] };
        await act(async () => onImport([{ name: "Manuscript", groups: [{ node: groups[0].node, chapterUuids: new Set(["C"]) }] }]));
      }
      await vi.waitFor(() => expect(h.alerts).toEqual([message]));
      await vi.waitFor(() => expect(result.current.veil).toBeNull());
      expect(planners()).toEqual([["Old", ["Harbour"]]]);
    });

    it("shows the shell's own failure of a binder outside the package as the package's message, without its path", async () => {
      const { result } = await openOld();
      h.shell.fs.write(`${documents}/Novel.scriv/Novel.scrivx`, binder(chapter));
      h.shell.failOn("plugin:fs|stat", "forbidden path: /home/other/secret.scrivx", (a) => String(a.path).endsWith(".scrivx"));
      h.shell.dialogs.answer(`${documents}/Novel.scriv`);
      const logged = vi.spyOn(console, "error").mockImplementation(() => {});
      await act(async () => result.current.commands.importScrivener());
      await vi.waitFor(() => expect(h.alerts).toEqual([unreadablePackageMessage]));
      expect(logged).toHaveBeenCalled();
      logged.mockRestore();
      expect(planners()).toEqual([["Old", ["Harbour"]]]);
    });
  });
});
