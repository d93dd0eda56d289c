// The beat filter's single location as the Location Engine sets it: a name
// becomes the filter, or clears it when it already is.

import { useMemo } from "react";
import type { LocationFilter } from "../panels/mountProps";
import type { PageBeatFilter } from "../filter/useBeatFilter";

export function useLocationFilter({ state, setState }: Pick<PageBeatFilter, "state" | "setState">): LocationFilter {
  const active = state.activeLocationFilter;
  return useMemo(
    () => ({
      active,
      toggle: (name: string) => setState((s) => ({ ...s, activeLocationFilter: s.activeLocationFilter === name ? null : name })),
    }),
    [active, setState],
  );
}
