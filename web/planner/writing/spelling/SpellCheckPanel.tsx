import { useCallback, useEffect, useLayoutEffect, useRef, useState, type RefObject } from "react";
import { findMisspellings, replaceToken } from "./inlineSpelling";
import { addCustomWord, storeLanguage, storedLanguage, suggestWords, type SpellLanguage } from "./spellChecker";
import { tokenRange, type SpellToken } from "./spellTokens";

// "Spell check": walks the beat's misspelled words one at a time, with
// suggestions to change each to, and ignoring or adding it instead.

export interface SpellCheckPanelProps {
  editorRef: RefObject<HTMLElement | null>;
  /** The writer's window, whose top left corner the panel sits in. */
  containerRef: RefObject<HTMLElement | null>;
  isDark?: boolean;
  isSepia?: boolean;
  onClose: () => void;
}

type Place = { left: number; top: number } | { left: number; bottom: number };

function panelPlace(container: HTMLElement | null): Place {
  const rect = container?.getBoundingClientRect();
  if (!rect || (rect.width === 0 && rect.height === 0)) return { left: 24, bottom: 24 };
  return { left: rect.left + 8, top: rect.top + 8 };
}

/** Keeps the token in sight: centred when it lies within 64 px of the editor's edges or outside them. */
function revealToken(editor: HTMLElement, range: Range): void {
  const box = range.getBoundingClientRect?.();
  const scroller = editor.parentElement ?? editor;
  const frame = scroller.getBoundingClientRect();
  if (!box || frame.height === 0) return;
  if (box.top < frame.top + 64 || box.bottom > frame.bottom - 64) {
    scroller.scrollTop += box.top + box.height / 2 - (frame.top + frame.height / 2);
  }
}

interface Walk {
  tokens: SpellToken[];
  index: number;
}

const languages: readonly { language: SpellLanguage; label: string; title: string }[] = [
  { language: "en_GB", label: "GB", title: "British English" },
  { language: "en_US", label: "US", title: "American English" },
];

export function SpellCheckPanel({ editorRef, containerRef, isDark, isSepia, onClose }: SpellCheckPanelProps) {
  const [language, setLanguage] = useState<SpellLanguage>(storedLanguage);
  const [loading, setLoading] = useState(true);
  const [walk, setWalk] = useState<Walk | null>(null);
  const [suggestions, setSuggestions] = useState<string[]>([]);
  const [choice, setChoice] = useState(0);
  const [saving, setSaving] = useState(false);
  const [place, setPlace] = useState<Place>(() => panelPlace(containerRef.current));
  const ignored = useRef(new Set<string>());
  const run = useRef(0);

  useLayoutEffect(() => {
    const onResize = () => setPlace(panelPlace(containerRef.current));
    onResize();
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, [containerRef]);

  const current = walk && walk.index < walk.tokens.length ? walk.tokens[walk.index] : null;
  const done = !loading && !current;

  /** Shows the first token at or after `from` whose word is not ignored. */
  const goOn = useCallback(
    (tokens: SpellToken[], from: number) => {
      let index = from;
      while (index < tokens.length && ignored.current.has(tokens[index].word.toLowerCase())) index++;
      setWalk({ tokens, index });
      setSuggestions([]);
      setChoice(0);
      const token = tokens[index];
      if (!token) return;
      const range = tokenRange(token);
      const editor = editorRef.current;
      if (range) {
        const selection = window.getSelection();
        selection?.removeAllRanges();
        selection?.addRange(range);
        if (editor) revealToken(editor, range);
      }
      const mine = run.current;
      suggestWords(token.word, language).then(
        (found) => mine === run.current && setSuggestions(found),
        () => mine === run.current && setSuggestions([]),
      );
    },
    [editorRef, language],
  );

  /** Checks the editor again and goes on with the first token for which `start` says so. */
  const check = useCallback(
    async (start: (tokens: SpellToken[]) => number) => {
      const editor = editorRef.current;
      const mine = ++run.current;
      setLoading(true);
      const tokens = editor ? await findMisspellings([editor], language, ignored.current).catch(() => []) : [];
      if (mine !== run.current) return;
      setLoading(false);
      goOn(tokens, start(tokens));
    },
    [editorRef, language, goOn],
  );

  useEffect(() => {
    void check(() => 0);
  }, [check]);

  const change = () => {
    const suggestion = suggestions[choice];
    if (!current || suggestion === undefined) return;
    if (!replaceToken(current, suggestion)) return void check(() => walk!.index);
    editorRef.current?.dispatchEvent(new Event("input", { bubbles: true }));
    // The caret now sits after the new word: go on from there.
    const selection = window.getSelection();
    const after = selection && selection.rangeCount > 0 ? selection.getRangeAt(0).cloneRange() : null;
    after?.collapse(false);
    void check((tokens) => {
      if (!after) return 0;
      const next = tokens.findIndex((token) => after.comparePoint(token.node, token.offset) >= 0);
      return next < 0 ? tokens.length : next;
    });
  };

  const ignoreAll = (word: string) => ignored.current.add(word.toLowerCase());

  const addWord = async () => {
    if (!current || !walk) return;
    setSaving(true);
    await addCustomWord(current.word).catch(() => null);
    setSaving(false);
    ignoreAll(current.word);
    goOn(walk.tokens, walk.index + 1);
  };

  const switchLanguage = (next: SpellLanguage) => {
    storeLanguage(next);
    setLanguage(next);
  };

  const keys = useRef({ loading, done, showing: !!current, count: suggestions.length, change, onClose });
  keys.current = { loading, done, showing: !!current, count: suggestions.length, change, onClose };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const now = keys.current;
      if (event.key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        now.onClose();
        return;
      }
      if (now.loading || now.done) return;
      if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        event.stopPropagation();
        const step = event.key === "ArrowDown" ? 1 : -1;
        setChoice((at) => Math.max(0, Math.min(now.count - 1, at + step)));
      } else if (event.key === "Enter" && !event.shiftKey && now.showing) {
        event.preventDefault();
        event.stopPropagation();
        now.change();
      }
    };
    document.addEventListener("keydown", onKey, true);
    return () => document.removeEventListener("keydown", onKey, true);
  }, []);

  const surface = isDark ? "border-slate-700 bg-slate-800 text-slate-100" : isSepia ? "border-amber-900/20 bg-[#f4ecd8] text-stone-900" : "border-black/10 bg-white text-slate-900";
  const button = "rounded border border-black/10 px-2 py-1 text-xs hover:bg-black/10 disabled:opacity-40";
  return (
    <div
      role="dialog"
      aria-label="Spell Check"
      data-spell-panel
      className={`fixed z-[60] w-72 rounded-lg border p-3 text-sm shadow-xl ${surface}`}
      style={place}
    >
      <div className="mb-2 flex items-center gap-2">
        <h3 className="flex-1 font-semibold">Spell Check</h3>
        {languages.map((option) => (
          <button
            key={option.language}
            type="button"
            title={option.title}
            aria-pressed={language === option.language}
            className={`rounded px-1.5 text-xs ${language === option.language ? "bg-black/15 font-semibold" : "opacity-60"}`}
            onClick={() => switchLanguage(option.language)}
          >
            {option.label}
          </button>
        ))}
        <button type="button" title="Close (Esc)" className="px-1" onClick={onClose}>
          ×
        </button>
      </div>
      {loading && <div className="py-4 text-center opacity-70">Loading dictionary…</div>}
      {done && (
        <div className="flex flex-col items-center gap-1 py-3" data-spell-done>
          <div className="text-2xl text-green-600">✓</div>
          <div className="font-semibold">All done</div>
          <div className="text-xs opacity-70">No spelling issues found.</div>
          <button type="button" className={`${button} mt-2`} onClick={onClose}>
            Close
          </button>
        </div>
      )}
      {!loading && current && walk && (
        <div className="flex flex-col gap-2">
          <div>
            <div className="text-xs opacity-70">Misspelled word</div>
            <div className="flex items-baseline gap-2">
              <span className="font-semibold text-red-600" data-spell-word>
                {current.word}
              </span>
              <span className="text-xs opacity-60">{`${walk.index + 1} of ${walk.tokens.length}`}</span>
            </div>
          </div>
          <div>
            <div className="text-xs opacity-70">Suggestions</div>
            {suggestions.length === 0 ? (
              <div className="text-xs italic opacity-60">No suggestions found.</div>
            ) : (
              <ul role="listbox" aria-label="Suggestions" className="max-h-40 overflow-auto">
                {suggestions.map((suggestion, i) => (
                  <li
                    key={suggestion}
                    role="option"
                    aria-selected={i === choice}
                    className={`cursor-pointer rounded px-1 ${i === choice ? "bg-blue-500 text-white" : "hover:bg-black/10"}`}
                    onMouseDown={(event) => event.preventDefault()}
                    onClick={() => setChoice(i)}
                    onDoubleClick={change}
                  >
                    {suggestion}
                  </li>
                ))}
              </ul>
            )}
          </div>
          <div className="flex flex-wrap gap-1">
            <button type="button" className={button} disabled={suggestions.length === 0} onClick={change}>
              Change
            </button>
            <button type="button" className={button} onClick={() => goOn(walk.tokens, walk.index + 1)}>
              Ignore once
            </button>
            <button
              type="button"
              className={button}
              onClick={() => {
                ignoreAll(current.word);
                goOn(walk.tokens, walk.index + 1);
              }}
            >
              Ignore all
            </button>
            <button type="button" className={button} disabled={saving} onClick={() => void addWord()}>
              {saving ? "Saving…" : "Add to dictionary"}
            </button>
          </div>
        </div>
      )}
    </div>
  );
}
