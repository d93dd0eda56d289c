// The notice that tells the writer what a start after a crash brought back:
// the program ended without its window being closed, so the open project's
// unsaved work was reopened from its working copy rather than left behind
// the start screen; and, when part of the journal was damaged, how much of
// it could not be read. It goes when the writer closes it, or once the
// project's unsaved mark clears (a save, or the project replaced or closed),
// since what it tells is then past.

import type { JournalDamage } from "../storage/fileJournal";
import type { PlannerStoreHandle } from "./plannerStore";
import { createValueStore } from "./valueStore";

export const recoveryNotice = createValueStore<string | null>(null);

/** Shows `text` (nothing when null) until it is closed or the project in `store` has no unsaved changes any more. */
export function showRecoveryNotice(store: PlannerStoreHandle, text: string | null): void {
  recoveryNotice.set(text);
  if (!text) return;
  const stop = store.subscribe((next, previous) => {
    if (recoveryNotice.get() !== text) stop();
    else if (previous.unsaved && !next.unsaved) {
      stop();
      recoveryNotice.set(null);
    }
  });
}

const changes = (n: number) => (n === 1 ? "1 recent change" : `${n} recent changes`);

/** The notice's text; null when there is nothing to tell. */
export function recoveryText(afterCrash: boolean, damage: JournalDamage | null): string | null {
  const parts: string[] = [];
  if (afterCrash) {
    parts.push("Quillarc did not close properly last time. Your unsaved work was brought back from its working copy; save to keep it in the project file.");
  } else if (damage) {
    parts.push("Part of the project's working copy was damaged.");
  }
  if (damage && damage.lost > 0) parts.push(`${changes(damage.lost)} could not be read back and ${damage.lost === 1 ? "is" : "are"} missing.`);
  if (damage && damage.cut > 0) parts.push(`${damage.cut === 1 ? "The last change was" : `${damage.cut} changes were`} cut short; what was written of ${damage.cut === 1 ? "it" : "them"} was brought back.`);
  return parts.length > 0 ? parts.join(" ") : null;
}
