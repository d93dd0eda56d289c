import { act, renderHook } from "@testing-library/react";
import { board, documents, setUpHarness, type Harness } from "../projects/testing/projectHarness";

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
const chapter = `<BinderItem UUID="D" Type="DraftFolder"><Title>Draft</Title><Children><BinderItem UUID="C" Type="Folder"><Title>Ch</Title><Children><BinderItem UUID="S" Type="Text"><Title>Scene</Title></BinderItem></Children></BinderItem></Children></BinderItem>`;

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
    const { extractBeatId } = await import("../writing/beatId");
    const { loadBeatSnapshots, legacySnapshotKey } = await import("../writing/versions/beatSnapshots");
    const beatId = extractBeatId(h.session.store.get().planners[0].notes?.[0])!;
    expect(await loadBeatSnapshots(beatId, legacySnapshotKey(0, null))).toEqual([
      { ts: expect.any(Number), label: "Imported", html: "<p>The tide was out.</p><p>Gulls cried.</p>" },
    ]);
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
});
