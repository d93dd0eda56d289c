import { useCallback, useState, type RefObject } from "react";
import type { SenseKind } from "../../records/palettes";
import { stripSenseHighlights } from "../../text/editorHtml";
import { senseIcons } from "../../records/senseIcons";
import { highlightSense, setCurrentSenseHighlight } from "./senseHighlight";
import { countSenseWords, senseKeys, sensePresence } from "./senseLexicon";
import { counted } from "../../text/counted";
import "./senses.css";

// The beat writer's "Senses" row: how often each sense's words occur in the
// beat, a warning for long prose without any, and the walk through one
// sense's words highlighted in the text.

const defaultSensoryThreshold = 100;

type Counts = Record<SenseKind, number>;

interface Walk {
  sense: SenseKind;
  spans: HTMLSpanElement[];
  index: number;
}

const none = (): Counts => Object.fromEntries(senseKeys.map((key) => [key, 0])) as Counts;

function senseTitle(label: string, count: number): string {
  if (count === 0) return `${label} — not found`;
  return `${label} — ${counted(count, "occurrence")}. Click to highlight.`;
}

/** The row's state; `recount` takes the editor's text (one line per paragraph) and drops any highlight. */
export function useSenses(editorRef: RefObject<HTMLElement | null>) {
  const [counts, setCounts] = useState<Counts>(none);
  const [present, setPresent] = useState<Record<SenseKind, boolean>>(() => sensePresence(""));
  const [walk, setWalk] = useState<Walk | null>(null);

  const recount = useCallback((text: string) => {
    setCounts(Object.fromEntries(senseKeys.map((key) => [key, countSenseWords(text, key)])) as Counts);
    setPresent(sensePresence(text));
    setWalk(null);
  }, []);

  const toggle = (sense: SenseKind) => {
    const editor = editorRef.current;
    if (!editor) return;
    stripSenseHighlights(editor);
    if (walk?.sense === sense) return setWalk(null);
    const spans = highlightSense(editor, sense);
    setCurrentSenseHighlight(spans, 0, -1, sense);
    setWalk({ sense, spans, index: 0 });
  };

  const step = (by: 1 | -1) => {
    if (!walk) return;
    const index = Math.min(walk.spans.length - 1, Math.max(0, walk.index + by));
    setCurrentSenseHighlight(walk.spans, index, walk.index, walk.sense);
    setWalk({ ...walk, index });
  };

  return { counts, present, walk, recount, toggle, step };
}

interface SensesRowProps {
  senses: ReturnType<typeof useSenses>;
  words: number;
  threshold?: number;
}

export function SensesRow({ senses, words, threshold = defaultSensoryThreshold }: SensesRowProps) {
  const { counts, present, walk } = senses;
  const anyPresent = senseKeys.some((key) => present[key]);
  return (
    <div className="flex flex-col gap-1 text-xs" data-senses-row>
      <div className="flex items-center gap-1">
        <span className="font-semibold opacity-70">Senses</span>
        {!anyPresent && words > threshold && <span className="text-amber-500">· No sensory detail detected</span>}
      </div>
      <div className="grid grid-cols-3 gap-1">
        {senseIcons.map(({ key, icon, label }) => (
          <button
            key={key}
            type="button"
            data-sense={key}
            className={`rounded px-1 py-0.5 hover:bg-black/10${walk?.sense === key ? " bg-black/15 font-semibold" : ""}`}
            data-sense-absent={present[key] ? undefined : ""}
            title={senseTitle(label, counts[key])}
            onMouseDown={(event) => event.preventDefault()}
            onClick={() => senses.toggle(key)}
          >
            <span className="icon-rim">{icon}</span>
            {counts[key] > 0 && <span className="ml-0.5">{counts[key]}</span>}
          </button>
        ))}
      </div>
      {walk && walk.spans.length > 0 && (
        <div className="flex items-center gap-1" data-sense-walk>
          <button type="button" className="rounded px-1 hover:bg-black/10" disabled={walk.index === 0} onClick={() => senses.step(-1)}>
            ‹
          </button>
          <span>{`${walk.index + 1}/${walk.spans.length}`}</span>
          <button
            type="button"
            className="rounded px-1 hover:bg-black/10"
            disabled={walk.index === walk.spans.length - 1}
            onClick={() => senses.step(1)}
          >
            ›
          </button>
        </div>
      )}
    </div>
  );
}
