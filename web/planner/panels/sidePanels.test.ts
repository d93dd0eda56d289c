import { describe, expect, it } from "vitest";
import { minimumWidth } from "../menu/shellViewState";
import { createSidePanels, type SidePanelKind } from "./sidePanels";

type Step = ["open", SidePanelKind] | ["close", SidePanelKind] | ["closeProject"];

const cases: { name: string; steps: Step[]; listed: string[]; closed: SidePanelKind[]; width: number }[] = [
  {
    name: "char, location, kn closes the character panel",
    steps: [["open", "char"], ["open", "location"], ["open", "kn"]],
    listed: ["location", "kn"],
    closed: ["char"],
    width: 1400,
  },
  {
    name: "kn, sq, timeline closes the knowledge panel",
    steps: [["open", "kn"], ["open", "sq"], ["open", "timeline"]],
    listed: ["sq", "timeline"],
    closed: ["kn"],
    width: 1400,
  },
  {
    name: "sq closed by its own button, then timeline alone",
    steps: [["open", "sq"], ["close", "sq"], ["open", "timeline"]],
    listed: ["timeline"],
    closed: ["sq"],
    width: 1000,
  },
  {
    name: "two open, then the project closed",
    steps: [["open", "cmm"], ["open", "pp"], ["open", "wordcount"], ["closeProject"]],
    listed: [],
    closed: ["cmm", "pp", "wordcount"],
    width: 900,
  },
  {
    name: "notes, word count and probe are not listed and close nothing",
    steps: [["open", "char"], ["open", "sq"], ["open", "notes"], ["open", "wordcount"], ["open", "probe"]],
    listed: ["char", "sq"],
    closed: [],
    width: 1400,
  },
  {
    name: "reopening a listed kind makes it the newest",
    steps: [["open", "char"], ["open", "sq"], ["open", "char"], ["open", "pp"]],
    listed: ["char", "pp"],
    closed: ["sq"],
    width: 1400,
  },
];

describe("side-panel list", () => {
  it.each(cases)("$name", ({ steps, listed, closed, width }) => {
    const panels = createSidePanels();
    for (const [action, kind] of steps) {
      if (action === "open") panels.openSidePanel(kind);
      else if (action === "close") panels.closeSidePanel(kind);
      else panels.closeProjectPanels();
    }
    expect(panels.openSidePanels()).toEqual(listed);
    for (const kind of closed) expect(panels.get()[kind]).toBe("closed");
    for (const kind of listed) expect(panels.get()[kind as SidePanelKind]).not.toBe("closed");
    expect(minimumWidth(panels.openSidePanels().length)).toBe(width);
  });

  it("keeps the engines' depth while they stay listed", () => {
    const panels = createSidePanels();
    panels.openSidePanel("location", "partial");
    panels.openSidePanel("char", "full");
    expect(panels.get()).toMatchObject({ location: "partial", char: "full" });
    panels.openSidePanel("location", "full");
    expect(panels.openSidePanels()).toEqual(["char", "location"]);
    expect(panels.get().location).toBe("full");
  });
});

describe("requests to the Character Engine", () => {
  it("keeps a character to select until it is taken, and counts each expanded-view request", () => {
    const panels = createSidePanels();
    panels.openSidePanel("char", "partial");
    panels.focusCharacter("Anna");
    panels.openCharacterCanvas();
    panels.openCharacterCanvas();
    expect(panels.characterRequest()).toEqual({ focusChar: "Anna", openCanvasSignal: 2 });
    panels.consumeFocusChar();
    expect(panels.characterRequest()).toEqual({ focusChar: null, openCanvasSignal: 2 });
  });

  it.each([
    { name: "its close button", close: (p: ReturnType<typeof createSidePanels>) => p.closeSidePanel("char") },
    { name: "two later panels", close: (p: ReturnType<typeof createSidePanels>) => (p.openSidePanel("sq"), p.openSidePanel("pp")) },
    { name: "closing the project", close: (p: ReturnType<typeof createSidePanels>) => p.closeProjectPanels() },
  ])("forgets them when the engine is closed by $name, so opening it again asks nothing", ({ close }) => {
    const panels = createSidePanels();
    panels.openSidePanel("char", "partial");
    panels.focusCharacter("Anna");
    panels.openCharacterCanvas();
    close(panels);
    panels.openSidePanel("char", "full");
    expect(panels.characterRequest()).toEqual({ focusChar: null, openCanvasSignal: 0 });
  });
});
