// The versions of the beat open in a writer pane. The list is read once when
// the beat opens; every change waits for that read and builds on what it
// found, so a quick "+ Save now" never replaces the file with a shorter list.

import { noteBeatVersionEdit, writeBeatSnapshots, type BeatSnapshot } from "../../storage/beatSnapshots";

export interface BeatVersions {
  readonly beatId: string;
  list(): readonly BeatSnapshot[];
  loaded(): boolean;
  subscribe(listener: () => void): () => void;
  /** Applies a change once the list is read and stores the result; null changes nothing. */
  update(change: (list: readonly BeatSnapshot[]) => BeatSnapshot[] | null): Promise<void>;
}

export function openBeatVersions(beatId: string, load: () => Promise<BeatSnapshot[]>): BeatVersions {
  let list: readonly BeatSnapshot[] = [];
  let ready = false;
  const listeners = new Set<() => void>();
  const notify = () => listeners.forEach((listener) => listener());
  let chain: Promise<void> = load()
    .catch(() => [] as BeatSnapshot[])
    .then((found) => {
      list = found;
      ready = true;
      notify();
    });
  return {
    beatId,
    list: () => list,
    loaded: () => ready,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    update(change) {
      chain = chain.then(() => {
        const next = change(list);
        if (!next) return;
        list = next;
        writeBeatSnapshots(next, beatId);
        noteBeatVersionEdit();
        notify();
      });
      return chain;
    },
  };
}
