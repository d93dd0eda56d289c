// Where the listed side panels dock: beside the board, oldest first. Each
// panel is the component of its kind's row in the page's mount table, given
// the page's state and callbacks; it opens and closes only through the list.

import type { BoardOperations } from "../board/boardOperations";
import type { PlannerStoreHandle } from "../store/plannerStore";
import type { PanelOpenState } from "./panelIcons";
import { SidePanelFrame } from "./SidePanelFrame";
import type { CastCommands, CharacterFilters, LocationFilter, SidePanelMountTable, StickyNoteActions } from "./mountProps";
import { useOpenSidePanels, useSidePanels, type ListedSidePanel, type SidePanels } from "./sidePanels";

const sidePanelTitles: Readonly<Record<ListedSidePanel, string>> = {
  char: "Character Engine",
  location: "Location Engine",
  cmm: "Character Motivation Matrix",
  sq: "Story Questions",
  pp: "Plant & Payoff",
  kn: "Story Knowledge",
  timeline: "Story Timeline",
};

export interface SidePanelHostProps {
  /** Which component each kind of panel shows. */
  mounts: SidePanelMountTable;
  store: PlannerStoreHandle;
  operations: BoardOperations;
  panels: SidePanels;
  goToSlot(boardId: string, slot: number): void;
  cast: CastCommands;
  characterFilters?: CharacterFilters;
  locationFilter?: LocationFilter;
  notes?: StickyNoteActions;
}

const panelWidth = 380;

// Listed like the others, so the two-panel rule and the window's minimum
// width count it, but drawn over the whole window: it takes no docked column.
const overlayPanels: ReadonlySet<ListedSidePanel> = new Set(["cmm"]);

export function SidePanelHost({ mounts, store, operations, panels, goToSlot, cast, characterFilters, locationFilter, notes }: SidePanelHostProps) {
  const listed = useOpenSidePanels(panels);
  const states = useSidePanels(panels);
  if (listed.length === 0) return null;
  return (
    <>
      {listed.map((kind) => {
        const Mount = mounts[kind];
        const state = states[kind] === "partial" ? "partial" : "full";
        const close = () => panels.closeSidePanel(kind);
        const onStateChange = (next: PanelOpenState) => (next === "closed" ? close() : panels.openSidePanel(kind, next));
        const content = Mount ? (
          <Mount
            store={store}
            operations={operations}
            panels={panels}
            state={state}
            onClose={close}
            onStateChange={onStateChange}
            goToSlot={goToSlot}
            cast={cast}
            characterFilters={characterFilters}
            locationFilter={locationFilter}
            notes={notes}
          />
        ) : (
          <SidePanelFrame title={sidePanelTitles[kind]} onClose={close} />
        );
        if (overlayPanels.has(kind)) {
          return (
            <div key={kind} data-side-panel={kind} hidden>
              {content}
            </div>
          );
        }
        return (
          <aside
            key={kind}
            data-side-panel={kind}
            className="sticky top-[var(--title-bar-height,0px)] h-[calc(100vh-var(--title-bar-height,0px))] shrink-0 border-l border-card-border bg-card-bg"
            style={{ width: panelWidth }}
          >
            {content}
          </aside>
        );
      })}
    </>
  );
}
