// The beat's synopsis and target word count as the beat writer edits them:
// the synopsis is handed to the beat a moment after the last key (and at
// once when the writer closes or moves on), the target when its field loses
// focus.

import { useCallback, useEffect, useRef, useState } from "react";
import type { BeatWriterRequest } from "../../board/beatWriterRequest";

const synopsisDelayMs = 400;

/** `openRequest` gives the request of the beat in the editor, which the synopsis is handed to. */
export function useBeatFields(openRequest: () => BeatWriterRequest | null) {
  const [synopsis, setSynopsis] = useState("");
  const [targetText, setTargetText] = useState("");
  const synopsisTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const synopsisValue = useRef("");

  /** Shows the fields of a beat just opened. */
  const load = useCallback((request: BeatWriterRequest) => {
    setSynopsis(request.synopsis ?? "");
    setTargetText(request.wordCountTarget ? String(request.wordCountTarget) : "");
  }, []);

  const flushSynopsis = useCallback(() => {
    if (!synopsisTimer.current) return;
    clearTimeout(synopsisTimer.current);
    synopsisTimer.current = null;
    openRequest()?.onSynopsisChange?.(synopsisValue.current);
  }, [openRequest]);

  useEffect(
    () => () => {
      if (synopsisTimer.current) clearTimeout(synopsisTimer.current);
    },
    [],
  );

  const changeSynopsis = (value: string) => {
    setSynopsis(value);
    synopsisValue.current = value;
    if (synopsisTimer.current) clearTimeout(synopsisTimer.current);
    synopsisTimer.current = setTimeout(flushSynopsis, synopsisDelayMs);
  };

  const storeTarget = (request: BeatWriterRequest) => {
    const value = parseInt(targetText, 10);
    request.onWordCountTargetChange?.(value > 0 ? value : null);
    if (!(value > 0)) setTargetText("");
  };

  return { synopsis, changeSynopsis, flushSynopsis, targetText, setTargetText, storeTarget, load };
}
