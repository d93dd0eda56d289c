// Writing Record: whether tracking is on, whether the chain verifies, the
// development and writing figures, the writing-days calendar, the word-count
// time-lapse, gaps and flags, and the session log. It shows the built-in
// demonstration when asked, and only that when embedded.

import { useEffect, useMemo, useRef, useState } from "react";
import { summariseRecord, verifyRecordChain, type ChainCheck, type RecordSummary, type WritingRecord } from "../records/writingRecord";
import { useReportProject } from "./reportProject";
import type { ReportViewProps } from "./reportView";
import {
  demoRecord,
  formatDay,
  formatDuration,
  lapseFrames,
  lapsePoints,
  lapseStepMs,
  pastedShare,
  recordCalendar,
  type LapseFrame,
} from "./writingRecordReport";
import { EmptyText, Panel, SectionHeader, Tiles } from "./widgets";
import { counted } from "../text/counted";

const grouped = (n: number) => n.toLocaleString();

/** The chain's verdict for the record on screen: an answer for an older record is dropped. */
function useChainCheck(record: WritingRecord | null, demo: boolean, verify: (record: WritingRecord) => Promise<ChainCheck>) {
  const [check, setCheck] = useState<{ record: WritingRecord; result: ChainCheck } | null>(null);
  const latest = useRef<WritingRecord | null>(null);
  useEffect(() => {
    latest.current = record;
    if (demo || !record || record.entries.length === 0) return;
    void verify(record).then((result) => {
      if (latest.current === record) setCheck({ record, result });
    });
  }, [record, demo, verify]);
  if (!record || record.entries.length === 0) return "none" as const;
  if (demo) return { ok: true, brokenAt: null };
  return check?.record === record ? check.result : null;
}

function Integrity({ verdict, entries }: { verdict: ReturnType<typeof useChainCheck>; entries: number }) {
  const [mark, title, text] =
    verdict === "none"
      ? ["·", "No entries yet", "Start writing with tracking on to build the record."]
      : verdict === null
        ? ["…", "Verifying", ""]
        : verdict.ok
          ? ["✓", "Verified: chain intact", `${entries} linked entries, unbroken from the first. Any edit or backdate would break this chain.`]
          : [
              "✕",
              "Chain broken: record was altered",
              `Tampering detected at entry #${verdict.brokenAt}. The record can no longer be trusted end to end.`,
            ];
  const tone = verdict === "none" || verdict === null ? "muted" : verdict.ok ? "good" : "crit";
  return (
    <Panel title="Record integrity" note="SHA-256 hash chain · on-device">
      <div className={`rh-verdict rh-verdict-${tone}`} data-verdict={tone}>
        <span className="rh-verdict-mark">{mark}</span>
        <div>
          <b>{title}</b>
          <p>{text}</p>
        </div>
      </div>
    </Panel>
  );
}

function Status({
  demo,
  embedded,
  tracking,
  setDemo,
  setTracking,
}: {
  demo: boolean;
  embedded: boolean;
  tracking: boolean;
  setDemo: (on: boolean) => void;
  setTracking: (on: boolean) => void;
}) {
  const [asking, setAsking] = useState(false);
  if (demo) {
    return (
      <div className="rh-panel rh-record-status" data-status="demo">
        <span className="rh-chip rh-chip-warn">Example data</span>
        <p>This is a demonstration Writing Record with sample data, not your project. Turn tracking on to start building your own.</p>
        {!embedded && (
          <div className="rh-buttons">
            <button type="button" className="rh-button" onClick={() => setDemo(false)}>
              Exit demo
            </button>
            <button
              type="button"
              className="rh-button rh-button-main"
              onClick={() => {
                setDemo(false);
                setTracking(true);
              }}
            >
              Turn it on
            </button>
          </div>
        )}
      </div>
    );
  }
  return (
    <div className="rh-panel rh-record-status" data-status={tracking ? "on" : "paused"}>
      <span className={`rh-chip ${tracking ? "rh-chip-good" : "rh-chip-muted"}`}>{tracking ? "Tracking on" : "Tracking paused"}</span>
      <p>
        {tracking
          ? "Every writing and development session is being recorded on this device."
          : "Tracking is off. Any writing done now is not recorded and will show as a gap in the record."}
      </p>
      <div className="rh-buttons">
        {tracking ? (
          <button type="button" className="rh-button" onClick={() => setAsking(true)}>
            Pause tracking
          </button>
        ) : (
          <button type="button" className="rh-button rh-button-main" onClick={() => setTracking(true)}>
            Resume tracking
          </button>
        )}
        <button type="button" className="rh-button" onClick={() => setDemo(true)}>
          View demo
        </button>
      </div>
      {asking && (
        <div role="alertdialog" aria-label="Stop tracking?" className="rh-confirm">
          <b>Stop tracking?</b>
          <span> Work done while off is not recorded and appears as a gap. </span>
          <button
            type="button"
            className="rh-button rh-button-crit"
            onClick={() => {
              setAsking(false);
              setTracking(false);
            }}
          >
            Stop tracking
          </button>
          <button type="button" className="rh-button" onClick={() => setAsking(false)}>
            Keep tracking
          </button>
        </div>
      )}
    </div>
  );
}

function Provenance({ summary }: { summary: RecordSummary }) {
  const kind = (name: string) => grouped(summary.devKinds[name] ?? 0);
  const cells: [string, string][] = [
    ["Time developing", formatDuration(summary.activeDevSec)],
    ["Development edits", grouped(summary.devChanges)],
    ["Plants paid off", kind("plant-paid")],
    ["Questions answered", kind("question-answered")],
    ["Relationships forged", kind("relationship-linked")],
  ];
  return (
    <Panel title="Provenance of development" note="what was built, not just typed">
      <p>
        This project was <b>developed</b>, not only typed. These are the authorial decisions recorded in the chain, the structural work a
        written book carries and a generated one never does.
      </p>
      <div className="rh-cells">
        {cells.map(([label, value]) => (
          <div key={label} className="rh-cell-box" data-cell={label}>
            <span>{label}</span>
            <b>{value}</b>
          </div>
        ))}
      </div>
    </Panel>
  );
}

function Calendar({ summary, history, now }: { summary: RecordSummary; history: { readonly [day: string]: number }; now: number }) {
  const weeks = useMemo(
    () => recordCalendar({ createdAt: summary.createdAt, history, writingDays: summary.writingDays, now }),
    [summary, history, now],
  );
  const frames = lapseFrames(history);
  const total = frames[frames.length - 1]?.words ?? 0;
  return (
    <Panel title="Writing days" note="darker = more words that day">
      <div className="rh-calendar" data-calendar>
        {weeks.map((week, w) => (
          <div key={w} className="rh-week">
            {week.map((day, d) =>
              day === null ? (
                <span key={d} className="rh-day rh-day-pad" />
              ) : (
                <span
                  key={day.key}
                  className={`rh-day${day.shade === null && (day.writing || day.words > 0) ? " rh-day-tint" : ""}`}
                  style={day.shade === null ? undefined : { background: `color-mix(in srgb, var(--rh-accent) ${day.shade}%, transparent)` }}
                  title={`${day.key}: ${counted(day.words, "word", undefined, grouped(day.words))}`}
                  data-day={day.key}
                />
              ),
            )}
          </div>
        ))}
      </div>
      <div className="rh-legend">
        <span>Total {counted(total, "word", undefined, grouped(total))}</span>
        <span>·</span>
        <span>{summary.writingDays.size} writing days</span>
        <span>·</span>
        <span>{grouped(summary.keystrokes)} keystrokes</span>
      </div>
    </Panel>
  );
}

function TimeLapse({ frames }: { frames: readonly LapseFrame[] }) {
  const [at, setAt] = useState(frames.length - 1);
  const [playing, setPlaying] = useState(false);
  const last = frames.length - 1;
  useEffect(() => {
    if (!playing) return;
    if (at >= last) {
      setPlaying(false);
      return;
    }
    const timer = setTimeout(() => setAt((k) => Math.min(last, k + 1)), lapseStepMs(frames.length));
    return () => clearTimeout(timer);
  }, [playing, at, last, frames.length]);
  if (frames.length < 2) {
    return (
      <Panel title="Composition time-lapse" note="word counts only · never your text">
        <EmptyText>Write across more than one day with tracking on, and your manuscript’s growth will replay here.</EmptyText>
      </Panel>
    );
  }
  const shown = Math.min(at, last);
  const frame = frames[shown];
  const play = () => {
    if (playing) setPlaying(false);
    else {
      if (shown >= last) setAt(0);
      setPlaying(true);
    }
  };
  return (
    <Panel title="Composition time-lapse" note="word counts only · never your text">
      <div className="rh-lapse-head">
        <b data-lapse-words>{counted(frame.words, "word", undefined, grouped(frame.words))}</b>
        <span>{formatDay(frame.key, { year: "numeric", month: "short", day: "numeric" })}</span>
        <span data-lapse-day>
          day {shown + 1} of {frames.length}
        </span>
        <button type="button" className="rh-button" data-lapse-play onClick={play}>
          {playing ? "❚❚ Pause" : shown >= last ? "↺ Replay" : "▶ Play"}
        </button>
      </div>
      <svg className="rh-chart" viewBox="0 0 900 216" preserveAspectRatio="none" role="img" aria-label="Cumulative words">
        <polyline className="rh-line" fill="none" points={lapsePoints(frames, shown)} />
      </svg>
      <input
        type="range"
        className="rh-lapse-slider"
        aria-label="Day"
        min={0}
        max={last}
        value={shown}
        onChange={(event) => {
          setPlaying(false);
          setAt(Number(event.target.value));
        }}
      />
    </Panel>
  );
}

const sessionLogLimit = 60;

function SessionLog({ summary }: { summary: RecordSummary }) {
  const sessions = [...summary.sessions].sort((a, b) => b.start - a.start).slice(0, sessionLogLimit);
  return (
    <Panel title="Session log" note="most recent first">
      {sessions.length === 0 ? (
        <EmptyText>No writing sessions recorded yet.</EmptyText>
      ) : (
        <table className="rh-table" data-sessions>
          <thead>
            <tr>
              <th>Date</th>
              <th>Active</th>
              <th>Keystrokes</th>
              <th>Net words</th>
              <th>Pastes</th>
            </tr>
          </thead>
          <tbody>
            {sessions.map((session, k) => (
              <tr key={k}>
                <td>{new Date(session.start).toLocaleString(undefined, { dateStyle: "medium", timeStyle: "short" })}</td>
                <td>{formatDuration(session.activeSec)}</td>
                <td>{grouped(session.keystrokes)}</td>
                <td>{`${session.net >= 0 ? "+" : ""}${grouped(session.net)}`}</td>
                <td>{session.pasteCount > 0 ? `${session.pasteCount} (${grouped(session.pasteChars)}c)` : "—"}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </Panel>
  );
}

const untracked = { record: null, tracking: false };

export function RecordView({ demo: embedded = false }: ReportViewProps) {
  const project = useReportProject();
  const [demoMode, setDemoMode] = useState(embedded);
  const demo = embedded || demoMode || !project;
  const [now] = useState(() => Date.now());
  const sample = useMemo(() => demoRecord(now), [now]);
  const { record: ownRecord, tracking } = project?.writingRecord ?? untracked;
  const record = demo ? sample.record : ownRecord;
  const history = demo ? sample.wordHistory : (project?.board.wordHistory ?? {});
  const summary = useMemo(() => summariseRecord(record), [record]);
  const verdict = useChainCheck(record, demo, project?.verifyRecord ?? verifyRecordChain);
  const frames = useMemo(() => lapseFrames(history), [history]);
  const setTracking = (on: boolean) => project?.setRecordTracking(on);

  const header = (
    <SectionHeader
      title="Writing Record"
      subtitle="A continuous, on-device, tamper-evident record of how this project was written and developed. Opt-in and private. The record travels inside the .qlrc file."
    />
  );
  if (!demo && !tracking && (ownRecord?.entries.length ?? 0) === 0) {
    return (
      <>
        {header}
        <div className="rh-panel rh-record-hero" data-record-hero>
          <h3>Prove your work is your own.</h3>
          <p>
            Turn on the Writing Record to keep a private, on-device log of how this project is written and developed: writing days, active
            time, keystrokes vs. pastes, and development activity. Nothing leaves your machine, and the record is saved inside your .qlrc so
            it follows the project. It is tamper-evident: any later edit to the log is detectable.
          </p>
          <div className="rh-buttons">
            <button type="button" className="rh-button rh-button-main" onClick={() => setTracking(true)}>
              Start tracking this project
            </button>
            <button type="button" className="rh-button" onClick={() => setDemoMode(true)}>
              View demo
            </button>
          </div>
        </div>
      </>
    );
  }
  const created = summary.createdAt === null ? "" : `since ${new Date(summary.createdAt).toLocaleDateString()}`;
  return (
    <>
      {header}
      <Status demo={demo} embedded={embedded || !project} tracking={tracking} setDemo={setDemoMode} setTracking={setTracking} />
      <Integrity verdict={verdict} entries={record?.entries.length ?? 0} />
      <Provenance summary={summary} />
      <Tiles
        tiles={[
          { label: "Writing days", value: summary.writingDays.size, sub: created },
          { label: "Time writing", value: formatDuration(summary.activeWriteSec), sub: "active, idle-filtered" },
          { label: "Time developing", value: formatDuration(summary.activeDevSec), sub: "planning & structure" },
          {
            label: "Typed vs pasted",
            value: `${pastedShare(summary)}%`,
            sub: `${counted(summary.pasteCount, "paste")} logged`,
          },
        ]}
      />
      <Calendar summary={summary} history={history} now={now} />
      <TimeLapse key={demo ? "demo" : "own"} frames={frames} />
      {(summary.offPeriods.length > 0 || summary.anomalies.length > 0) && (
        <Panel title="Gaps & flags" note="shown openly, not hidden">
          <ul className="rh-insights">
            {summary.offPeriods.map((period, k) => (
              <li key={`off-${k}`} className="rh-insight rh-insight-warn" data-flag="off">
                <span className="rh-dot" />
                <span>
                  <b>Tracking was off</b>
                  {` from ${new Date(period.from).toLocaleDateString()} ${
                    period.to === null ? "(still off)" : `to ${new Date(period.to).toLocaleDateString()}`
                  }. Work done in this window is not recorded.`}
                </span>
              </li>
            ))}
            {summary.anomalies.map((text, k) => (
              <li key={`flag-${k}`} className="rh-insight rh-insight-crit" data-flag="anomaly">
                <span className="rh-dot" />
                <span>{text}</span>
              </li>
            ))}
          </ul>
        </Panel>
      )}
      <SessionLog summary={summary} />
    </>
  );
}
