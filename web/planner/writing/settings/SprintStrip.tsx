import type { SprintCtx } from "../../goals/useSprintTimer";

export type SprintStripCtx = Pick<
  SprintCtx,
  "phase" | "paused" | "secondsLeft" | "goalWords" | "locked" | "checkinWords" | "start" | "pauseResume" | "stop" | "finishWork" | "setCheckinWords" | "submitCheckin" | "skipCheckin"
>;

export interface SprintStripProps {
  ctx: SprintStripCtx | null;
  sprintWords: number;
  wordLabel: string;
  research: boolean;
  children?: React.ReactNode;
}

const clock = (seconds: number) => {
  const s = Math.max(0, Math.round(seconds));
  return `${String(Math.floor(s / 60)).padStart(2, "0")}:${String(s % 60).padStart(2, "0")}`;
};

function phaseLabel(ctx: SprintStripCtx): string {
  if (ctx.paused) return "Paused";
  if (ctx.phase === "work") return "Sprint";
  if (ctx.phase === "break") return "Break";
  return "Check-in";
}

function SprintWords({ words }: { words: number }) {
  return (
    <span data-sprint-words>
      {"Sprint words: "}
      <span className={words > 0 ? "font-semibold text-emerald-600" : ""}>{words}</span>
    </span>
  );
}

/** The check-in, where the writer logs the sprint's words: the field starts at the words the sprint counted. */
function CheckIn({ ctx, sprintWords, button }: { ctx: SprintStripCtx; sprintWords: number; button: string }) {
  return (
    <span className="flex flex-wrap items-center gap-x-2 gap-y-0.5 whitespace-nowrap" data-sprint-checkin>
      <span className="font-semibold">Sprint complete — log your words</span>
      <SprintWords words={sprintWords} />
      <label className="flex items-center gap-1">
        How many words did you write?
        <input
          type="number"
          aria-label="Words written"
          placeholder="e.g. 312"
          className="w-20 rounded border border-black/20 bg-transparent px-1 py-0.5 text-inherit"
          value={ctx.checkinWords}
          onChange={(event) => ctx.setCheckinWords(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") ctx.submitCheckin();
          }}
        />
      </label>
      <button type="button" className={`${button} font-semibold`} onClick={ctx.submitCheckin}>
        Save &amp; Break
      </button>
      <button type="button" className={button} onClick={ctx.skipCheckin}>
        Skip
      </button>
    </span>
  );
}

/** The writing column's bottom row: the sprint timer while writing, and the note's word count. */
export function SprintStrip({ ctx, sprintWords, wordLabel, research, children }: SprintStripProps) {
  const button = "rounded px-2 py-0.5 hover:bg-black/10";
  const goal = ctx?.goalWords ?? null;
  const share = goal ? Math.min(100, (sprintWords / goal) * 100) : 0;
  return (
    <div
      className="flex min-h-[50px] shrink-0 items-center gap-2 rounded-b-lg border-t border-black/10 px-4 py-1 text-xs"
      style={research ? { background: "rgb(162, 15, 13)", color: "white" } : undefined}
      data-sprint-strip
    >
      {ctx &&
        (ctx.phase === "idle" ? (
          <button type="button" className={button} onClick={ctx.start}>
            Start Sprint
          </button>
        ) : ctx.phase === "checkin" ? (
          <CheckIn ctx={ctx} sprintWords={sprintWords} button={button} />
        ) : (
          <>
            <span className="font-semibold">{phaseLabel(ctx)}</span>
            <span className="tabular-nums">{clock(ctx.secondsLeft)}</span>
            <button type="button" className={button} onClick={ctx.pauseResume}>
              {ctx.paused ? "Resume" : "Pause"}
            </button>
            {/* Stopping during work ends the period early, into the check-in that logs its words; lock mode allows no stopping mid-sprint. */}
            {!(ctx.phase === "work" && ctx.locked) && (
              <button type="button" className={button} onClick={ctx.phase === "work" ? ctx.finishWork : ctx.stop}>
                Stop sprint
              </button>
            )}
            <SprintWords words={sprintWords} />
            {goal !== null && (
              <>
                <span>/ {goal}</span>
                <span className="inline-block h-1 w-[52px] overflow-hidden rounded bg-black/10">
                  <span className={`block h-full ${share >= 100 ? "bg-emerald-500" : "bg-indigo-500"}`} style={{ width: `${share}%` }} />
                </span>
              </>
            )}
          </>
        ))}
      {children}
      <span className="ml-auto whitespace-nowrap">
        {wordLabel}
        {" in note"}
      </span>
    </div>
  );
}
