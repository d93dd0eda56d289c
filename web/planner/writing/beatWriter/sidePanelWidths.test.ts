import { describe, expect, it } from "vitest";
import { initialWriterPanels, sidePanelWidths } from "./BeatWriterSidePanels";
import type { BeatWriterSceneProps } from "./sceneProps";

const scene = { onStickyNotesChange: () => {} } as unknown as BeatWriterSceneProps;
const wide = { ...initialWriterPanels, notesWidth: 400 };

describe("the beat writer's side panels", () => {
  it.each([
    ["as dragged", wide, false, { focus: false, split: false }, { left: 400, right: 380 }],
    ["widened while a note is open", initialWriterPanels, true, { focus: false, split: false }, { left: 340, right: 380 }],
    ["at their narrowest beside a split pane", wide, true, { focus: false, split: true }, { left: 220, right: 380 }],
    ["hidden in focus mode", wide, false, { focus: true, split: false }, { left: 0, right: 0 }],
  ])("are %s", (_, panels, editing, layout, widths) => {
    expect(sidePanelWidths(panels, scene, editing, layout)).toEqual(widths);
  });

  it("leave out the notes panel where the page cannot store notes", () => {
    expect(sidePanelWidths(wide, {} as BeatWriterSceneProps, false, { focus: false, split: false })).toEqual({ left: 0, right: 380 });
  });
});
