import { act, fireEvent, render, screen } from "@testing-library/react";
import { BeatWriter } from "../BeatWriter";

vi.mock("../../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

function openWriter(note: string, threshold?: number) {
  render(
    <BeatWriter open request={{ note, onNoteChange: () => {}, slotIdx: 0 }} onClose={() => {}} sensoryThreshold={threshold} />,
  );
  return document.querySelector<HTMLElement>("[data-beat-editor]")!;
}

const plainWords = (n: number) => `<p>${Array.from({ length: n }, () => "ledger").join(" ")}</p>`;
const warning = "· No sensory detail detected";

describe("the beat writer's senses row", () => {
  it.each([
    ["150 plain words with the default threshold", 150, undefined, true],
    ["150 plain words with the threshold at 200", 150, 200, false],
    ["90 plain words with the default threshold", 90, undefined, false],
  ])("warns about %s", (_, words, threshold, warned) => {
    openWriter(plainWords(words), threshold);
    expect(!!screen.queryByText(warning)).toBe(warned);
  });

  it("counts each sense, titles the buttons and fades a sense not found", () => {
    openWriter("<p>She saw the light and heard the rain; the sour air.</p>");
    const sight = document.querySelector<HTMLElement>("[data-sense=sight]")!;
    expect(sight.textContent).toBe("👁2");
    expect(sight.title).toBe("Sight — 2 occurrences. Click to highlight.");
    expect(document.querySelector<HTMLElement>("[data-sense=taste]")!.title).toBe("Taste — 1 occurrence. Click to highlight.");
    const touch = document.querySelector<HTMLElement>("[data-sense=touch]")!;
    expect(touch.title).toBe("Touch — not found");
    expect(touch.hasAttribute("data-sense-absent")).toBe(true);
    expect(sight.hasAttribute("data-sense-absent")).toBe(false);
  });

  it("walks the highlights of one sense and removes them on a second press and on a recount", () => {
    vi.useFakeTimers();
    const editor = openWriter("<p>The light, the lamplight.</p><p>More light.</p>");
    const sight = document.querySelector<HTMLElement>("[data-sense=sight]")!;
    fireEvent.click(sight);
    const spans = () => Array.from(editor.querySelectorAll<HTMLElement>("span.sense-hi"));
    expect(spans()).toHaveLength(3);
    expect(screen.getByText("1/3")).toBeTruthy();
    expect(spans()[0].style.outline).not.toBe("");
    fireEvent.click(screen.getByText("›"));
    expect(screen.getByText("2/3")).toBeTruthy();
    expect(spans()[0].style.outline).toBe("");
    expect(spans()[1].style.outline).not.toBe("");
    fireEvent.click(screen.getByText("›"));
    fireEvent.click(screen.getByText("›"));
    expect(screen.getByText("3/3")).toBeTruthy();
    fireEvent.click(sight);
    expect(spans()).toHaveLength(0);
    fireEvent.click(sight);
    expect(spans()).toHaveLength(3);
    fireEvent.input(editor);
    act(() => vi.advanceTimersByTime(400));
    expect(spans()).toHaveLength(0);
    expect(screen.queryByText("1/3")).toBeNull();
    expect(editor.innerHTML).toBe("<p>The light, the lamplight.</p><p>More light.</p>");
    vi.useRealTimers();
  });
});
