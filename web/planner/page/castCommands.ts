// Deleting a character or a location from a panel: one undo step for the
// whole project, and the beat filter forgets the name so that it no longer
// narrows the board to someone who is gone.

import { deleteCharacter, deleteLocation } from "../board/deleteCast";
import type { BeatFilterState } from "../filter/filterState";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { pushProjectUndo } from "../store/undo";
import type { CastCommands } from "../panels/mountProps";

export function castCommands(
  store: PlannerStoreHandle,
  updateFilter: (update: (state: BeatFilterState) => BeatFilterState) => void,
): CastCommands {
  const run = (change: ReturnType<typeof deleteCharacter>) => {
    if (change === null) return;
    pushProjectUndo(store);
    store.set(change);
  };
  return {
    deleteCharacter: (name) => {
      run(deleteCharacter(store.get(), name));
      updateFilter((s) => (s.activeCharFilters.includes(name) ? { ...s, activeCharFilters: s.activeCharFilters.filter((n) => n !== name) } : s));
    },
    deleteLocation: (name) => {
      run(deleteLocation(store.get(), name));
      updateFilter((s) => {
        if (s.activeLocationFilter !== name && !s.locationFilters.has(name)) return s;
        const locationFilters = new Set(s.locationFilters);
        locationFilters.delete(name);
        return { ...s, activeLocationFilter: s.activeLocationFilter === name ? null : s.activeLocationFilter, locationFilters };
      });
    },
  };
}
