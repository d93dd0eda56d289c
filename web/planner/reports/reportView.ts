// What every report view is given.

import type { ReportModel } from "./reportModel";

export interface ReportViewProps {
  model: ReportModel;
  /** Opens the scene drawer on a row position. */
  openScene: (row: number) => void;
  /** Switches to another report. */
  go: (reportId: string) => void;
  /** The built-in demonstration data instead of the project's (the embedded mode). */
  demo?: boolean;
}
