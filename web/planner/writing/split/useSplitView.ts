// The split view's state: closed, the picker on one side, or a second beat
// open beside the main one. The second pane is written back to its own beat,
// with its own automatic version, whenever it closes, and its text is handed
// over (without closing) whenever the page flushes the writer before a save.

import { useCallback, useEffect, useRef, useState } from "react";
import type { CardUidMap } from "../../store/cardUids";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { editorHtmlForNote, noteFromEditor, noteWriterFor } from "../../board/beatNote";
import { registerBeatWriterFlush } from "../../store/beatWriterFlush";
import { reportOpenProse } from "../../store/openProse";
import { countWords } from "../../text/wordCount";
import { cleanEditorHtml } from "../../text/editorHtml";
import { legacySnapshotKey } from "../../storage/beatSnapshots";
import { openingBeatId } from "../../records/sharedBeatIds";
import { keepAutomaticVersion, openBeat, type OpenedBeat } from "../versions/useBeatVersions";

export type SplitSide = "left" | "right";

export interface NavBeatRef {
  slotIdx: number;
  stackIdx: number;
  title: string;
}

export type SplitState =
  | { kind: "closed" }
  | { kind: "picker"; side: SplitSide }
  | { kind: "open"; side: SplitSide; request: BeatWriterRequest };

interface OpenSecond {
  request: BeatWriterRequest;
  beatId: string;
  /** The beat whose versions this one starts with, when its id was carried by another note too. */
  copyFrom: string | undefined;
  pane: HTMLElement | null;
  versions: OpenedBeat | null;
}

export interface SplitDeps {
  buildRequest?: (slot: number, stack: number) => BeatWriterRequest | null;
  cardPositions?: () => CardUidMap;
  /** Whether a note other than the request's carries the beat id. */
  beatIdTaken?: (beatId: string, request: BeatWriterRequest) => boolean;
}

export function useSplitView(deps: SplitDeps) {
  const [state, setState] = useState<SplitState>({ kind: "closed" });
  const second = useRef<OpenSecond | null>(null);
  const depsRef = useRef(deps);
  depsRef.current = deps;

  /** Hands the second pane's text to its beat; with `closing`, keeps its automatic version too. */
  const writeBack = useCallback((closing: boolean) => {
    const open = second.current;
    if (!open?.pane) return;
    const html = cleanEditorHtml(open.pane.innerHTML);
    if (closing && open.versions) keepAutomaticVersion(open.versions, html);
    const { cardPositions, buildRequest } = depsRef.current;
    noteWriterFor(open.request, cardPositions?.() ?? null, buildRequest)?.(noteFromEditor(html, open.beatId));
  }, []);

  // The second pane's words count as written while the writer types (the sprint reads them).
  const [proseOwner] = useState(() => ({}));
  const reportProse = useCallback(() => {
    const open = second.current;
    reportOpenProse(proseOwner, open?.pane ? { slotIdx: open.request.slotIdx, stackIdx: open.request.stackIdx ?? -1, words: countWords(open.pane.innerHTML) } : null);
  }, [proseOwner]);

  const close = useCallback(() => {
    writeBack(true);
    second.current = null;
    reportProse();
    setState({ kind: "closed" });
  }, [writeBack, reportProse]);

  const openPicker = useCallback((side: SplitSide) => setState({ kind: "picker", side }), []);

  const choose = useCallback((beat: NavBeatRef, side: SplitSide) => {
    const request = depsRef.current.buildRequest?.(beat.slotIdx, beat.stackIdx);
    if (!request) return;
    const { beatId, copyFrom } = openingBeatId(request.note, (id) => !!depsRef.current.beatIdTaken?.(id, request));
    second.current = { request, beatId, copyFrom, pane: null, versions: null };
    setState({ kind: "open", side, request });
  }, []);

  /** The second pane's element: loaded with its note as the main editor loads one. */
  const paneRef = useCallback((pane: HTMLElement | null) => {
    const open = second.current;
    if (!open || !pane || open.pane === pane) return;
    pane.innerHTML = editorHtmlForNote(open.request.note);
    open.pane = pane;
    const legacyKey = legacySnapshotKey(open.request.slotIdx, open.request.stackIdx);
    open.versions = openBeat(open.beatId, open.request.note, legacyKey, cleanEditorHtml(pane.innerHTML), open.copyFrom);
    pane.addEventListener("input", reportProse);
    reportProse();
    pane.focus();
  }, [reportProse]);

  useEffect(() => () => reportOpenProse(proseOwner, null), [proseOwner]);

  useEffect(() => registerBeatWriterFlush(() => writeBack(false)), [writeBack]);

  /** Whether the second pane shows the beat at (slot, stack). */
  const shows = useCallback((slot: number, stack: number) => {
    const open = second.current;
    return !!open && open.request.slotIdx === slot && (open.request.stackIdx ?? -1) === stack;
  }, []);

  return { state, openPicker, choose, close, paneRef, shows };
}

export type SplitView = ReturnType<typeof useSplitView>;
