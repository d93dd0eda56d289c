// The manuscript's outline: the board's totals and progress, then each
// chapter with its beats and their word counts; pressing a row brings its
// page to the top.

import { useEffect, useRef } from "react";
import { formatCount } from "../../records/textFormat";
import type { ListedBeat } from "./manuscriptBeats";
import { progressPercent, type ManuscriptCounts } from "./manuscriptCounts";
import { withData } from "./withData";
import { counted } from "../../text/counted";

export interface DocumentOutlineProps {
  plannerName: string;
  chapters: readonly string[];
  beats: readonly ListedBeat[];
  counts: ManuscriptCounts;
  targetWordCount: number | null;
  filterActive: boolean;
  activeBeatId: string | null;
  dark: boolean;
  onShowBeat(beatId: string): void;
}

export function DocumentOutline(props: DocumentOutlineProps) {
  const { beats, counts, targetWordCount, activeBeatId, dark } = props;
  const percent = progressPercent(counts.total, targetWordCount);
  const chapters = props.filterActive ? props.chapters.filter((name) => beats.some((b) => b.chapterName === name)) : props.chapters;
  const list = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!activeBeatId) return;
    const row = list.current && withData(list.current, "outlineRow", activeBeatId);
    row?.scrollIntoView?.({ block: "center", behavior: "smooth" });
  }, [activeBeatId]);

  const muted = dark ? "text-slate-400" : "text-slate-600";
  return (
    <aside data-doc-outline className={`flex w-[525px] shrink-0 flex-col border-r ${dark ? "border-slate-700 bg-slate-900" : "border-slate-200 bg-white"}`}>
      <div className="border-b border-inherit px-5 py-4">
        <div className="text-lg font-semibold">{props.plannerName || "Untitled"}</div>
        {percent === null ? (
          <div data-doc-total className={`text-sm ${muted}`}>
            {counted(counts.total, "word", undefined, formatCount(counts.total))}
          </div>
        ) : (
          <>
            <div data-doc-total className={`text-sm ${muted}`}>
              {formatCount(counts.total)} / {counted(targetWordCount!, "word", undefined, formatCount(targetWordCount!))} · {percent}%
            </div>
            <div className="mt-1 h-1 overflow-hidden rounded bg-slate-200">
              <div data-doc-progress className="h-full" style={{ width: `${percent}%`, background: percent >= 100 ? "#22c55e" : "#6366f1" }} />
            </div>
          </>
        )}
        <div className={`mt-1 text-xs ${muted}`}>
          {counted(chapters.length, "chapter")} · {counted(beats.length, "beat")}
        </div>
      </div>
      <div ref={list} className="flex-1 space-y-3 overflow-y-auto p-4">
        {chapters.map((chapter) => (
          <section key={chapter} data-outline-chapter={chapter} className={`rounded-lg border p-2 ${dark ? "border-slate-700" : "border-slate-200"}`}>
            <div className="flex justify-between px-2 text-sm font-semibold">
              <span>{chapter}</span>
              <span className={muted}>{formatCount(counts.byChapter.get(chapter) ?? 0)}</span>
            </div>
            {beats
              .filter((beat) => beat.chapterName === chapter)
              .map((beat) => {
                const active = beat.id === activeBeatId;
                return (
                  <div key={beat.id}>
                    <button
                      type="button"
                      data-outline-row={beat.id}
                      data-active={active || undefined}
                      onClick={() => props.onShowBeat(beat.id)}
                      className={`flex w-full justify-between rounded px-2 py-1 text-left text-sm ${dark ? "text-slate-100" : "text-slate-800"} ${active ? (dark ? "bg-indigo-900/60" : "bg-indigo-50") : ""}`}
                    >
                      <span className="truncate">
                        {beat.stackIdx !== null && <span className={`mr-1 ${muted}`}>↳</span>}
                        {beat.title}
                      </span>
                      <span className={muted}>{formatCount(counts.byBeat.get(beat.id) ?? 0)}</span>
                    </button>
                    {active && beat.stackIdx === null && beat.synopsis && <p className={`px-3 pb-1 text-xs ${muted}`}>{beat.synopsis}</p>}
                  </div>
                );
              })}
          </section>
        ))}
      </div>
    </aside>
  );
}
