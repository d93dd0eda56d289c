// The Contents tab of Compile Manuscript: the structure switch and every
// offered beat with its tick, chapter by chapter.

import { useEffect, useRef } from "react";
import { formatCount } from "../records/textFormat";
import { beatKey, isCompiled, type CompileChapter, type CompileStructure } from "./compileBeats";
import { chapterHeading, type HeadingStyle } from "./compileSettings";
import { SegmentedChoice } from "./SegmentedChoice";
import { counted } from "../text/counted";
import { leftOutNotice } from "../writing/document/leftOutNotice";

export interface CompileContentsTabProps {
  chapters: readonly CompileChapter[];
  structure: CompileStructure;
  /** Null when the board has no chapter names, so there is no switch. */
  onStructure: ((structure: CompileStructure) => void) | null;
  excluded: ReadonlySet<string>;
  onExcluded(next: Set<string>): void;
  headingStyle: HeadingStyle;
  /** Scenes with prose that no chapter lists, so this structure leaves them out. */
  leftOut?: number;
}

function MixedCheckbox({ checked, mixed, label, onChange }: { checked: boolean; mixed: boolean; label: string; onChange(): void }) {
  const ref = useRef<HTMLInputElement>(null);
  useEffect(() => {
    if (ref.current) ref.current.indeterminate = mixed;
  }, [mixed]);
  return <input ref={ref} type="checkbox" aria-label={label} checked={checked} onChange={onChange} />;
}

export function CompileContentsTab({ chapters, structure, onStructure, excluded, onExcluded, headingStyle, leftOut = 0 }: CompileContentsTabProps) {
  const leftOutText = leftOutNotice(leftOut, "compile");
  const toggle = (keys: readonly string[], include: boolean) => {
    const next = new Set(excluded);
    for (const key of keys) {
      if (include) next.delete(key);
      else next.add(key);
    }
    onExcluded(next);
  };
  let position = 0;
  return (
    <div className="space-y-3">
      {onStructure && (
        <div>
          <div className="mb-1 text-xs font-semibold uppercase tracking-wide text-muted">Structure</div>
          <SegmentedChoice
            label="Structure"
            value={structure}
            options={[["chapters", "Chapters"], ["board", "Board order"]] as const}
            onChange={onStructure}
          />
        </div>
      )}
      <div>
        <div className="text-xs font-semibold uppercase tracking-wide text-muted">Include</div>
        <p className="text-xs text-muted">Research beats are never compiled</p>
      </div>
      {leftOutText && (
        <p data-compile-left-out role="note" className="rounded border border-amber-300 bg-amber-50 px-2 py-1 text-xs text-amber-900">
          {leftOutText}
        </p>
      )}
      {chapters.map((chapter, n) => {
        const writable = chapter.beats.filter((beat) => !beat.isResearch);
        const includedCount = writable.filter((beat) => !excluded.has(beatKey(beat))).length;
        const compiled = chapter.beats.filter((beat) => isCompiled(beat, excluded));
        // Headings number only the chapters that compile.
        if (compiled.length > 0) position += 1;
        const heading = chapterHeading(chapter.name, Math.max(position, 1), headingStyle);
        const words = compiled.reduce((sum, beat) => sum + beat.words, 0);
        const allIn = writable.length > 0 && includedCount === writable.length;
        return (
          <section key={chapter.name ?? `board-${n}`} className="rounded-lg border border-card-border p-2" data-compile-chapter={chapter.name ?? ""}>
            {structure === "chapters" && chapter.name !== null && (
              <div className="mb-1 flex items-center gap-2 border-b border-card-border pb-1 text-sm font-semibold">
                <MixedCheckbox
                  label={`Include ${chapter.name}`}
                  checked={allIn}
                  mixed={includedCount > 0 && !allIn}
                  onChange={() => toggle(writable.map(beatKey), !allIn)}
                />
                <span className="flex-1">{heading.join(" · ") || chapter.name}</span>
                <span className="text-xs font-normal text-muted">{counted(words, "word", undefined, formatCount(words))}</span>
              </div>
            )}
            {chapter.beats.length === 0 && <p className="text-xs text-muted">No beats in this chapter.</p>}
            {chapter.beats.map((beat) => {
              const key = beatKey(beat);
              return (
                <label key={key} className="flex items-center gap-2 py-0.5 text-sm" data-compile-beat={key}>
                  <input type="checkbox" disabled={beat.isResearch} checked={!beat.isResearch && !excluded.has(key)} onChange={() => toggle([key], excluded.has(key))} />
                  {beat.stackIdx !== null && <span className="text-muted">↳ </span>}
                  <span className={`flex-1 truncate ${beat.isResearch ? "line-through text-muted" : ""}`}>{beat.title}</span>
                  <span className="text-xs text-muted">{beat.isResearch ? "RESEARCH" : beat.words === 0 ? "empty" : formatCount(beat.words)}</span>
                </label>
              );
            })}
          </section>
        );
      })}
    </div>
  );
}
