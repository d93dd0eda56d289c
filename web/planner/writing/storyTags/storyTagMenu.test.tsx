// The guards of the tag menu and the Scene Context: what a blank or partial
// form does, a motivation tag over a selection of spaces, a fact without a slot.

import { fireEvent, render, screen } from "@testing-library/react";
import { BeatWriter } from "../BeatWriter";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { motivationTypes } from "../../records/motivationTypes";
import { SceneContextPanel } from "../sceneContext/SceneContextPanel";

vi.mock("../../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

function openWith(note: string, request: Partial<BeatWriterRequest> = {}, props: Parameters<typeof BeatWriter>[0] extends infer P ? Partial<P> : never = {}) {
  render(<BeatWriter open request={{ note, onNoteChange: () => {}, slotIdx: 0, ...request }} onClose={() => {}} {...props} />);
  return document.querySelector<HTMLElement>("[data-beat-editor]")!;
}

/** Selects `text` in the editor and opens the context menu on it. */
function rightClick(editor: HTMLElement, text: string) {
  const node = [...editor.querySelectorAll("p")].map((p) => p.firstChild as Text).find((t) => t.data.includes(text))!;
  const range = document.createRange();
  range.setStart(node, node.data.indexOf(text));
  range.setEnd(node, node.data.indexOf(text) + text.length);
  getSelection()!.removeAllRanges();
  getSelection()!.addRange(range);
  fireEvent.contextMenu(node.parentElement!);
}

it("tags a selection of spaces with a motivation but adds no entry", () => {
  const onMotivationsChange = vi.fn();
  const editor = openWith("<p>She   waited.</p>", { chars: ["Ana"], onMotivationsChange });
  rightClick(editor, "   ");
  fireEvent.click(screen.getByRole("button", { name: /^Motivations/ }));
  fireEvent.click(screen.getByRole("button", { name: "Ana" }));
  expect(editor.querySelector("span.bm-motivation")?.getAttribute("data-bm-id")).toBe("char-ana");
  expect(onMotivationsChange).not.toHaveBeenCalled();
});

it("does nothing for Create & Tag with a blank text, nor for Save of a fact without a character", () => {
  const onCreateSq = vi.fn(() => null);
  const onCharFactsChange = vi.fn();
  const editor = openWith("<p>The door opened.</p>", { allChars: [] }, { onCreateSq, onCharFactsChange });
  rightClick(editor, "door");
  fireEvent.click(screen.getByRole("button", { name: /^Story Questions/ }));
  fireEvent.click(screen.getByRole("button", { name: "+ New Story Question…" }));
  fireEvent.change(screen.getByPlaceholderText("Story question text…"), { target: { value: "   " } });
  fireEvent.click(screen.getByRole("button", { name: "Create & Tag" }));
  expect(onCreateSq).not.toHaveBeenCalled();
  expect(document.querySelector("[data-story-tag-menu]")).toBeNull();

  rightClick(editor, "door");
  fireEvent.click(screen.getByRole("button", { name: "Facts" }));
  fireEvent.click(screen.getByRole("button", { name: "Save" }));
  expect(onCharFactsChange).not.toHaveBeenCalled();
  expect(editor.querySelector("span.beat-marker")).toBeNull();
});

describe("a fact added in the Scene Context", () => {
  it.each([
    ["is linked to the known slot", 4, [{ text: "Left-handed", category: "beliefs", sceneRefs: [4] }]],
    ["is not added without a known slot", null, null],
  ] as const)("%s", (_name, slotIdx, added) => {
    const onCharFactsChange = vi.fn();
    render(
      <SceneContextPanel
        localPurpose={{ goal: null, conflict: null, outcome: null }}
        updatePurpose={() => {}}
        chars={["Ana"]}
        activeChar="Ana"
        onSetChar={() => {}}
        localMotivations={{}}
        motivCats={motivationTypes}
        purposeGoalColor="#6366f1"
        purposeConflictColor="#ef4444"
        purposeOutcomeColor="#10b981"
        onAddEntry={() => {}}
        onRemoveEntry={() => {}}
        onClose={() => {}}
        slotIdx={slotIdx}
        charFacts={{}}
        onCharFactsChange={onCharFactsChange}
        markerSqs={[]}
        markerPlants={[]}
      />,
    );
    fireEvent.click(screen.getByRole("button", { name: "Facts" }));
    fireEvent.change(screen.getByPlaceholderText("Beliefs for Ana…"), { target: { value: " Left-handed " } });
    fireEvent.click(screen.getAllByRole("button", { name: "+ Add" }).at(-1)!);
    if (added) expect(onCharFactsChange).toHaveBeenCalledWith("Ana", [expect.objectContaining(added[0])]);
    else expect(onCharFactsChange).not.toHaveBeenCalled();
  });
});

it("closes the menu on Escape and leaves the writer open", () => {
  const onClose = vi.fn();
  render(<BeatWriter open request={{ note: "<p>The door opened.</p>", onNoteChange: () => {}, slotIdx: 0 }} onClose={onClose} />);
  rightClick(document.querySelector<HTMLElement>("[data-beat-editor]")!, "door");
  expect(document.querySelector("[data-story-tag-menu]")).not.toBeNull();
  fireEvent.keyDown(window, { key: "Escape" });
  expect(document.querySelector("[data-story-tag-menu]")).toBeNull();
  expect(onClose).not.toHaveBeenCalled();
  fireEvent.keyDown(window, { key: "Escape" });
  expect(onClose).toHaveBeenCalledTimes(1);
});
