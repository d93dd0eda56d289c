// The page's beat filter: its state, the sets worked out from the board on
// every change of the board, the arc items or the filter, the board's view of
// it, and the "Filter beats" panel. While no filter is set and the panel is
// closed nothing is worked out, so a board edit leaves the board's view of
// the filter as it was and redraws nothing that reads it.

import { useCallback, useMemo, useState, type ReactNode } from "react";
import { useTheme } from "../../app/theme";
import { useCardLists } from "../cards/cardLists";
import type { BoardFilter } from "../board/boardFilter";
import type { PageView } from "../panels/pageView";
import type { ArcLists } from "../model/arcRecords";
import { actOptions } from "../board/derivedLists";
import { characterColor } from "../model/colors";
import type { PlannerState } from "../model/plannerStore";
import { colorOptions, filledSlotCount, filterBoard } from "./beatFilter";
import { BeatFilterPanel } from "./BeatFilterPanel";
import { filterResults, noResults, toBoardFilter, unfilteredBoard } from "./boardFilterAdapter";
import { clearFilters, clearSet, emptyFilterState, filterActive, toggleCharFilter, toggleInSet, type BeatFilterState } from "./filterState";

export interface PageBeatFilter {
  filter: BoardFilter;
  state: BeatFilterState;
  setState: (update: (state: BeatFilterState) => BeatFilterState) => void;
  /** The panel, drawn into the document body while it is open. */
  element: ReactNode;
}

export function useBeatFilter(state: PlannerState, view: Pick<PageView, "manuscriptOpen">): PageBeatFilter {
  const [filters, setFilters] = useState<BeatFilterState>(emptyFilterState);
  const [open, setOpen] = useState(false);
  const lists = useCardLists(state);
  const obsidian = useTheme().theme === "obsidian";
  const { board, records, activeId } = state;

  const needed = open || filterActive(filters);
  const fb = useMemo(
    // Arc marks go by the items' boards alone, not by the names they mention.
    () => (needed ? filterBoard(board, records as unknown as ArcLists, activeId, lists.allChapterNames) : null),
    [needed, board, records.storyQuestions, records.plantPayoffs, records.knowledgeItems, activeId, lists.allChapterNames],
  );
  const results = useMemo(() => (fb ? filterResults(filters, fb) : noResults), [filters, fb]);
  const colors = useMemo(() => (fb && open ? colorOptions(fb) : []), [fb, open]);
  const acts = useMemo(() => actOptions(board), [board.actLabels, board.slotActTags]);

  const update = useCallback((change: (s: BeatFilterState) => BeatFilterState) => setFilters(change), []);
  const actions = useMemo(
    () => ({ openFilterPanel: () => setOpen(true), clearFilters: () => setFilters(clearFilters()) }),
    [],
  );
  const filter = useMemo(
    () => (fb ? toBoardFilter(filters, fb, results, actions) : unfilteredBoard(actions)),
    [filters, fb, results, actions],
  );

  const total = fb && open ? filledSlotCount(fb) : 0;
  const element = (
    <BeatFilterPanel
      open={open}
      onClose={() => setOpen(false)}
      isObsidian={obsidian}
      matchCount={results.matches ? results.matches.size : total}
      totalCount={total}
      onClearAll={actions.clearFilters}
      allChars={lists.allChars}
      charColors={lists.charColors}
      resolveCharColor={characterColor}
      selChars={filters.activeCharFilters}
      onToggleChar={(name) => update((s) => toggleCharFilter(s, name))}
      onClearChars={() => update((s) => ({ ...s, activeCharFilters: [] }))}
      locationOptions={lists.allLocationNames}
      selLocations={filters.locationFilters}
      onToggleLocation={(name) => update((s) => toggleInSet(s, "locationFilters", name))}
      onClearLocations={() => update((s) => clearSet(s, "locationFilters"))}
      selStatuses={filters.statusFilters}
      onToggleStatus={(key) => update((s) => toggleInSet(s, "statusFilters", key))}
      onClearStatuses={() => update((s) => clearSet(s, "statusFilters"))}
      hideResearchStatus={state.chapterView && !view.manuscriptOpen}
      actOptions={acts}
      selActs={filters.actFilters}
      onToggleAct={(act) => update((s) => toggleInSet(s, "actFilters", act))}
      onClearActs={() => update((s) => clearSet(s, "actFilters"))}
      colorOptions={colors}
      selColors={filters.colorFilters}
      onToggleColor={(key) => update((s) => toggleInSet(s, "colorFilters", key))}
      onClearColors={() => update((s) => clearSet(s, "colorFilters"))}
      selArc={filters.arcFilters}
      onToggleArc={(key) => update((s) => toggleInSet(s, "arcFilters", key))}
      onClearArc={() => update((s) => clearSet(s, "arcFilters"))}
    />
  );
  return { filter, state: filters, setState: update, element };
}
