// The word-count side panel: the written total against the targets, the
// project target with its presets, the deadline and daily quota, the last
// 14 days of writing, the words per track, a custom selection and every
// scene's target. It reads the board's values and reports edits.

import { useState } from "react";
import { parseWordTarget } from "../cards/scene/wordTarget";
import {
  activityChart,
  dailyQuota,
  progressPercent,
  selectionWords,
  wordsByTrack,
  wordsToday,
  wordSummary,
  writingStreak,
  type TrackOfSlots,
  type WordHistory,
} from "./wordGoals";
import { largest } from "../records/lists";
import { counted } from "../text/counted";

type Slots<T> = readonly (T | null | undefined)[];
type Stacks<T> = readonly (readonly (T | null | undefined)[] | null | undefined)[];

export interface WordCountPanelProps {
  onClose: () => void;
  slotWordCounts: Slots<number>;
  onSlotWordCountChange: (slot: number, value: number | null) => void;
  stackWordCounts: Stacks<number>;
  onStackWordCountChange: (slot: number, stack: number, value: number | null) => void;
  displaySlots: Slots<unknown>;
  displayTitles: Slots<string>;
  displayStackSlots: Stacks<unknown>;
  displayStackTitles: Stacks<string>;
  chapterGroups: readonly TrackOfSlots[];
  targetWordCount: number | null;
  onTargetChange: (value: number | null) => void;
  targetDeadline?: string | null;
  /** The deadline section is shown only with this callback. */
  onDeadlineChange?: (deadline: string | null) => void;
  /** The activity section is shown only with the history. */
  wordHistory?: WordHistory;
  slotActualWordCounts: Slots<number>;
  stackActualWordCounts: Stacks<number>;
  slotModes: readonly string[];
  panelWidth?: number;
  now?: () => number;
}

const targetPresets = [
  ["Flash", 1000],
  ["Short", 7500],
  ["Novella", 30000],
  ["Novel", 90000],
  ["Epic", 150000],
] as const;

const n = (value: number) => value.toLocaleString();
const wordsText = (value: number) => counted(value, "word", undefined, n(value));
const section = "border-t border-card-border px-4 py-3";
const caption = "mb-2 text-[11px] font-semibold tracking-wide uppercase opacity-85";
const clean = <T,>(list: Slots<T> | null | undefined) => (list ?? []).map((v) => v ?? null);

export function WordCountPanel(props: WordCountPanelProps) {
  const now = (props.now ?? Date.now)();
  const [selected, setSelected] = useState<ReadonlySet<number>>(() => new Set());
  const filled = props.displaySlots.map((slot) => slot !== null && slot !== undefined);
  const board = {
    slotWordCounts: clean(props.slotWordCounts),
    stackWordCounts: props.stackWordCounts.map((row) => (row ? clean(row) : null)),
    slotActualWordCounts: clean(props.slotActualWordCounts),
    stackActualWordCounts: props.stackActualWordCounts.map((row) => (row ? clean(row) : null)),
    slotModes: props.slotModes,
    filled,
  };
  const summary = wordSummary(board);
  const progress = progressPercent(summary.written, props.targetWordCount);
  const quota = props.onDeadlineChange ? dailyQuota(props.targetWordCount, props.targetDeadline ?? null, summary.written, now) : null;

  return (
    <aside
      data-panel="wordcount"
      className="sticky-side-panel sticky top-0 flex flex-col overflow-y-auto border-l border-card-border bg-card-bg text-sm"
      style={{ width: props.panelWidth ?? 400, height: "calc(100vh - 20px)" }}
    >
      <header className="flex items-center gap-2 px-4 py-3">
        <img src="/icons/word-count.png" alt="" className="h-5 w-5" />
        <h2 className="flex-1 font-semibold">Word Count</h2>
        <button type="button" title="Close word count" aria-label="Close word count" onClick={props.onClose}>
          ✕
        </button>
      </header>

      <div data-wc-summary className="flex flex-wrap gap-4 px-4 pb-3">
        <Figure value={n(summary.written)} label="words written" testId="written" />
        {summary.target > 0 && <Figure value={`/ ${n(summary.target)}`} label="target" testId="target" />}
        {summary.written > 0 && (
          <>
            <Figure value={n(summary.pages)} label="pages" />
            <Figure value={`${summary.readingHours}h`} label="reading" />
            <Figure value={n(summary.scenes)} label="scenes" />
          </>
        )}
      </div>

      <ProjectTarget target={props.targetWordCount} onChange={props.onTargetChange} />
      {props.targetWordCount !== null && props.targetWordCount > 0 && (
        <div data-wc-progress className="px-4 pb-3">
          <div className="h-1.5 rounded bg-black/10">
            <div className="h-1.5 rounded bg-sky-500" style={{ width: `${progress ?? 0}%` }} />
          </div>
          <div className="mt-1 text-xs">
            {`${progress ?? 0}% · ${n(summary.written)} / ${n(props.targetWordCount)} written`}
            {(progress ?? 0) < 100 && ` · ${n(Math.max(0, props.targetWordCount - summary.written))} to go`}
          </div>
        </div>
      )}

      {props.onDeadlineChange && (
        <div className={section}>
          <div className={caption}>Deadline</div>
          <div className="flex items-center gap-2">
            <input
              type="date"
              aria-label="Deadline"
              className="rounded border border-card-border bg-transparent px-1.5 py-0.5"
              value={props.targetDeadline ?? ""}
              onChange={(e) => props.onDeadlineChange?.(e.target.value || null)}
            />
            <button type="button" aria-label="Clear deadline" onClick={() => props.onDeadlineChange?.(null)}>
              ✕
            </button>
          </div>
          {quota && (
            <div data-wc-quota className="mt-1 text-xs">
              {quota.perDay === 0
                ? "Target reached"
                : `${n(quota.perDay)} words/day for ${counted(quota.daysLeft, "day")} to finish on time`}
            </div>
          )}
        </div>
      )}

      {props.wordHistory && (
        <Activity history={props.wordHistory} total={summary.written} quota={quota?.perDay ?? null} now={now} />
      )}

      <ByTrack board={board} tracks={props.chapterGroups} />

      <div className={section}>
        <div className={caption}>Custom Selection</div>
        <div className="flex items-center gap-2 text-xs">
          <button type="button" onClick={() => setSelected(new Set(filled.flatMap((f, i) => (f ? [i] : []))))}>
            All
          </button>
          <button type="button" onClick={() => setSelected(new Set())}>
            None
          </button>
          {selected.size > 0 && (
            <span data-wc-selection>
              {`${counted(selected.size, "scene")} · ${wordsText(selectionWords(board, selected))}`}
            </span>
          )}
        </div>
      </div>

      <Scenes
        {...props}
        filled={filled}
        selected={selected}
        onToggle={(i) =>
          setSelected((current) => {
            const next = new Set(current);
            if (next.has(i)) next.delete(i);
            else next.add(i);
            return next;
          })
        }
      />
    </aside>
  );
}

function Figure({ value, label, testId }: { value: string; label: string; testId?: string }) {
  return (
    <div data-wc-figure={testId}>
      <div className="text-lg font-semibold">{value}</div>
      <div className="text-[11px] opacity-85">{label}</div>
    </div>
  );
}

function ProjectTarget({ target, onChange }: { target: number | null; onChange: (value: number | null) => void }) {
  const [typed, setTyped] = useState<string | null>(null);
  return (
    <div className={section}>
      <div className={caption}>Project Target</div>
      <div className="flex items-center gap-2">
        <input
          type="number"
          aria-label="Project target"
          placeholder="e.g. 85000"
          className="w-28 rounded border border-card-border bg-transparent px-1.5 py-0.5"
          value={typed ?? target ?? ""}
          onChange={(e) => setTyped(e.target.value)}
          onBlur={() => {
            if (typed !== null) onChange(parseWordTarget(typed));
            setTyped(null);
          }}
        />
        <button type="button" aria-label="Clear target" onClick={() => onChange(null)}>
          ✕
        </button>
      </div>
      <div className="mt-2 flex flex-wrap gap-1">
        {targetPresets.map(([label, value]) => (
          <button key={label} type="button" className="rounded bg-black/5 px-2 py-0.5 text-xs" onClick={() => onChange(value)}>
            {label}
          </button>
        ))}
      </div>
    </div>
  );
}

function Activity({ history, total, quota, now }: { history: WordHistory; total: number; quota: number | null; now: number }) {
  const today = wordsToday(history, total, now);
  const streak = writingStreak(history, total, now);
  const chart = activityChart(history, today, now);
  const highest = largest(chart.map((d) => d.words), 1);
  return (
    <div className={section}>
      <div className={caption}>Writing Activity</div>
      <div className="flex items-center gap-3 text-xs">
        <span data-wc-today>
          {`${n(today)} today`}
          {quota !== null && ` / ${n(quota)} quota`}
        </span>
        {streak > 0 && <span data-wc-streak>{`🔥 ${counted(streak, "day")}`}</span>}
      </div>
      {quota !== null && quota > 0 && (
        <div className="mt-1 h-1 rounded bg-black/10">
          <div
            className={`h-1 rounded ${today >= quota ? "bg-emerald-500" : "bg-sky-500"}`}
            style={{ width: `${Math.min(100, (today / quota) * 100)}%` }}
          />
        </div>
      )}
      <div data-wc-chart className="mt-2 flex items-end gap-0.5" style={{ height: 34 }}>
        {chart.map((d) => (
          <div
            key={d.day}
            title={`${d.day}: ${wordsText(d.words)}`}
            className="flex-1 rounded-sm bg-sky-500/70"
            style={{ height: Math.max(2, (d.words / highest) * 34) }}
          />
        ))}
      </div>
      <div className="mt-0.5 flex justify-between text-[10px] opacity-85">
        <span>14 days ago</span>
        <span>today</span>
      </div>
    </div>
  );
}

function ByTrack({ board, tracks }: { board: Parameters<typeof wordsByTrack>[0]; tracks: readonly TrackOfSlots[] }) {
  const rows = wordsByTrack(board, tracks);
  if (rows.length === 0) return null;
  return (
    <div className={section}>
      <div className={caption}>By Track</div>
      {rows.map((row, i) => (
        <div key={i} data-wc-track className="flex justify-between text-xs">
          <span>{row.title}</span>
          <span>
            {row.written > 0 ? n(row.written) : "—"}
            {row.target > 0 && ` / ${n(row.target)}`}
          </span>
        </div>
      ))}
    </div>
  );
}

interface ScenesProps extends WordCountPanelProps {
  filled: readonly boolean[];
  selected: ReadonlySet<number>;
  onToggle: (slot: number) => void;
}

function TargetField({ value, disabled, onChange }: { value: number | null | undefined; disabled?: boolean; onChange: (v: number | null) => void }) {
  return (
    <input
      type="number"
      title="Target word count"
      aria-label="Target word count"
      placeholder="—"
      disabled={disabled}
      className="w-16 rounded border border-card-border bg-transparent px-1 py-0.5 text-right disabled:opacity-40"
      value={value ?? ""}
      onChange={(e) => onChange(parseWordTarget(e.target.value))}
    />
  );
}

function Scenes(p: ScenesProps) {
  return (
    <div className={section}>
      <div className={`${caption} flex`}>
        <span className="flex-1">Scenes</span>
        <span className="w-16 text-right">TWC</span>
        <span className="w-16 text-right">Written</span>
      </div>
      {p.chapterGroups.map((track, t) => (
        <div key={t}>
          {track.chapterIdx !== null && <div className="mt-2 text-xs font-semibold">{track.title || "Track"}</div>}
          {track.slotIndices
            .filter((i) => p.filled[i])
            .map((i) => {
              const research = p.slotModes[i] === "research";
              return (
                <div key={i} data-wc-scene={i}>
                  <div className="flex items-center gap-1.5 py-0.5 text-xs">
                    <input type="checkbox" aria-label={`Select scene ${i + 1}`} checked={p.selected.has(i)} onChange={() => p.onToggle(i)} />
                    <span className="opacity-85">{String(i + 1).padStart(2, "0")}</span>
                    <span className="flex-1 truncate">{p.displayTitles[i] || "Untitled"}</span>
                    {research && <span className="text-[10px] font-semibold text-amber-600">RESEARCH</span>}
                    <TargetField value={p.slotWordCounts[i]} disabled={research} onChange={(v) => p.onSlotWordCountChange(i, v)} />
                    <span className="w-16 text-right">{p.slotActualWordCounts[i] ? n(p.slotActualWordCounts[i]!) : "—"}</span>
                  </div>
                  {(p.displayStackSlots[i] ?? []).map((_card, j) => {
                    const written = p.stackActualWordCounts[i]?.[j];
                    return (
                      <div key={j} data-wc-stack={`${i}-${j}`} className="flex items-center gap-1.5 py-0.5 pl-6 text-xs">
                        <span className="flex-1 truncate">{`↳ ${p.displayStackTitles[i]?.[j] || `Sub-scene ${j + 1}`}`}</span>
                        <TargetField value={p.stackWordCounts[i]?.[j]} onChange={(v) => p.onStackWordCountChange(i, j, v)} />
                        <span className="w-16 text-right">{written ? n(written) : "—"}</span>
                      </div>
                    );
                  })}
                </div>
              );
            })}
        </div>
      ))}
    </div>
  );
}
