import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import { DialogFrame } from "../../../platform/DialogFrame";
import { afterReplacement, noTextYet, readingDelayMs, replaceSentence, splitSentences, type Sentence } from "./sentences";
import "./microRevision.css";

export interface MicroRevisionProps {
  editorRef: RefObject<HTMLElement | null>;
  bodyFont: string;
  bodySize: number;
  lineHeight: number;
  isDark: boolean;
  isSepia: boolean;
  isWarm: boolean;
  onClose: () => void;
  /** The editor's prose was changed here. */
  onEdited?: () => void;
}

function surfaceColours({ isDark, isSepia, isWarm }: Pick<MicroRevisionProps, "isDark" | "isSepia" | "isWarm">) {
  if (isWarm) return { background: "#100d08", color: "#9a8062" };
  if (isDark) return { background: "#13131a", color: "#c8c8d4" };
  if (isSepia) return { background: "#f5eede", color: "#3d2b1f" };
  return { background: "#ffffff", color: "#1e293b" };
}

/** The prose one sentence at a time, for line editing; edits reach the editor behind it. */
export function MicroRevision(props: MicroRevisionProps) {
  const { editorRef, onClose, onEdited } = props;
  const [state, setState] = useState(() => {
    const text = editorRef.current?.innerText ?? "";
    const sentences = splitSentences(text);
    return { text, sentences: sentences.length > 0 ? sentences : [{ text: noTextYet, start: -1 }] };
  });
  const [index, setIndex] = useState(0);
  const [draft, setDraft] = useState(state.sentences[0].text);
  const [playing, setPlaying] = useState(false);
  const [wpm, setWpm] = useState(180);
  const area = useRef<HTMLTextAreaElement>(null);
  const count = state.sentences.length;
  const current: Sentence = state.sentences[index];

  /** Writes the text area's edit into the editor, when there is one. */
  const commit = useCallback(() => {
    const editor = editorRef.current;
    if (!editor || current.start < 0 || draft === current.text) return state;
    if (!replaceSentence(editor, state.text, current, draft)) return state;
    const next = afterReplacement(state.text, state.sentences, index, draft);
    setState(next);
    onEdited?.();
    return next;
  }, [editorRef, current, draft, state, index, onEdited]);

  const moveTo = useCallback(
    (to: number) => {
      const next = commit();
      const clamped = Math.max(0, Math.min(next.sentences.length - 1, to));
      setIndex(clamped);
      setDraft(next.sentences[clamped].text);
      area.current?.focus();
    },
    [commit],
  );

  const manualMove = (to: number) => {
    setPlaying(false);
    moveTo(to);
  };

  const close = useCallback(() => {
    commit();
    onClose();
  }, [commit, onClose]);

  // Play stays on each sentence for its reading time; it never runs over an edit in progress.
  useEffect(() => {
    if (!playing) return;
    if (index >= count - 1) {
      setPlaying(false);
      return;
    }
    const timer = setTimeout(() => {
      if (draft !== current.text) return setPlaying(false);
      setIndex(index + 1);
      setDraft(state.sentences[index + 1].text);
    }, readingDelayMs(current.text, wpm));
    return () => clearTimeout(timer);
  }, [playing, index, count, current, draft, wpm, state.sentences]);

  // The key handler reads the latest moves, so keys pressed in quick succession each count.
  const latest = useRef({ index, manualMove, close });
  latest.current = { index, manualMove, close };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const { index: at, manualMove: move, close: leave } = latest.current;
      if (event.key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        leave();
        return;
      }
      if (document.activeElement === area.current) return;
      if (event.key === "ArrowRight" || event.key === "ArrowDown") {
        event.preventDefault();
        latest.current.index = at + 1;
        move(at + 1);
      } else if (event.key === "ArrowLeft" || event.key === "ArrowUp") {
        event.preventDefault();
        latest.current.index = at - 1;
        move(at - 1);
      }
    };
    // Captured first, so the writer behind does not take Escape as its own close.
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, []);

  useEffect(() => area.current?.focus(), []);

  const colours = surfaceColours(props);
  const font = { fontFamily: props.bodyFont, lineHeight: props.lineHeight };
  const previous = state.sentences[index - 1];
  const next = state.sentences[index + 1];
  const button = "rounded px-3 py-1 text-sm hover:bg-black/10 disabled:opacity-40";

  return (
    // It covers the window, so there is no press outside it; Escape is taken
    // on the window above (before the writer behind), so the frame leaves it.
    <DialogFrame
      onCancel={close}
      closeOnOutside={false}
      closeOnEscape={false}
      label="Micro-Revision"
      backdropClassName="bw-mr-overlay fixed inset-x-0 bottom-0 z-[70] flex flex-col"
      backdropStyle={colours}
      className="flex flex-1 flex-col"
      dialogProps={{ "data-micro-revision": true }}
    >
      <div className="flex items-center gap-3 px-6 py-3 text-sm">
        <span className="font-semibold">Micro-Revision</span>
        <span className="opacity-60" data-mr-position>
          {index + 1} / {count}
        </span>
        <span className="flex-1" />
        <button type="button" className={button} title="Close (Esc)" onClick={close}>
          ×
        </button>
      </div>
      <div className="mx-auto flex w-full max-w-3xl flex-1 flex-col justify-center gap-6 px-6">
        <button type="button" className="min-h-8 text-left opacity-40" style={{ ...font, fontSize: 18 }} disabled={!previous} onClick={() => manualMove(index - 1)} data-mr-previous>
          {previous?.text ?? ""}
        </button>
        <textarea
          ref={area}
          aria-label="Current sentence"
          className="w-full resize-none bg-transparent outline-none"
          style={{ ...font, fontSize: 44, color: colours.color }}
          rows={4}
          value={draft}
          onChange={(event) => {
            setPlaying(false);
            setDraft(event.target.value);
          }}
        />
        <button type="button" className="min-h-8 text-left opacity-40" style={{ ...font, fontSize: 18 }} disabled={!next} onClick={() => manualMove(index + 1)} data-mr-next>
          {next?.text ?? ""}
        </button>
      </div>
      <div className="flex items-center justify-center gap-3 px-6 py-4 text-sm">
        <button type="button" className={button} disabled={index === 0} onClick={() => manualMove(index - 1)}>
          Previous sentence (←)
        </button>
        <button type="button" className={button} disabled={!playing && index >= count - 1} onClick={() => setPlaying(!playing)}>
          {playing ? "Pause" : "Play"}
        </button>
        <button type="button" className={button} disabled={index >= count - 1} onClick={() => manualMove(index + 1)}>
          Next sentence (→)
        </button>
        <label className="flex items-center gap-2" title="Reading speed">
          <span className="opacity-60">slow</span>
          <input type="range" min={80} max={400} step={20} value={wpm} aria-label="Reading speed" onChange={(event) => setWpm(Number(event.target.value))} />
          <span className="opacity-60">fast</span>
          <span className="tabular-nums">
            {wpm}
            {" wpm"}
          </span>
        </label>
      </div>
    </DialogFrame>
  );
}
