import type { SprintCtx } from "../../goals/useSprintTimer";

export type SprintStripCtx = Pick<SprintCtx, "phase" | "paused" | "secondsLeft" | "goalWords" | "start" | "pauseResume" | "stop">;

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

/** The writing column's bottom row: the sprint timer while writing, and the note's word count. */
export function SprintStrip({ ctx, sprintWords, wordLabel, research, children }: SprintStripProps) {
  const button = "rounded px-2 py-0.5 hover:bg-black/10";
  const goal = ctx?.goalWords ?? null;
  const share = goal ? Math.min(100, (sprintWords / goal) * 100) : 0;
  return (
    <div
      className="flex h-[50px] shrink-0 items-center gap-2 rounded-b-lg border-t border-black/10 px-4 text-xs"
      style={research ? { background: "rgb(162, 15, 13)", color: "white" } : undefined}
      data-sprint-strip
    >
      {ctx &&
        (ctx.phase === "idle" ? (
          <button type="button" className={button} onClick={ctx.start}>
            Start Sprint
          </button>
        ) : (
          <>
            <span className="font-semibold">{phaseLabel(ctx)}</span>
            <span className="tabular-nums">{clock(ctx.secondsLeft)}</span>
            <button type="button" className={button} onClick={ctx.pauseResume}>
              {ctx.paused ? "Resume" : "Pause"}
            </button>
            <button type="button" className={button} onClick={ctx.stop}>
              Stop sprint
            </button>
            <span>
              {"Sprint words: "}
              <span className={sprintWords > 0 ? "font-semibold text-emerald-600" : ""}>{sprintWords}</span>
            </span>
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
      <span className="ml-auto">
        {wordLabel}
        {" in note"}
      </span>
    </div>
  );
}
