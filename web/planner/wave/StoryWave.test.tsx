import { fireEvent, render, screen } from "@testing-library/react";
import { StoryWave, type StoryWaveProps } from "./StoryWave";
import { waveVisibilityDefaults } from "./waveVisibility";

const props = (over: Partial<StoryWaveProps>): StoryWaveProps => ({
  slots: Array.from({ length: 8 }, () => ({ pacingDelta: "Static" })),
  sourceSlots: [],
  waveVis: waveVisibilityDefaults,
  actMarkers: [2, 5],
  actLabels: null,
  onActMarkerChange: () => {},
  trackGroups: [],
  activeTrackIdx: null,
  ...over,
});

// The chart sits at the window's left edge in this environment, so client x is chart x.
function dragHandle(index: number, toX: number) {
  const handle = screen.getByRole("slider", { name: `Act marker ${index + 1}` });
  fireEvent.pointerDown(handle, { pointerId: 1, clientX: 0 });
  fireEvent.pointerMove(handle, { pointerId: 1, clientX: toX });
  fireEvent.pointerUp(handle, { pointerId: 1, clientX: toX });
}

describe("StoryWave", () => {
  it.each([
    ["lands on the slot edge under the pointer past the story markers", [0, 0, 0, 28, 28, 56, 56, 56], 0, 4 * 200 + 28 + 15, [[0, 4]]],
    ["stops before its neighbour", null, 0, 7 * 200, [[0, 4]]],
    ["stays put on another marker's edge", null, 1, 2 * 200, []],
  ])("a dragged handle %s", (_name, offsets, index, x, calls) => {
    const changes: number[][] = [];
    render(<StoryWave {...props({ markerXOffsets: offsets, onActMarkerChange: (i, p) => changes.push([i, p]) })} />);
    dragHandle(index, x);
    expect(changes).toEqual(calls);
  });

  it("names the acts and draws an empty chart without NaN", () => {
    const { container, rerender } = render(<StoryWave {...props({})} />);
    expect([...container.querySelectorAll("text")].map((t) => t.textContent)).toEqual(
      expect.arrayContaining(["Beginning", "Middle", "End", "⟺"]),
    );
    rerender(<StoryWave {...props({ slots: [], actMarkers: [] })} />);
    expect(container.innerHTML).not.toContain("NaN");
    expect(screen.getByTestId("story-wave").getAttribute("width")).toBe("0");
  });
});
