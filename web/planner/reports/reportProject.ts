// What some reports read besides the shared model: the open board, the
// project records, the other boards and the writing record with its switch.
// The overlay's host provides it; the embedded demonstration has none.

import { createContext, useContext } from "react";
import type { BoardState } from "../records/boardSchema";
import type { ProjectRecords } from "../records/projectRecords";
import type { ChainCheck, WritingRecord, WritingRecordState } from "../records/writingRecord";

export interface ReportProject {
  board: BoardState;
  boardId: string | null;
  records: Pick<ProjectRecords, "plantPayoffs" | "storyQuestions" | "charProfiles" | "locProfiles">;
  writingRecord: WritingRecordState;
  setRecordTracking: (on: boolean) => void;
  /** Checks the record's chain; the report keeps only the answer for the record it shows. */
  verifyRecord: (record: WritingRecord) => Promise<ChainCheck>;
}

export const ReportProjectContext = createContext<ReportProject | null>(null);

export const useReportProject = () => useContext(ReportProjectContext);
