// The full-window Story Reports overlay: header with the readiness pill,
// the navigation rail, the report canvas with its help box, the scene
// drawer and the print path. Reports come from the registry.

import { useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { createPortal, flushSync } from "react-dom";
import { vantryExportHtmlAndPrint } from "../../platform/desktopBridge";
import { ReportCanvasContext } from "./blocksInView";
import { storyHealth } from "./health";
import { ScoreRing } from "./HealthView";
import { printDocument } from "./reportPrint";
import { reportGroups, reportOf, reports, type ReportDefinition } from "./reportRegistry";
import type { ReportModel } from "./reportModel";
import { SceneDrawer } from "./SceneDrawer";
import { sensesCounted } from "./senses/useSenses";
import "./reportStyles.css";
import { counted } from "../text/counted";

export interface StoryReportsProps {
  model: ReportModel;
  projectName: string;
  /** The report shown first; an id that is none of them shows Story Health. */
  initialView?: string | null;
  isDark: boolean;
  /** Only the Writing Record, in its demonstration, without the overlay. */
  embedDemo?: boolean;
  onClose: () => void;
  onOpenBeat: (slotIndex: number) => void;
  /** Told when the writer chooses another report. */
  onViewChange?: (reportId: string) => void;
  /** Hands the print page on; the desktop's print export by default. */
  print?: (html: string) => void;
}

const printReport = (html: string) => void vantryExportHtmlAndPrint(html, "report");

function HelpBox({ report, model }: { report: ReportDefinition; model: ReportModel }) {
  // Whether a report is empty may wait on its sensory words: until the writer
  // opens or closes the box, it follows that.
  const empty = useSyncExternalStore(model.watchSenses, () => report.isEmpty(model));
  const [chosen, setOpen] = useState<boolean | null>(null);
  const open = chosen ?? empty;
  return (
    <div className="rh-help" data-help={open ? "open" : "closed"}>
      <button type="button" className="rh-help-toggle" aria-expanded={open} onClick={() => setOpen(!open)}>
        How this report works, and how to fill it {open ? "▲" : "▼"}
      </button>
      {open && (
        <div className="rh-help-body">
          <div>
            <h4>What it shows</h4>
            <p>{report.help.what}</p>
          </div>
          <div>
            <h4>Why it matters</h4>
            <p>{report.help.why}</p>
          </div>
          <div>
            <h4>How to populate it</h4>
            <ul>
              {report.help.populate.map((line) => (
                // Fixed texts of the program, with bold markup for board features.
                <li key={line} dangerouslySetInnerHTML={{ __html: line }} />
              ))}
            </ul>
          </div>
        </div>
      )}
    </div>
  );
}

/** How long each slice of the work done ahead of the reports may take, between the writer's presses. */
const workAheadSliceMs = 8;

/**
 * Works ahead on the model once the overlay is drawn, a slice after each
 * frame: timers run back to back would hold the frames back.
 */
function useWorkAhead(model: ReportModel, shown: boolean) {
  useEffect(() => {
    if (!shown) return;
    let frame = 0;
    let timer = 0;
    const afterFrame = () => (frame = requestAnimationFrame(() => (timer = window.setTimeout(slice))));
    const slice = () => model.workAhead(workAheadSliceMs) && afterFrame();
    afterFrame();
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [model, shown]);
}

const generatedDate = () => new Date().toLocaleDateString(undefined, { day: "numeric", month: "long", year: "numeric" });

export function StoryReports(props: StoryReportsProps) {
  const { model, projectName, initialView, isDark, embedDemo, onClose, onOpenBeat, onViewChange, print = printReport } = props;
  const [current, setCurrent] = useState(() => reportOf(initialView).id);
  // Followed as it is drawn, not in an effect: an effect left over from the
  // first drawing could undo a choice the writer made at once.
  const [firstView, setFirstView] = useState(initialView);
  if (firstView !== initialView) {
    setFirstView(initialView);
    setCurrent(reportOf(initialView).id);
  }
  const [drawerSlot, setDrawerSlot] = useState<number | null>(null);
  const [printing, setPrinting] = useState(false);
  const canvas = useRef<HTMLDivElement>(null);
  const canvasContext = useMemo(() => ({ scroller: canvas, whole: printing }), [printing]);
  const latest = useRef({ drawerSlot, onClose });
  latest.current = { drawerSlot, onClose };

  useWorkAhead(model, !embedDemo);
  useEffect(() => {
    if (embedDemo) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      if (latest.current.drawerSlot !== null) setDrawerSlot(null);
      else latest.current.onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [embedDemo]);

  const theme = `rh${isDark ? " rh-theme-dark" : ""}`;
  if (embedDemo) {
    const record = reports.find((report) => report.id === "record");
    return (
      <div className={`${theme} rh-embed`}>
        {record && <record.View model={model} openScene={() => {}} go={() => {}} demo />}
      </div>
    );
  }
  const report = reportOf(current);
  const health = storyHealth(model);
  const choose = (id: string) => {
    if (id === report.id) return;
    setCurrent(id);
    onViewChange?.(id);
  };
  const openScene = (row: number) => setDrawerSlot(model.rows[row]?.i ?? null);
  const drawerRow = drawerSlot === null ? undefined : model.rowOfSlot.get(drawerSlot);
  const printCanvas = () => {
    if (!canvas.current) return;
    // The print page holds the whole report, the parts of long lists not yet scrolled to as well.
    flushSync(() => setPrinting(true));
    const canvasHtml = canvas.current.innerHTML;
    setPrinting(false);
    print(printDocument({ projectName, reportTitle: report.title, canvasHtml }));
  };
  const savePdf = () => {
    if (report.pdf?.disabledTitle || !canvas.current) return;
    // The report is printed with its sensory words: while they are being counted, once they are in.
    if (model.senses === null) void sensesCounted(model).then(printCanvas);
    else printCanvas();
  };

  return createPortal(
    <div className={`report-overlay ${theme}`} data-report={report.id}>
      <header className="rh-header">
        <button type="button" className="rh-back" onClick={onClose}>
          Planner
        </button>
        <span className="rh-mark">◆</span>
        <div>
          <div className="rh-title">Story Reports</div>
          <div className="rh-subline">
            {counted(model.rows.length, "scene")} · {counted(model.acts.length, "act")} · {counted(model.allChars.length, "character")}
          </div>
        </div>
        <div className="rh-header-end">
          <button
            type="button"
            className="rh-pdf"
            title={report.pdf?.disabledTitle ?? "Save this report as a PDF"}
            disabled={!!report.pdf?.disabledTitle}
            onClick={savePdf}
          >
            {report.pdf?.label ?? "Save as PDF"}
          </button>
          <div className="rh-pill" title="Manuscript readiness">
            <ScoreRing score={health.score} size={30} />
            <div className="rh-pill-lines">
              <span>Readiness</span>
              <b>{health.band}</b>
            </div>
          </div>
          <button type="button" className="rh-close" title="Close (Esc)" onClick={onClose}>
            ×
          </button>
        </div>
      </header>
      <div className="rh-body">
        <nav className="rh-rail" aria-label="Reports">
          {reportGroups.map((group) => {
            const entries = reports.filter((entry) => entry.group === group);
            if (entries.length === 0) return null;
            return (
              <div key={group} className="rh-group">
                <div className="rh-group-title">{group}</div>
                {entries.map((entry) => {
                  const tag = entry.tag?.(model) ?? 0;
                  return (
                    <button
                      type="button"
                      key={entry.id}
                      className="rh-nav"
                      aria-current={entry.id === report.id ? "page" : undefined}
                      data-nav={entry.id}
                      onClick={() => choose(entry.id)}
                    >
                      {entry.label}
                      {tag > 0 && <span className="rh-tag">{tag}</span>}
                    </button>
                  );
                })}
              </div>
            );
          })}
          <p className="rh-footer">Every figure is computed from this project's own data. Click any scene to open it in the Beat Writer.</p>
        </nav>
        <div className="rh-canvas" ref={canvas}>
          <div className="rh-print-header">
            <div className="rh-print-project">{projectName}</div>
            <div>
              {report.title} · {counted(model.rows.length, "scene")} · generated {generatedDate()}
            </div>
          </div>
          <HelpBox key={report.id} report={report} model={model} />
          <ReportCanvasContext.Provider value={canvasContext}>
            <report.View model={model} openScene={openScene} go={choose} />
          </ReportCanvasContext.Provider>
        </div>
      </div>
      {drawerRow !== undefined && (
        <SceneDrawer
          model={model}
          row={drawerRow}
          onClose={() => setDrawerSlot(null)}
          onOpenBeat={() => {
            onClose();
            onOpenBeat(drawerSlot!);
          }}
        />
      )}
    </div>,
    document.body,
  );
}
