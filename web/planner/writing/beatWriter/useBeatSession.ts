// The beat writer's bookkeeping of what it has open: the beat in the editor
// (saved to its card when the writer closes, moves on, or the page flushes
// the open editors before a save) and the writing session the project's
// writing record counts. While the writer types, the prose is also handed to
// the card at each short pause, and at least once a short while after the
// first key not yet handed over, so that the autosave's journal holds it
// and a crash loses at most the last moment's words.

import { useCallback, useEffect, useRef } from "react";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { registerBeatWriterFlush } from "../../store/beatWriterFlush";
import type { CardUidMap } from "../../store/cardUids";
import type { SessionPayload } from "../../records/writingRecord";
import { cleanEditorHtml, stripSenseHighlights } from "../../text/editorHtml";
import { keepAutomaticVersion, type OpenedBeat } from "../versions/useBeatVersions";
import { noteFromEditor, noteWriterFor } from "../../board/beatNote";
import { beatKey } from "./editorCommands";
import { endWritingSession, startWritingSession, type WritingSession } from "./writingSession";

/** The beat in the editor; `unsaved` while the editor holds prose not yet handed to it. */
export interface OpenBeat {
  request: BeatWriterRequest;
  beatId: string;
  /** Kept with the beat, so the prose can still be saved once the page has closed the writer. */
  editor: HTMLElement;
  unsaved: boolean;
  versions: OpenedBeat;
}

/** The pause in typing after which the prose goes to its card. */
const proseHandOverPauseMs = 400;
/** The longest the prose waits for such a pause once a key was typed that its card lacks. */
const proseHandOverMostMs = 700;

interface SessionProps {
  open: boolean;
  request: BeatWriterRequest | null;
  recordWriting?: boolean;
  onWritingSession?: (session: SessionPayload) => void;
  cardPositions?: () => CardUidMap;
  onBuildSplitRequest?: (slot: number, stack: number) => BeatWriterRequest | null;
}

export function useBeatSession(props: SessionProps) {
  const { open, request, recordWriting } = props;
  const propsRef = useRef(props);
  propsRef.current = props;
  const beat = useRef<OpenBeat | null>(null);
  const session = useRef<WritingSession | null>(null);

  /** Hands the editor's prose to the beat it was opened on; the writer stays open. */
  const saveBeat = useCallback(() => {
    const opened = beat.current;
    if (!opened) return;
    const { editor } = opened;
    stripSenseHighlights(editor);
    keepAutomaticVersion(opened.versions, cleanEditorHtml(editor.innerHTML));
    const note = noteFromEditor(editor.innerHTML, opened.beatId);
    const { cardPositions, onBuildSplitRequest } = propsRef.current;
    const write = noteWriterFor(opened.request, cardPositions?.() ?? null, onBuildSplitRequest);
    if (handOver.current) clearTimeout(handOver.current.timer);
    handOver.current = null;
    if (!write) return;
    write(note);
    opened.unsaved = false;
  }, [propsRef]);

  const endSession = useCallback(() => {
    const live = session.current;
    if (!live) return;
    session.current = null;
    const summary = endWritingSession(live, Date.now());
    if (summary) propsRef.current.onWritingSession?.(summary);
  }, [propsRef]);

  // The request object is replaced when the page redraws; keep the latest for its callbacks.
  useEffect(() => {
    if (beat.current && request && beatKey(request) === beatKey(beat.current.request)) beat.current.request = request;
  }, [request]);

  // One session spans the whole opening, moves to other beats included.
  const recording = open && !!recordWriting;
  useEffect(() => {
    if (!recording) return;
    session.current = startWritingSession(Date.now());
    return endSession;
  }, [recording, endSession]);

  useEffect(() => {
    if (!open) return;
    return registerBeatWriterFlush(saveBeat);
  }, [open, saveBeat]);

  useEffect(
    () => () => {
      if (beat.current?.unsaved) saveBeat();
    },
    [saveBeat],
  );

  // The prose as typed so far, handed to the card without a version: the
  // automatic version is made once, when the writer closes or moves on.
  const handOver = useRef<{ timer: ReturnType<typeof setTimeout>; since: number } | null>(null);
  const handProseOver = useCallback(() => {
    if (handOver.current) clearTimeout(handOver.current.timer);
    handOver.current = null;
    const opened = beat.current;
    if (!opened) return;
    const { cardPositions, onBuildSplitRequest } = propsRef.current;
    noteWriterFor(opened.request, cardPositions?.() ?? null, onBuildSplitRequest)?.(noteFromEditor(opened.editor.innerHTML, opened.beatId));
  }, [propsRef]);
  useEffect(() => () => void (handOver.current && clearTimeout(handOver.current.timer)), []);

  /** Marks the editor's prose as not yet handed to its beat. */
  const markUnsaved = useCallback(() => {
    if (!beat.current) return;
    beat.current.unsaved = true;
    const now = Date.now();
    const since = handOver.current?.since ?? now;
    if (handOver.current) clearTimeout(handOver.current.timer);
    const wait = Math.max(0, Math.min(proseHandOverPauseMs, since + proseHandOverMostMs - now));
    handOver.current = { timer: setTimeout(handProseOver, wait), since };
  }, [handProseOver]);

  return { beat, session, saveBeat, endSession, markUnsaved };
}
