// The project's saved states as the planner page offers them: it keeps the
// snapshot list and the revision history running while the page is mounted,
// gives the toolbar and the menu their Snapshots and History commands, and
// shows the two panels above the board.

import { useEffect, useMemo, useState, useSyncExternalStore } from "react";
import { arcSnapshotList, deleteArcSnapshot, restoreArcSnapshot, restoreQuestion, saveArcSnapshot, snapshotsOfProject, startArcSnapshots, type ArcSnapshot } from "../store/arcSnapshots";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { restoreRevision, startRevisionHistory, type RevisionEntry } from "../board/revisionHistory";
import { usePlannerState } from "../store/usePlannerState";
import { createValueStore, type ValueStore } from "../store/valueStore";
import type { ToolbarCommands } from "../panels/toolbarCommands";
import { ArcSnapshotsPanel } from "./ArcSnapshotsPanel";
import { RevisionHistoryList } from "./RevisionHistoryList";

type Open = "snapshots" | "history" | null;

const useValue = <T,>(store: ValueStore<T>) => useSyncExternalStore(store.subscribe, store.get);
const projectKeyOf = (s: PlannerState) => s.projectKey;

/** Call before the page's lifecycle starts, so the history records from the project's first load. */
export function useSavedStates(store: PlannerStoreHandle) {
  // The history store outlives each recording, so the list reads one store across remounts.
  const [history] = useState(() => createValueStore<readonly RevisionEntry[]>([]));
  useEffect(() => {
    const stopSnapshots = startArcSnapshots(store);
    const recording = startRevisionHistory(store);
    history.set(recording.history.get());
    const stopMirror = recording.history.subscribe(() => history.set(recording.history.get()));
    return () => {
      stopMirror();
      recording.stop();
      stopSnapshots();
    };
  }, [store, history]);

  const [open, setOpen] = useState<Open>(null);
  const [asking, setAsking] = useState<{ snapshot: ArcSnapshot; answer(yes: boolean): void } | null>(null);
  const projectKey = usePlannerState(projectKeyOf, store);
  const allSnapshots = useValue(arcSnapshotList);
  const snapshots = useMemo(() => snapshotsOfProject(allSnapshots, projectKey), [allSnapshots, projectKey]);
  const entries = useValue(history);

  const commands: Pick<ToolbarCommands, "snapshots" | "history"> = useMemo(
    () => ({
      snapshots: { count: snapshots.length, toggle: () => setOpen((o) => (o === "snapshots" ? null : "snapshots")) },
      history: { count: entries.length, toggle: () => setOpen((o) => (o === "history" ? null : "history")) },
    }),
    [snapshots.length, entries.length],
  );

  const close = () => setOpen(null);
  // The list has done its work once an entry is back on the board.
  const restoreEntry = (entry: RevisionEntry) => {
    close();
    void restoreRevision(store, entry);
  };
  const restore = (snapshot: ArcSnapshot) =>
    void restoreArcSnapshot(store, snapshot, () => new Promise<boolean>((answer) => setAsking({ snapshot, answer })));

  const element = (
    <>
      {open && (
        <div className="fixed right-4 top-16 z-[700]">
          {open === "snapshots" ? (
            <ArcSnapshotsPanel
              snapshots={snapshots}
              onSave={(name) => void saveArcSnapshot(store, name)}
              onRestore={restore}
              onDelete={(id) => void deleteArcSnapshot(id)}
              onClose={close}
            />
          ) : (
            <RevisionHistoryList entries={entries} onRestore={restoreEntry} onClose={close} />
          )}
        </div>
      )}
      {asking && (
        <div className="fixed inset-0 z-[950] flex items-center justify-center bg-black/30">
          <div role="alertdialog" aria-label="Restore snapshot" className="w-96 rounded-lg bg-white p-4 text-sm text-slate-800 shadow-2xl">
            <p>{restoreQuestion(asking.snapshot)}</p>
            <div className="mt-4 flex justify-end gap-2">
              <button type="button" onClick={() => (asking.answer(false), setAsking(null))}>
                Cancel
              </button>
              <button type="button" className="rounded bg-indigo-600 px-3 py-1 text-white" onClick={() => (asking.answer(true), setAsking(null))}>
                Restore
              </button>
            </div>
          </div>
        </div>
      )}
    </>
  );
  return { commands, element };
}
