// Reading the planner state from components: a selected part, redrawn only
// when that part changes.

import { useSyncExternalStore } from "react";
import { plannerStore, type PlannerState, type PlannerStoreHandle } from "./plannerStore";

/** `select` must return a part of the state as stored (not a new object), or the component redraws forever. */
export function usePlannerState<T>(select: (state: PlannerState) => T, store: PlannerStoreHandle = plannerStore): T {
  return useSyncExternalStore(
    (notify) => store.subscribe(notify),
    () => select(store.get()),
  );
}
