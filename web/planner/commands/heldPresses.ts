// Whether a project is open for the planner's actions, and the presses made
// while one is being opened: an action that needs an open project, pressed
// from the menu, a key or the toolbar while the loading veil stands, runs
// once the project is open instead of being lost; if the opening ends with no
// project, there is nothing for it to act on and it is let go.

import type { PlannerState } from "../store/plannerStore";

export type ProjectPhase = "open" | "opening" | "none";

/** A project is being opened while its file is read and until it is applied; switching boards within one keeps it open. */
export function projectPhase(state: Pick<PlannerState, "loaded" | "startScreen">, fileOpening: boolean): ProjectPhase {
  if (fileOpening || (!state.loaded && !state.startScreen)) return "opening";
  return state.loaded && !state.startScreen ? "open" : "none";
}

/** A held press, run with the page as it is once the project is open. */
type HeldPress<T> = (now: T) => void;

export interface HeldPresses<T> {
  hold(press: HeldPress<T>): void;
  /** Runs the held presses in the order made once the phase is "open"; drops them at "none". */
  settle(phase: ProjectPhase, now: () => T): void;
}

export function createHeldPresses<T>(): HeldPresses<T> {
  let held: HeldPress<T>[] = [];
  return {
    hold: (press) => void held.push(press),
    settle(phase, now) {
      if (phase === "opening" || held.length === 0) return;
      const presses = held;
      held = [];
      if (phase === "open") for (const press of presses) press(now());
    },
  };
}
