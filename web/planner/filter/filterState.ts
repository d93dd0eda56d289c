// The beat filter's chosen values. Page state: never stored with the board.

export interface BeatFilterState {
  /** Any overlap with a card's characters passes. */
  activeCharFilters: readonly string[];
  /** One location, set from the location engine. */
  activeLocationFilter: string | null;
  locationFilters: ReadonlySet<string>;
  statusFilters: ReadonlySet<string>;
  actFilters: ReadonlySet<string>;
  /** "fill:" or "strip:" followed by a colour. */
  colorFilters: ReadonlySet<string>;
  arcFilters: ReadonlySet<ArcFilterKey>;
}

export type ArcFilterKey = "plant" | "question" | "knowledge";

export type FilterSetName = "locationFilters" | "statusFilters" | "actFilters" | "colorFilters" | "arcFilters";

const filterSetNames: readonly FilterSetName[] = ["locationFilters", "statusFilters", "actFilters", "colorFilters", "arcFilters"];

export const emptyFilterState: BeatFilterState = {
  activeCharFilters: [],
  activeLocationFilter: null,
  locationFilters: new Set(),
  statusFilters: new Set(),
  actFilters: new Set(),
  colorFilters: new Set(),
  arcFilters: new Set(),
};

export function filterActive(state: BeatFilterState): boolean {
  return activeFilterCount(state) > 0;
}

export function activeFilterCount(state: BeatFilterState): number {
  return (
    state.activeCharFilters.length +
    (state.activeLocationFilter !== null ? 1 : 0) +
    filterSetNames.reduce((sum, name) => sum + state[name].size, 0)
  );
}

/** Only character and location filters are set: the board dims instead of leaving cards out. */
export function onlyCharacterAndLocationFilters(state: BeatFilterState): boolean {
  return (
    filterActive(state) &&
    state.statusFilters.size === 0 &&
    state.actFilters.size === 0 &&
    state.colorFilters.size === 0 &&
    state.arcFilters.size === 0
  );
}

export function clearFilters(): BeatFilterState {
  return emptyFilterState;
}

export function toggleCharFilter(state: BeatFilterState, name: string): BeatFilterState {
  const chosen = state.activeCharFilters.includes(name);
  return {
    ...state,
    activeCharFilters: chosen ? state.activeCharFilters.filter((n) => n !== name) : [...state.activeCharFilters, name],
  };
}

export function toggleInSet<K extends FilterSetName>(state: BeatFilterState, name: K, value: string): BeatFilterState {
  const next = new Set<string>(state[name]);
  if (next.has(value)) next.delete(value);
  else next.add(value);
  return { ...state, [name]: next };
}

export function clearSet(state: BeatFilterState, name: FilterSetName): BeatFilterState {
  return state[name].size === 0 ? state : { ...state, [name]: new Set() };
}
