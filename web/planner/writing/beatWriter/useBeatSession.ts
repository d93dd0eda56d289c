// The beat writer's bookkeeping of what it has open: the beat in the editor
// (saved to its card when the writer closes, moves on, or the page flushes
// the open editors before a save) and the writing session the project's
// writing record counts.

import { useCallback, useEffect, useRef } from "react";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";
import { registerBeatWriterFlush } from "../../model/beatWriterFlush";
import type { CardUidMap } from "../../model/cardUids";
import type { SessionPayload } from "../../model/writingRecord";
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

  /** Marks the editor's prose as not yet handed to its beat. */
  const markUnsaved = useCallback(() => {
    if (beat.current) beat.current.unsaved = true;
  }, []);

  return { beat, session, saveBeat, endSession, markUnsaved };
}
