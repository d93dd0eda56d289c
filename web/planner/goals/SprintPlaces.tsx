// Where the planner page shows its sprint: the bar at the top of the header,
// and, over the story wave, the large clock and the fireworks of a reached goal.

import { useEffect, useRef, useState } from "react";
import { PixelClockOverlay } from "./PixelClock";
import { SprintFireworks } from "./SprintFireworks";
import { SprintTimerBar } from "./SprintTimerBar";
import type { PageSprint } from "./useSprintTimer";

export function SprintBarPlace({ sprint, waveformOpen }: { sprint: PageSprint; waveformOpen: boolean }) {
  if (!sprint.ctx.open) return null;
  return (
    <SprintTimerBar ctx={sprint.ctx} onClose={() => sprint.ctx.setOpen(false)} wordsInSprint={sprint.wordsInSprint} waveformOpen={waveformOpen} />
  );
}

/** Drawn inside a positioned box over the story wave. */
export function SprintWaveOverlay({ sprint }: { sprint: PageSprint }) {
  const { ctx } = sprint;
  const [shown, setShown] = useState(false);
  const seen = useRef(ctx.goalsReached);
  useEffect(() => {
    if (ctx.goalsReached === seen.current) return;
    seen.current = ctx.goalsReached;
    setShown(true);
  }, [ctx.goalsReached]);
  return (
    <>
      {ctx.open && <PixelClockOverlay seconds={ctx.secondsLeft} tone={ctx} quote={ctx.currentQuote} arcH={140} />}
      {shown && <SprintFireworks onDone={() => setShown(false)} />}
    </>
  );
}
