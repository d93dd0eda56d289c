import type { TrackedChanges } from "./trackChanges";

export interface ChangesViewProps {
  changes: TrackedChanges;
  className: string;
  style: React.CSSProperties;
}

/** What changed since opening, shown in the editor's place. */
export function ChangesView({ changes, className, style }: ChangesViewProps) {
  if (changes.kind === "changed") {
    return <div className={className} style={style} data-changes-view dangerouslySetInnerHTML={{ __html: changes.html }} />;
  }
  return (
    <div className={className} style={style} data-changes-view>
      {changes.kind === "empty" ? (
        <p className="italic text-slate-400">Nothing to compare — this note is empty.</p>
      ) : (
        <p className="italic text-slate-400">
          {"No changes yet — start writing then click "}
          <b>Track Changes</b>
          {" again to see your edits highlighted."}
        </p>
      )}
    </div>
  );
}

export interface ChangesFooterProps {
  onContinue: () => void;
  onRevert: () => void;
}

export function ChangesFooter({ onContinue, onRevert }: ChangesFooterProps) {
  const button = "rounded px-2 py-1 hover:bg-black/10";
  return (
    <div className="flex flex-wrap items-center gap-2 border-t border-black/10 px-4 py-2 text-xs" data-changes-footer>
      <span className="font-semibold">Changes this session</span>
      <span className="opacity-60">vs. note when you opened it</span>
      <span className="rounded px-1" style={{ background: "#d1fae5" }}>
        added
      </span>
      <span className="rounded px-1 line-through" style={{ background: "#fee2e2" }}>
        removed
      </span>
      <span className="flex-1" />
      <button type="button" className={button} onClick={onContinue}>
        Continue editing
      </button>
      <button type="button" className={button} title="Discard all changes and restore the note to how it was when you opened it" onClick={onRevert}>
        Revert to original
      </button>
      <button type="button" className={button} title="Keep your changes and close this view" onClick={onContinue}>
        Keep changes
      </button>
    </div>
  );
}
