// Development work on the arcs, as the writing record counts it: the
// project's totals of paid-off plants, answered questions and matrix links,
// handed to the recorder whenever they may have changed. The recorder counts
// each rise; right after a project's record is taken the totals only set the
// starting point.

import type { PlannerStoreHandle } from "./plannerStore";
import type { ProjectRecords } from "../records/projectRecords";
import type { ArcTotals, WritingRecorder } from "../records/writingRecord";

const counted = (list: readonly { readonly [key: string]: unknown }[], status: string) =>
  list.filter((item) => item.status === status).length;

function arcTotalsOf(records: Pick<ProjectRecords, "plantPayoffs" | "storyQuestions" | "cmmState">): ArcTotals {
  const links = records.cmmState.links;
  return {
    plantsPaid: counted(records.plantPayoffs, "paid-off"),
    questionsAnswered: counted(records.storyQuestions, "answered"),
    relationshipLinks: Array.isArray(links) ? links.length : 0,
  };
}

/** Keeps the recorder told of the open project's arc totals; returns the stop. */
export function startArcActivity(store: PlannerStoreHandle, recorder: Pick<WritingRecorder, "noteArcTotals" | "subscribe">): () => void {
  const note = () => {
    const state = store.get();
    if (state.loaded && !state.startScreen) recorder.noteArcTotals(arcTotalsOf(state.records));
  };
  const stopStore = store.subscribe((next, previous) => {
    const { records: a } = next;
    const { records: b } = previous;
    const changed = a.plantPayoffs !== b.plantPayoffs || a.storyQuestions !== b.storyQuestions || a.cmmState !== b.cmmState;
    if (changed || next.projectKey !== previous.projectKey || next.loaded !== previous.loaded) note();
  });
  // A record taken (a project opened, created or reloaded) starts the totals afresh.
  const stopRecorder = recorder.subscribe(note);
  note();
  return () => {
    stopStore();
    stopRecorder();
  };
}
