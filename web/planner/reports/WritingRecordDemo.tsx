// The demonstration Writing Record on its own, for the explanation of the
// record: the reports' embedded mode over an empty board.

import { useMemo } from "react";
import { boardStateFromRecord } from "../records/boardSchema";
import { buildReportModel } from "./reportModel";
import { countSensesHere } from "./senses/senseCounter";
import { StoryReports } from "./StoryReports";

export function WritingRecordDemo({ isDark }: { isDark: boolean }) {
  const model = useMemo(
    () =>
      buildReportModel({
        board: boardStateFromRecord({ id: "demo", name: "Demo", slotIds: [] }),
        guideCurve: null,
        boardId: null,
        records: { plantPayoffs: [], storyQuestions: [], cmmState: {}, charColors: {} },
        allChars: [],
        senseCounter: countSensesHere(() => 0),
      }),
    [],
  );
  return <StoryReports model={model} projectName="" isDark={isDark} embedDemo onClose={() => {}} onOpenBeat={() => {}} />;
}
