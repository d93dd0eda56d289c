import { act, fireEvent, render, screen } from "@testing-library/react";
import { createPageView } from "../panels/pageView";
import { setUpHarness, type Harness } from "../projects/testing/projectHarness";
import { useGuidedTour, type GuidedTourHost } from "./useGuidedTour";

let h: Harness;
let host: GuidedTourHost;
const view = createPageView();
function Page() {
  host = useGuidedTour(h.commands, h.session.store, view);
  return <>{host.element}</>;
}

afterEach(() => h.stop());
const tourShown = () => document.querySelector("[data-guided-tour]")?.getAttribute("data-step") ?? null;
const toLastStep = () => act(() => void Array.from({ length: 33 }, () => fireEvent.keyDown(window, { key: "ArrowRight" })));

describe("taking the tour", () => {
  it("loads the tour example, shows the wave, starter beats and the palette's In Track outside the Chapters view, and opens step 1", async () => {
    h = await setUpHarness();
    view.patch({ waveformOpen: false, starterBeatsOpen: false, manuscriptOpen: true, paletteTab: "favourites" });
    h.session.store.set({ chapterView: true });
    render(<Page />);
    await act(async () => {
      await host.commands.takeTour?.();
    });
    expect(tourShown()).toBe("welcome");
    expect(h.session.store.get().planners.map((b) => b.name)).toEqual(["The Glass Key", "Felix's Thread"]);
    expect(view.get()).toMatchObject({ waveformOpen: true, starterBeatsOpen: true, manuscriptOpen: false, paletteTab: "arc" });
    expect(h.session.store.get().chapterView).toBe(false);
  });

  it("with unsaved changes asks first, and Cancel keeps the project with no tour", async () => {
    h = await setUpHarness();
    await h.commands.newProject();
    h.settle();
    h.editTitle("my own scene");
    render(<Page />);
    await act(async () => {
      await host.commands.takeTour?.();
    });
    expect(h.commands.guard.getState().open).toBe(true);
    act(() => h.commands.guard.cancel());
    expect(tourShown()).toBeNull();
    expect(h.session.store.get().board.slotTitles[0]).toBe("my own scene");
  });

  it("Get Started after an edit to the example asks before the new project replaces it", async () => {
    h = await setUpHarness();
    render(<Page />);
    await act(async () => {
      await host.commands.takeTour?.();
    });
    h.settle();
    h.editTitle("edited during the tour");
    await toLastStep();
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Get Started" })));
    expect(tourShown()).toBeNull();
    expect(h.commands.guard.getState().open).toBe(true);
    await act(() => h.commands.guard.discard());
    expect(h.session.store.get().planners.map((b) => b.name)).toEqual(["Board"]);
  });

  it("Escape on the last step closes the tour and keeps the example", async () => {
    h = await setUpHarness();
    render(<Page />);
    await act(async () => {
      await host.commands.takeTour?.();
    });
    await toLastStep();
    act(() => void fireEvent.keyDown(window, { key: "Escape" }));
    expect(tourShown()).toBeNull();
    expect(h.session.store.get().planners[0].name).toBe("The Glass Key");
  });

  it("offers the examples in the File menu under their menu names", async () => {
    h = await setUpHarness();
    render(<Page />);
    expect(host.commands.examples?.map(({ title, label, caption }) => ({ title, label, caption }))).toEqual([
      { title: "Plotvane Tour", label: "The Glass Key", caption: "Two tracks" },
      { title: "1984", label: "1984", caption: "George Orwell" },
      { title: "Hamlet", label: "Hamlet", caption: "William Shakespeare" },
      { title: "The Wizard of Oz", label: "The Wizard of Oz", caption: "L. Frank Baum" },
    ]);
  });
});
