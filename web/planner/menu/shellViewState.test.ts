import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../test/fakeShell";
import { createPlannerStore } from "../store/plannerStore";
import { createSidePanels } from "../panels/sidePanels";
import { createPageView } from "../panels/pageView";
import { startShellViewState } from "./shellViewState";

let shell: FakeShell;

function started() {
  shell = installFakeShell();
  const store = createPlannerStore();
  const view = createPageView();
  const panels = createSidePanels();
  const stop = startShellViewState(store, view, panels);
  return { store, view, panels, stop };
}

const sent = (command: string) => shell.callsTo(command).map((args) => Object.values(args)[0]);

describe("what the shell is told", () => {
  afterEach(() => shell.uninstall());

  it("marks the planner items active while mounted, and inactive once", () => {
    const { stop } = started();
    stop();
    expect(sent("set_planner_menu_active")).toEqual([true, false]);
  });

  it("checks the card-view item of the height and the spread of the view shown", async () => {
    const { store, view, stop } = started();
    view.patch({ cardHeight: "mini" });
    view.patch({ expandedStacks: new Set([2]) });
    // The Chapters view with every chapter collapsed is stacked, whatever the Develop view shows.
    store.set({ chapterView: true });
    view.patch({ expandedChapters: new Set(["Act I"]) });
    view.patch({ glanceOpen: true });
    stop();
    view.patch({ cardHeight: "compact" });
    await vi.waitFor(() =>
      expect(sent("set_card_view")).toEqual([
        "card-full-stacked", "card-mini-stacked", "card-mini-fanned", "card-mini-stacked", "card-mini-fanned",
      ]),
    );
  });

  it("asks for the width the listed side panels need", () => {
    const { panels, stop } = started();
    panels.openSidePanel("sq");
    panels.openSidePanel("wordcount");
    panels.openSidePanel("char", "partial");
    panels.closeSidePanel("sq");
    panels.closeSidePanel("char");
    stop();
    panels.openSidePanel("pp");
    expect(sent("enforce_min_width")).toEqual([900, 1000, 1400, 1000, 900]);
  });
});
