import { useEffect, useState } from "react";
import { switchCardMode } from "../cardMode";
import { countLabel } from "./arcRows";
import type { ArcPopupKind } from "./arcPopupState";
import type { HostProps } from "./sceneCardProps";
import { parseWordTarget } from "./wordTarget";
import { counted } from "../../text/counted";

interface CardFooterProps {
  host: HostProps;
  research: boolean;
  questionCount: number;
  plantCount: number;
  stickyNoteCount: number;
  wordCount: number | null | undefined;
  /** Time Craft and Note/List cards: no research switch, target "WC". */
  structured: boolean;
  openPopup: ArcPopupKind | null;
  onTogglePopup: (kind: ArcPopupKind, anchor: HTMLElement) => void;
  onOpenNotes: () => void;
}

const footerButton = "truncate rounded border border-current/20 px-1 py-0.5 text-[9px] hover:bg-black/5";

function WordTargetField({ host, value, placeholder, dimmed }: { host: HostProps; value: number | null | undefined; placeholder: string; dimmed: boolean }) {
  const shown = value ? String(value) : "";
  const [typed, setTyped] = useState(shown);
  const [focused, setFocused] = useState(false);
  useEffect(() => {
    if (!focused) setTyped(shown);
  }, [shown, focused]);
  return (
    <input
      aria-label="Word target"
      inputMode="numeric"
      className={`w-full min-w-0 rounded border border-current/20 bg-transparent px-1 py-0.5 text-center text-[9px] outline-none ${dimmed ? "opacity-40" : ""}`}
      placeholder={placeholder}
      value={typed}
      onFocus={() => setFocused(true)}
      onBlur={() => setFocused(false)}
      onMouseDown={(event) => event.stopPropagation()}
      onKeyDown={(event) => event.stopPropagation()}
      onChange={(event) => {
        setTyped(event.target.value);
        host().onWordCountChange?.(parseWordTarget(event.target.value));
      }}
    />
  );
}

export function CardFooter(props: CardFooterProps) {
  const { host, research, structured, openPopup, onTogglePopup } = props;
  const notes = props.stickyNoteCount > 0 ? counted(props.stickyNoteCount, "Note") : "Note";
  return (
    <div className="relative z-10 mt-1 grid grid-cols-3 gap-1" data-card-footer onMouseDown={(event) => event.stopPropagation()}>
      <button
        type="button"
        className={footerButton}
        aria-expanded={openPopup === "pp"}
        data-pp-popup
        onClick={(event) => (event.stopPropagation(), onTogglePopup("pp", event.currentTarget))}
      >
        {countLabel(props.plantCount, "Plant")}
      </button>
      <button
        type="button"
        title="Story questions"
        className={footerButton}
        aria-expanded={openPopup === "sq"}
        data-sq-popup
        onClick={(event) => (event.stopPropagation(), onTogglePopup("sq", event.currentTarget))}
      >
        {countLabel(props.questionCount, "Question")}
      </button>
      <button type="button" className={footerButton} onClick={(event) => (event.stopPropagation(), props.onOpenNotes())}>
        {notes}
      </button>
      {!structured && (
        <button
          type="button"
          data-research-switch
          aria-pressed={research}
          title={
            research
              ? "Research mode — not counted in word goals. Click to switch to Writing."
              : "Switch to Research mode — excludes from word count goals"
          }
          className={`${footerButton} col-span-2 ${research ? "text-[#b61010]" : ""}`}
          onClick={(event) => {
            event.stopPropagation();
            const props = host();
            switchCardMode(research ? "writing" : "research", props.status, props.onCardModeChange, props.onSetStatus);
          }}
        >
          {research ? "⌕ Research" : "⌕ Writing"}
        </button>
      )}
      <div className={structured ? "col-span-3" : ""}>
        <WordTargetField host={host} value={props.wordCount} placeholder={structured ? "WC" : "TWC"} dimmed={research} />
      </div>
    </div>
  );
}

export function ResearchBar({ host }: { host: HostProps }) {
  return (
    <div className="relative z-10 mt-1 flex items-center justify-between rounded bg-[#b61010] px-1.5 py-0.5 text-[9px] font-semibold text-white" data-research-bar>
      <span>Not in Manuscript</span>
      <button
        type="button"
        className="underline"
        onClick={(event) => {
          event.stopPropagation();
          const props = host();
          switchCardMode("writing", props.status, props.onCardModeChange, props.onSetStatus);
        }}
      >
        + Add back
      </button>
    </div>
  );
}
