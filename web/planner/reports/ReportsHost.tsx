// The reports overlay as the planner shows it: fed from the page state, built
// once per change of what it reads, and opening scenes in the beat writer.

import { useMemo, useState, useSyncExternalStore } from "react";
import { useTheme } from "../../platform/theme";
import { allChars } from "../board/derivedLists";
import { useBeatWriter } from "../store/beatWriterContext";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { usePlannerState } from "../store/usePlannerState";
import { verifyRecordChain, type WritingRecorder, type WritingRecordState } from "../records/writingRecord";
import { buildReportModel } from "./reportModel";
import { ReportProjectContext, type ReportProject } from "./reportProject";
import type { SenseCounter } from "./senses/senseCounter";
import { StoryReports } from "./StoryReports";

const whole = (state: PlannerState) => state;
const untracked: WritingRecordState = { record: null, tracking: false };
const noRecorder = { subscribe: () => () => {}, getState: () => untracked };

export function ReportsHost({
  store,
  request,
  onViewChange,
  onClose,
  senseCounter,
  recorder,
}: {
  store: PlannerStoreHandle;
  recorder?: WritingRecorder;
  /** The report asked for, a new object at each opening. */
  request: { view: string | null };
  onViewChange: (id: string) => void;
  onClose: () => void;
  senseCounter: SenseCounter;
}) {
  const [view, setView] = useState(request.view);
  const [shownRequest, setShownRequest] = useState(request);
  if (shownRequest !== request) {
    setShownRequest(request);
    setView(request.view);
  }
  const recordSource = recorder ?? noRecorder;
  const writingRecord = useSyncExternalStore(recordSource.subscribe, recordSource.getState);
  const state = usePlannerState(whole, store);
  const { openBeatWriter } = useBeatWriter();
  const { theme } = useTheme();
  const { board, records, planners, activeId } = state;
  const record = planners.find((planner) => planner.id === activeId);
  const guideCurve = record?.guideCurve;
  const chars = useMemo(() => allChars(board, records.extraChars, planners, activeId), [board, records.extraChars, planners, activeId]);
  const { plantPayoffs, storyQuestions, cmmState, charColors } = records;
  const model = useMemo(
    () =>
      buildReportModel({
        board,
        guideCurve,
        boardId: activeId,
        records: { plantPayoffs, storyQuestions, cmmState, charColors },
        allChars: chars,
        senseCounter,
      }),
    [board, guideCurve, activeId, plantPayoffs, storyQuestions, cmmState, charColors, chars, senseCounter],
  );
  const project = useMemo<ReportProject>(
    () => ({
      board,
      boardId: activeId,
      records: { plantPayoffs, storyQuestions, charProfiles: records.charProfiles, locProfiles: records.locProfiles },
      writingRecord,
      setRecordTracking: (on) => void recorder?.setRecordTracking(on),
      verifyRecord: verifyRecordChain,
    }),
    [board, activeId, plantPayoffs, storyQuestions, records.charProfiles, records.locProfiles, writingRecord, recorder],
  );
  return (
    <ReportProjectContext.Provider value={project}>
      <StoryReports
        model={model}
        projectName={record?.name || "Untitled project"}
        initialView={view}
        isDark={theme === "obsidian"}
        onClose={onClose}
        onViewChange={(id) => {
          setView(id);
          onViewChange(id);
        }}
        onOpenBeat={(slotIdx) => openBeatWriter({ slotIdx, stackIdx: -1 })}
      />
    </ReportProjectContext.Provider>
  );
}
