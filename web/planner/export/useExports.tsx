// The page's exports: the Export dialog and what each format writes. Text and
// pictures are saved through the save dialog; print pages open in the
// default application. The dialog closes once a file is written.

import { useCallback, useState } from "react";
import { vantryExportHtmlAndPrint, vantrySaveTextFile, type SaveOutcome } from "../../platform/desktopBridge";
import { cardCache } from "../store/cardCache";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { a3Layout, a4Layout, boardPrintHtml, exportBoardSvg, waveSvg } from "./boardSvg";
import { dataSheetHtml } from "./dataSheet";
import { ExportChooser, type ExportFormat, type ExportScope } from "./ExportChooser";
import { britishDate, safeName } from "./exportRules";
import { activeThread, allThreads } from "./exportScenes";
import { boardOpml, boardText, projectOpml, projectText } from "./textExports";

const lookup = (id: number) => cardCache.get(id);

type Written = SaveOutcome | "opened";

/** Writes one export of the project; the answer says whether a file was written. */
async function runExport(state: PlannerState, format: ExportFormat, scope: ExportScope): Promise<Written> {
  const date = britishDate();
  if (scope === "all" && (format === "txt" || format === "opml")) {
    const threads = allThreads(state, lookup);
    const base = safeName(threads[0]?.name ?? "");
    return format === "txt"
      ? vantrySaveTextFile(projectText(threads, date), `${base}_all_threads.txt`, "File", ["txt"])
      : vantrySaveTextFile(projectOpml(threads), `${base}_all_threads.opml`, "OPML Structure", ["opml"]);
  }
  const thread = activeThread(state, lookup);
  const base = safeName(thread.name);
  const board = () => exportBoardSvg(thread.scenes, thread.actMarkers, thread.actLabels, thread.name, format.includes("a3") ? a3Layout : a4Layout, date);
  const print = async (html: string): Promise<Written> => {
    await vantryExportHtmlAndPrint(html, "export");
    return "opened";
  };
  switch (format) {
    case "txt":
      return vantrySaveTextFile(boardText(thread, date), `${base}_arc.txt`, "File", ["txt"]);
    case "opml":
      return vantrySaveTextFile(boardOpml(thread), `${base}.opml`, "OPML Structure", ["opml"]);
    case "pdf-data":
      return print(dataSheetHtml(thread, date));
    case "pdf-a4-visual":
    case "pdf-a3-visual":
      return print(boardPrintHtml(board(), thread.name, format === "pdf-a3-visual" ? a3Layout : a4Layout));
    case "img-a4":
    case "img-a3":
      return vantrySaveTextFile(board(), `${base}_arc_${format === "img-a3" ? "a3" : "a4"}.svg`, "File", ["svg"]);
    case "svg":
      return vantrySaveTextFile(waveSvg(thread.scenes, thread.actMarkers, thread.actLabels), `${safeName(thread.name || "Story")}_arc.svg`, "SVG Image", ["svg"]);
  }
}

export function useExports(store: PlannerStoreHandle, options: { openStoryBible?: () => void; openCompile?: () => void } = {}) {
  const [open, setOpen] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const openExport = useCallback(() => {
    setError(null);
    setOpen(true);
  }, []);
  const close = () => setOpen(false);
  const onExport = async (format: ExportFormat, scope: ExportScope) => {
    setError(null);
    const outcome = await runExport(store.get(), format, scope);
    if (outcome === "written" || outcome === "opened") close();
    else if (outcome === "failed") setError("The export could not be written.");
  };
  const state = store.get();
  const name = state.planners.find((planner) => planner.id === state.activeId)?.name ?? "";
  const { openStoryBible, openCompile } = options;
  const element = open ? (
    <ExportChooser
      plannerName={name}
      hasMultipleThreads={state.planners.length > 1}
      error={error}
      onClose={close}
      onExport={(format, scope) => void onExport(format, scope)}
      onStoryBible={
        openStoryBible &&
        (() => {
          close();
          openStoryBible();
        })
      }
      onCompile={
        openCompile &&
        (() => {
          close();
          openCompile();
        })
      }
    />
  ) : null;
  return { openExport, element };
}
