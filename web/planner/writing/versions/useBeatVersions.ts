// The versions of the beat open in the writer: opened with the beat, kept
// automatically when it is saved after a change, and read by the Versions
// list and track changes.

import { useCallback, useRef, useState, useSyncExternalStore } from "react";
import { stripBeatId } from "../../records/beatId";
import { looksLikeHtml } from "../../text/noteText";
import { copyBeatSnapshots, loadBeatSnapshots, type BeatSnapshot } from "../../storage/beatSnapshots";
import { openBeatVersions, type BeatVersions } from "./beatVersions";
import { autoSnapshot } from "./snapshotEdits";

export interface OpenedBeat {
  beatId: string;
  /** The note as it was opened, its marker stripped: what "Before edits" and track changes look back to. */
  opened: string;
  /** The editor's HTML right after loading, so an HTML note saved untouched keeps no version. */
  loadedHtml: string;
  versions: BeatVersions;
}

/** The opened note as versions hold it: HTML without its marker, a plain note unchanged. */
function openedNote(note: string | null | undefined): string {
  if (!note) return "";
  return looksLikeHtml(note) ? stripBeatId(note) : note;
}

/**
 * Opens a beat's versions. `copyFrom` names a beat whose list this one starts
 * with, for a beat that was given a fresh id because another note carried its own.
 */
export function openBeat(beatId: string, note: string | null | undefined, legacyKey: string, loadedHtml: string, copyFrom?: string): OpenedBeat {
  const load = copyFrom ? () => copyBeatSnapshots(copyFrom, beatId) : () => loadBeatSnapshots(beatId, legacyKey);
  return { beatId, opened: openedNote(note), loadedHtml, versions: openBeatVersions(beatId, load) };
}

/** Keeps the automatic version of a beat saved with `html`, when it was changed since opening. */
export function keepAutomaticVersion(beat: OpenedBeat, html: string): void {
  if (looksLikeHtml(beat.opened) && html === beat.loadedHtml) return;
  void beat.versions.update((list) => autoSnapshot(list, beat.opened, html));
}

const noList: readonly BeatSnapshot[] = [];
const noVersions = { subscribe: () => () => {}, list: () => noList };

export function useBeatVersions() {
  const [beat, setBeat] = useState<OpenedBeat | null>(null);
  const current = useRef<OpenedBeat | null>(null);
  const source = beat?.versions ?? noVersions;
  const list = useSyncExternalStore(source.subscribe, source.list);
  const open = useCallback((next: OpenedBeat | null) => {
    current.current = next;
    setBeat(next);
  }, []);
  const keep = useCallback((html: string) => {
    if (current.current) keepAutomaticVersion(current.current, html);
  }, []);
  return { beat, list, open, keep };
}
