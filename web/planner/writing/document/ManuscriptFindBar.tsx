// The manuscript's find bar: the query, the result count, stepping, and
// replacing one or all.

export interface ManuscriptFindBarProps {
  query: string;
  replacement: string;
  /** Matches of the last search; null before one. */
  count: number | null;
  current: number;
  dark: boolean;
  onQuery(query: string): void;
  onReplacement(text: string): void;
  onFind(): void;
  onStep(direction: 1 | -1): void;
  onReplace(): void;
  onReplaceAll(): void;
  onClose(): void;
}

export function ManuscriptFindBar(props: ManuscriptFindBarProps) {
  const onKeyDown = (event: React.KeyboardEvent<HTMLInputElement>, isQuery: boolean) => {
    if (event.key === "Escape") {
      event.preventDefault();
      event.stopPropagation();
      props.onClose();
    } else if (event.key === "Enter") {
      event.preventDefault();
      if (event.shiftKey) props.onStep(-1);
      else if (isQuery && props.count === null) props.onFind();
      else props.onStep(1);
    }
  };
  const input = `rounded border px-2 py-1 text-sm ${props.dark ? "border-slate-600 bg-slate-800" : "border-slate-300 bg-white"}`;
  const button = `rounded px-2 py-1 text-sm ${props.dark ? "hover:bg-slate-700" : "hover:bg-slate-100"}`;
  return (
    <div data-doc-find className={`flex items-center gap-2 border-b px-4 py-2 ${props.dark ? "border-slate-700 bg-slate-900" : "border-slate-200 bg-slate-50"}`}>
      <input autoFocus className={input} placeholder="Find…" value={props.query} onChange={(e) => props.onQuery(e.target.value)} onKeyDown={(e) => onKeyDown(e, true)} />
      <button type="button" className={button} onClick={props.onFind}>
        Find
      </button>
      <span data-doc-find-count className="min-w-[80px] text-sm">
        {props.count === null ? "" : props.count === 0 ? "No matches" : `${props.current + 1} of ${props.count}`}
      </span>
      <button type="button" className={button} onClick={() => props.onStep(-1)}>
        ◀
      </button>
      <button type="button" className={button} onClick={() => props.onStep(1)}>
        ▶
      </button>
      <input className={input} placeholder="Replace with…" value={props.replacement} onChange={(e) => props.onReplacement(e.target.value)} onKeyDown={(e) => onKeyDown(e, false)} />
      <button type="button" className={button} onClick={props.onReplace}>
        Replace
      </button>
      <button type="button" className={button} onClick={props.onReplaceAll}>
        Replace all
      </button>
      <button type="button" className={button} title="Close" onClick={props.onClose}>
        ✕
      </button>
    </div>
  );
}
