// The sprint bar: presets, lengths, goal, chain and lock while idle; the
// pause and stop buttons while a period runs; the check-in row; and the
// session line with streak, words and rate.

import { PixelClock } from "./PixelClock";
import { sprintPresets } from "./sprintPresets";
import type { SprintCtx } from "./useSprintTimer";
import { counted, nounFor } from "../text/counted";

export interface SprintTimerBarProps {
  ctx: SprintCtx;
  onClose: () => void;
  wordsInSprint: number;
  waveformOpen?: boolean;
}

const field = "rounded border border-white/15 bg-white/5 px-1.5 py-0.5 text-xs text-inherit disabled:opacity-50";
const button = "rounded px-2 py-0.5 text-xs font-semibold";

export function SprintTimerBar({ ctx, onClose, wordsInSprint, waveformOpen = true }: SprintTimerBarProps) {
  const running = ctx.phase === "work" || ctx.phase === "break";
  const reached = ctx.goalWords !== null && wordsInSprint >= ctx.goalWords;
  const showStats = ctx.streak > 0 || ctx.wordsToday > 0 || ctx.sprintLog.length > 0;
  return (
    <div data-sprint-bar className="pv-anim-drop-in bg-[#0d1117] px-3 py-1.5 text-xs text-slate-200 [color-scheme:dark]">
      <div className="flex flex-wrap items-center gap-2">
        {sprintPresets.map((preset) => (
          <button
            key={preset.key}
            type="button"
            disabled={running}
            aria-pressed={ctx.mode === preset.key}
            className={`${button} ${ctx.mode === preset.key ? "bg-sky-700 text-white" : "bg-white/5"} disabled:opacity-60`}
            onClick={() => ctx.setMode(preset.key)}
          >
            {preset.label}
            {preset.key !== "custom" && ` ${preset.workMin}m`}
          </button>
        ))}
        {ctx.mode === "custom" && !running ? (
          <span className="flex items-center gap-1">
            <input
              type="number"
              aria-label="Work minutes"
              min={1}
              max={180}
              className={`${field} w-14`}
              value={ctx.workMin}
              onChange={(e) => ctx.setWorkMin(Number.parseInt(e.target.value, 10))}
            />
            work /
            <input
              type="number"
              aria-label="Break minutes"
              min={1}
              max={60}
              className={`${field} w-12`}
              value={ctx.breakMin}
              onChange={(e) => ctx.setBreakMin(Number.parseInt(e.target.value, 10))}
            />
            break
          </span>
        ) : (
          <span data-sprint-lengths>{`${ctx.workMin}m work · ${ctx.breakMin}m break`}</span>
        )}
        {!waveformOpen && ctx.phase !== "idle" && (
          <span className="mx-auto">
            <PixelClock seconds={ctx.secondsLeft} tone={ctx} />
          </span>
        )}
        <label className="flex items-center gap-1">
          Goal
          <input
            type="number"
            aria-label="Goal"
            placeholder="words"
            min={1}
            disabled={running}
            className={`${field} w-20`}
            value={ctx.goalWords ?? ""}
            onChange={(e) => ctx.setGoalWords(e.target.value === "" ? null : Number.parseInt(e.target.value, 10))}
          />
        </label>
        {ctx.phase === "work" && ctx.goalWords !== null && (
          <span data-sprint-goal-progress style={reached ? { color: "#44cf6c" } : undefined}>
            {`${wordsInSprint}/${ctx.goalWords}`}
          </span>
        )}
        <label className="flex items-center gap-1">
          ×
          <input
            type="number"
            aria-label="Sprints in chain"
            min={1}
            max={12}
            disabled={running}
            className={`${field} w-12`}
            value={ctx.chainTotal}
            onChange={(e) => ctx.setChainTotal(Number.parseInt(e.target.value, 10))}
          />
          {nounFor(ctx.chainTotal, "sprint")}
        </label>
        <button
          type="button"
          role="switch"
          aria-checked={ctx.locked}
          disabled={running}
          title={ctx.locked ? "Lock mode on — no stopping mid-sprint" : "Lock mode off"}
          className={`${button} bg-white/5`}
          onClick={() => ctx.setLocked(!ctx.locked)}
        >
          {ctx.locked ? "🔒" : "🔓"} Lock
        </button>
        {ctx.phase === "idle" && (
          <>
            <button type="button" className={`${button} bg-emerald-700 text-white`} onClick={ctx.start}>
              START
            </button>
            <button type="button" aria-label="Close sprint timer" className={button} onClick={onClose}>
              ×
            </button>
          </>
        )}
        {running && (
          <>
            <button type="button" className={`${button} bg-white/10`} onClick={ctx.pauseResume}>
              {ctx.paused ? "▶ Resume" : "⏸ Pause"}
            </button>
            {ctx.phase === "work" && !ctx.locked && (
              <button type="button" className={`${button} bg-red-700 text-white`} onClick={ctx.abandon}>
                Abandon
              </button>
            )}
            {ctx.phase === "break" && (
              <button type="button" className={`${button} bg-white/10`} onClick={ctx.stop}>
                End
              </button>
            )}
          </>
        )}
      </div>
      {ctx.phase === "checkin" && (
        <div data-sprint-checkin className="mt-1.5 flex flex-col gap-1">
          <div className="font-semibold">Sprint complete — log your words ↓</div>
          <div className="flex items-center gap-2">
            How many words did you write?
            <input
              type="number"
              aria-label="Words written"
              placeholder="e.g. 312"
              autoFocus
              className={`${field} w-24`}
              value={ctx.checkinWords}
              onChange={(e) => ctx.setCheckinWords(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === "Enter") ctx.submitCheckin();
              }}
            />
            <button type="button" className={`${button} bg-sky-700 text-white`} onClick={ctx.submitCheckin}>
              Save &amp; Break
            </button>
            <button type="button" className={`${button} bg-white/10`} onClick={ctx.skipCheckin}>
              Skip
            </button>
          </div>
        </div>
      )}
      {showStats && (
        <div data-sprint-stats className="mt-1 flex flex-wrap gap-3 text-slate-400">
          <span>{`🔥 ${ctx.streak} streak`}</span>
          <span>{`${counted(ctx.wordsToday, "word", undefined, ctx.wordsToday.toLocaleString())} today`}</span>
          {ctx.avgWpm !== null && <span>{`avg ${ctx.avgWpm} wpm`}</span>}
          <span>{`${counted(ctx.sprintLog.length, "sprint")} this session`}</span>
          {ctx.chainTotal > 1 && <span>{`Sprint ${ctx.chainDone + (ctx.phase === "work" ? 1 : 0)} of ${ctx.chainTotal}`}</span>}
        </div>
      )}
    </div>
  );
}
