// The beat filter's characters as the Character Engine toggles and clears them.

import { useMemo } from "react";
import type { CharacterFilters } from "../panels/mountProps";
import { toggleCharFilter } from "../filter/filterState";
import type { PageBeatFilter } from "../filter/useBeatFilter";

export function useCharacterFilters({ state, setState }: Pick<PageBeatFilter, "state" | "setState">): CharacterFilters {
  const active = state.activeCharFilters;
  return useMemo(
    () => ({
      active,
      toggle: (name: string) => setState((s) => toggleCharFilter(s, name)),
      clear: () => setState((s) => ({ ...s, activeCharFilters: [] })),
    }),
    [active, setState],
  );
}
