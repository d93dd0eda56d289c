// @vitest-environment node
import { placed, sceneProps } from "../testing/cardFixtures";
import { cardFace } from "./cardFace";
import { cardSections, sceneKind } from "./cardKinds";
import { listFooterCount, withItemMoved, withoutItem } from "./noteListEdits";
import { sceneBeatWriterRequest, slotMotivationsFor } from "./sceneBeatWriter";
import type { SceneCardProps } from "./sceneCardProps";

describe("card face", () => {
  const base = { kind: "technique" as const, lensColor: "#3b82f6", obsidian: false, compact: false, hasChapterRibbon: false };

  it.each([
    ["a light fill", "fill:#fef9c3", "#fef9c3", "rgba(0,0,0,0.90)"],
    ["a dark fill", "fill:#0f172a", "#0f172a", "rgba(255,255,255,0.96)"],
  ])("draws %s with readable text", (_label, colorLabel, background, color) => {
    expect(cardFace({ ...base, colorLabel })).toMatchObject({ background, color });
  });

  it("takes colour labels from files only when they are six-digit colours", () => {
    const face = cardFace({ ...base, colorLabel: "fill:red;background:url(http://x)" });
    expect(face.background).toBe("linear-gradient(to top, #3b82f620 0%, #ffffff 60%)");
    expect(cardFace({ ...base, colorLabel: null, lensColor: "url(x)" }).background).toContain("#94a3b8");
  });

  it("draws an accent strip, else a dashed lens line on built-in kinds, never under a ribbon", () => {
    expect(cardFace({ ...base, colorLabel: "accent:#22c55e" }).topEdge).toBe("3px solid #22c55e");
    expect(cardFace({ ...base, kind: "structural", colorLabel: null }).topEdge).toBe("3px dashed #3b82f6");
    expect(cardFace({ ...base, kind: "blank", colorLabel: null }).topEdge).toBeUndefined();
    expect(cardFace({ ...base, colorLabel: "accent:#22c55e", hasChapterRibbon: true }).topEdge).toBeUndefined();
  });

  it("shows a fill only at the top in the obsidian theme", () => {
    expect(cardFace({ ...base, obsidian: true, compact: true, colorLabel: "fill:#dc2626" }).background).toBe(
      "linear-gradient(to bottom, #dc2626 0%, #dc2626 25%, var(--card-inner-bg) 65%)",
    );
  });
});

describe("card sections", () => {
  it("keeps the full Note/List body in every size and drops the regular footer from compact cards", () => {
    expect(cardSections("noteList", "compact", false)).toMatchObject({ synopsis: true, chapterActRows: true, footer: true, characters: true });
    expect(cardSections("technique", "compact", false)).toMatchObject({ synopsis: true, footer: false, kindNameAndLevels: false });
    expect(cardSections("technique", "mini", false)).toMatchObject({ charChipsUnderTitle: true, footer: true, chapterActRows: false });
    expect(cardSections("technique", "mini", true)).toMatchObject({ charChipsUnderTitle: false, kindNameAndLevels: false });
    expect(cardSections("photo", "compact", false).synopsis).toBe(false);
    expect(sceneKind(null)).toBe("empty");
    expect(sceneKind(placed(-8))).toBe("timeCraft");
    expect(sceneKind({ id: -100007 })).toBe("psychology");
  });
});

describe("list edits", () => {
  const items = [
    { x: "a", c: true },
    { x: "b", c: false },
    { x: "c", c: false },
  ];
  it("moves, removes and counts", () => {
    expect(withItemMoved(items, 0, 2).map((item) => item.x)).toEqual(["b", "c", "a"]);
    expect(withoutItem([{ x: "only", c: true }], 0)).toEqual([{ x: "", c: false }]);
    expect(listFooterCount("check", items, true)).toBe("1 / 3");
    expect(listFooterCount("num", items.slice(0, 1), false)).toBe("1 item");
    expect(listFooterCount("bullet", items, false)).toBe("3 items");
    expect(listFooterCount("note", items, false)).toBeNull();
  });
});

describe("beat writer request", () => {
  const entry = { id: "m1", type: "what", text: "Escape" };

  it.each<[string, Partial<SceneCardProps>, unknown]>([
    ["the slot's own motivations", { chars: ["Ann"], charMotivations: { Ann: [entry] } }, { Ann: [entry] }],
    ["profile entries when the slot has none", { chars: ["Ann", "Bo"], charMotivations: { Ann: [] }, charProfiles: { Ann: [entry] } }, { Ann: [entry] }],
    ["nothing for a scene without characters", { chars: [] }, null],
  ])("carries %s", (_label, props, expected) => {
    expect(slotMotivationsFor(sceneProps(props))).toEqual(expected);
  });

  it("opens a Time Craft card on its notes and writes them back into the note", () => {
    const notes: string[] = [];
    let props = sceneProps({ slot: placed(-8), title: "", note: "Flashback\u001f1990-01-02\u001f\u001fold notes", onNoteChange: (n) => notes.push(n) });
    const request = sceneBeatWriterRequest(() => props, false);
    expect(request).toMatchObject({ note: "old notes", synopsis: null, title: "Flashback", purpose: null, slotMotivations: null });
    props = { ...props, note: "Flashback\u001f1991-05-06\u001f\u001fold notes" };
    request.onNoteChange("new notes");
    expect(notes).toEqual(["Flashback\u001f1991-05-06\u001f\u001fnew notes"]);
  });

  it("clears the stage when the writer switches the card to research", () => {
    const calls: unknown[] = [];
    const props = sceneProps({ status: "done", onCardModeChange: (m) => calls.push(m), onSetStatus: (s) => calls.push(s) });
    sceneBeatWriterRequest(() => props, false).onCardModeChange!("research");
    expect(calls).toEqual(["research", null]);
  });
});
