// The planner's reports overlay: opened on a report (or on the one last
// chosen), fed from the page state, and opening scenes in the beat writer.

import { useCallback, useMemo, useState, useSyncExternalStore } from "react";
import { useTheme } from "../../app/theme";
import { allChars } from "../board/derivedLists";
import type { SenseWordCounter } from "../board/senseData";
import { useBeatWriter } from "../model/beatWriterContext";
import type { PlannerState, PlannerStoreHandle } from "../model/plannerStore";
import { usePlannerState } from "../model/usePlannerState";
import { verifyRecordChain, type WritingRecorder, type WritingRecordState } from "../model/writingRecord";
import { countSenseWords as countSenseWordsInText } from "../writing/senses/senseLexicon";
import { buildReportModel } from "./reportModel";
import { ReportProjectContext, type ReportProject } from "./reportProject";
import { defaultReportId } from "./reportRegistry";
import { StoryReports } from "./StoryReports";

const whole = (state: PlannerState) => state;
const untracked: WritingRecordState = { record: null, tracking: false };
const noRecorder = { subscribe: () => () => {}, getState: () => untracked };

function ReportsHost({
  store,
  view,
  onViewChange,
  onClose,
  countSenseWords,
  recorder,
}: {
  store: PlannerStoreHandle;
  recorder?: WritingRecorder;
  view: string;
  onViewChange: (id: string) => void;
  onClose: () => void;
  countSenseWords: SenseWordCounter;
}) {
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
        countSenseWords,
      }),
    [board, guideCurve, activeId, plantPayoffs, storyQuestions, cmmState, charColors, chars, countSenseWords],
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
        onViewChange={onViewChange}
        onOpenBeat={(slotIdx) => openBeatWriter({ slotIdx, stackIdx: -1 })}
      />
    </ReportProjectContext.Provider>
  );
}

export function useStoryReports(
  store: PlannerStoreHandle,
  { recorder, countSenseWords = countSenseWordsInText }: { recorder?: WritingRecorder; countSenseWords?: SenseWordCounter } = {},
) {
  const [open, setOpen] = useState(false);
  const [view, setView] = useState(defaultReportId);
  const openReports = useCallback((reportId: string | null) => {
    if (reportId !== null) setView(reportId);
    setOpen(true);
  }, []);
  const element = open ? (
    <ReportsHost store={store} view={view} onViewChange={setView} onClose={() => setOpen(false)} countSenseWords={countSenseWords} recorder={recorder} />
  ) : null;
  return { openReports, element };
}
