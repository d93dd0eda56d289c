// The Arcs overview: every question, plant and knowledge item of the project
// as one row of its steps on the board, over the whole window, with filters
// by kind, character, status and name. Rows are drawn once they come near
// the visible part of the list.

import { memo, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import type { CardUidMap } from "../store/cardUids";
import { characterColor, inkOf } from "../records/colors";
import { ArcNoteEditor } from "./ArcNoteEditor";
import { buildArcCells, filterArcRows, openingFilters, type ArcCell, type ArcRow, type OverviewFilters, type StatusFilter } from "./arcOverviewRows";
import { isClosedArcStatus, type ArcKind, type ArcNote, type KnowledgeItem, type PlantPayoff, type StoryQuestion } from "../records/arcRecords";

type BuildWhich = "start" | "mid" | "end";

export interface ArcsMatrixProps {
  onClose(): void;
  storyQuestions: readonly StoryQuestion[];
  plantPayoffs: readonly PlantPayoff[];
  knowledgeItems: readonly KnowledgeItem[];
  slotTitles: readonly (string | null | undefined)[];
  stackTitles: readonly (readonly (string | null | undefined)[] | null | undefined)[];
  cardUidToPos: CardUidMap;
  allChars: readonly string[];
  charColors?: Readonly<Record<string, string>>;
  onUpdateArcNote(kind: ArcKind, id: string, slotIdx: number, note: ArcNote | null): void;
  onOpenBeat(slot: number, stack: number | null): void;
  onBuildArcStep(kind: ArcKind, id: string, which: BuildWhich): void;
  onEditArc(kind: ArcKind, id: string): void;
  /** The board the cells name; items of other boards only show their stored places. */
  activeBoardId: string | null;
  planners: readonly { id: string; name: string }[];
}

const kindToggles: readonly { kind: ArcKind; label: string; color: string }[] = [
  { kind: "sq", label: "Questions", color: "#365690" },
  { kind: "pp", label: "Plants", color: "#0d736a" },
  { kind: "kn", label: "Knowledge", color: "#4e3478" },
];
const statusToggles: readonly StatusFilter[] = ["all", "open", "closed"];
const cellWidth = 170;
const nameWidth = 300;

/** A row's place in the list: empty until it comes within 400 px of the visible part, then drawn for good. */
function LazyArcRow({ root, children }: { root: Element | null; children: () => ReactNode }) {
  const holder = useRef<HTMLDivElement>(null);
  const [shown, setShown] = useState(false);
  useEffect(() => {
    const element = holder.current;
    if (shown || !element) return;
    const observer = new IntersectionObserver(
      (entries) => {
        if (entries.some((entry) => entry.isIntersecting)) setShown(true);
      },
      { root, rootMargin: "400px 0px" },
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, [root, shown]);
  return (
    <div ref={holder} data-lazy-row={shown ? "shown" : "waiting"} style={shown ? undefined : { minHeight: 150 }}>
      {shown && children()}
    </div>
  );
}

interface RowProps {
  row: ArcRow;
  slotTitles: ArcsMatrixProps["slotTitles"];
  stackTitles: ArcsMatrixProps["stackTitles"];
  onUpdateArcNote: ArcsMatrixProps["onUpdateArcNote"];
  onOpenBeat: ArcsMatrixProps["onOpenBeat"];
  onBuildArcStep: ArcsMatrixProps["onBuildArcStep"];
  onEditArc: ArcsMatrixProps["onEditArc"];
}

function cellTitle(cell: ArcCell, own: boolean, slotTitles: RowProps["slotTitles"], stackTitles: RowProps["stackTitles"]): string {
  if (cell.stack === null) return (own && slotTitles[cell.slot]) || `Scene ${cell.slot + 1}`;
  return (own && stackTitles[cell.slot]?.[cell.stack]) || `Card ${cell.stack + 2}`;
}

const ArcRowView = memo(function ArcRowView({ row, slotTitles, stackTitles, onUpdateArcNote, onOpenBeat, onBuildArcStep, onEditArc }: RowProps) {
  const own = row.otherBoards === null;
  const closed = isClosedArcStatus(row.status);
  const buildTitle = "Create a placeholder scene in Orphan Scenes and link it to this arc step";
  return (
    <div className="flex min-w-max items-stretch border-b border-white/10" data-arc-row={`${row.kind}:${row.id}`}>
      <div className="sticky left-0 z-[1] flex shrink-0 flex-col gap-1 bg-slate-900 px-3 py-2" style={{ width: nameWidth, borderLeft: `3px solid ${row.typeColor}` }}>
        <div className="text-[10px] font-semibold uppercase tracking-wide" style={{ color: inkOf(row.typeColor, "#f1f5f9") }}>
          {row.typeLabel}
        </div>
        <div className="text-[13px] font-semibold leading-snug" style={{ display: "-webkit-box", WebkitLineClamp: 4, WebkitBoxOrient: "vertical", overflow: "hidden" }}>
          {row.name}
        </div>
        <div className="text-[10px] capitalize" style={{ color: closed ? "#4ade80" : "rgba(226,232,240,0.7)" }}>
          {row.status}
        </div>
        {row.otherBoards && (
          <div className="flex flex-wrap gap-1" data-row-boards="">
            {row.otherBoards.map((name) => (
              <span key={name} className="rounded-full bg-white/10 px-2 text-[10px]">
                {name}
              </span>
            ))}
          </div>
        )}
        <button
          type="button"
          className="mt-auto self-start rounded border border-white/15 px-2 py-0.5 text-[10px] hover:bg-white/10"
          title="Open this arc in its panel to edit characters, remove steps, or delete it"
          onClick={() => onEditArc(row.kind, row.id)}
        >
          Edit arc details
        </button>
      </div>
      {row.cells.map((cell) => (
        <div key={`${cell.slot}.${cell.stack ?? "p"}`} className="flex shrink-0 flex-col gap-0.5 px-2 py-2" style={{ width: cellWidth }} data-arc-cell={`${cell.slot}${cell.stack === null ? "" : `.${cell.stack}`}`}>
          <div className="flex items-center gap-1 text-[10px] text-slate-300">
            <span>
              #{String(cell.slot + 1).padStart(2, "0")}
              {cell.stack !== null && `.${cell.stack + 1}`}
            </span>
            {cell.stack !== null && <span className="rounded bg-white/10 px-1 text-[9px]">in stack</span>}
            {cell.label && (
              <span className="font-semibold" style={{ color: inkOf(cell.color, "#f1f5f9") }}>
                {cell.label}
              </span>
            )}
          </div>
          <div className="flex items-start gap-1">
            <div className="min-w-0 flex-1 text-[11px] leading-tight" style={{ color: cell.label ? undefined : inkOf(cell.color, "#f1f5f9") }}>
              {cellTitle(cell, own, slotTitles, stackTitles)}
            </div>
            {own && (
              <button type="button" title="Open beat writer" className="shrink-0 opacity-70 hover:opacity-100" onClick={() => onOpenBeat(cell.slot, cell.stack)}>
                <img src="/icons/book.png" alt="" className="h-4 w-4" />
              </button>
            )}
          </div>
          <ArcNoteEditor
            slotIdx={cell.slot}
            arcNote={row.arcNotes?.[String(cell.slot)] ?? null}
            cardW={cellWidth - 16}
            dark
            onUpdate={(slot, note) => onUpdateArcNote(row.kind, row.id, slot, note)}
          />
        </div>
      ))}
      {own && (!row.startPlaced || !row.endPlaced) && (
        <div className="flex shrink-0 flex-col gap-1 px-2 py-2" style={{ width: cellWidth }} data-build-step="">
          <div className="text-[10px] font-semibold uppercase tracking-wide opacity-60">Build a step</div>
          {!row.startPlaced && (
            <button type="button" title={buildTitle} className="rounded bg-white/10 px-2 py-0.5 text-left text-[11px] hover:bg-white/20" onClick={() => onBuildArcStep(row.kind, row.id, "start")}>
              + Arc Start
            </button>
          )}
          <button type="button" title={buildTitle} className="rounded bg-white/10 px-2 py-0.5 text-left text-[11px] hover:bg-white/20" onClick={() => onBuildArcStep(row.kind, row.id, "mid")}>
            + Arc Step
          </button>
          {!row.endPlaced && (
            <button type="button" title={buildTitle} className="rounded bg-white/10 px-2 py-0.5 text-left text-[11px] hover:bg-white/20" onClick={() => onBuildArcStep(row.kind, row.id, "end")}>
              + Arc Close
            </button>
          )}
        </div>
      )}
    </div>
  );
});

const toggled = <T,>(set: ReadonlySet<T>, value: T): Set<T> => {
  const next = new Set(set);
  if (!next.delete(value)) next.add(value);
  return next;
};

export function ArcsMatrix(props: ArcsMatrixProps) {
  const { storyQuestions, plantPayoffs, knowledgeItems, cardUidToPos, activeBoardId, planners } = props;
  const [filters, setFilters] = useState<OverviewFilters>(openingFilters);
  const [scroller, setScroller] = useState<HTMLDivElement | null>(null);
  const rows = useMemo(
    () => buildArcCells({ storyQuestions, plantPayoffs, knowledgeItems }, cardUidToPos, { activeId: activeBoardId, planners }),
    [storyQuestions, plantPayoffs, knowledgeItems, cardUidToPos, activeBoardId, planners],
  );
  const shown = useMemo(() => filterArcRows(rows, filters), [rows, filters]);
  const patch = (next: Partial<OverviewFilters>) => setFilters((now) => ({ ...now, ...next }));

  return createPortal(
    <div className="arc-overlay fixed inset-0 z-[45] flex flex-col bg-slate-950 text-slate-100" data-arcs-overview="">
      <div className="flex flex-wrap items-center gap-2 border-b border-white/10 px-4 py-2">
        <button type="button" className="rounded border border-white/15 px-2 py-0.5 text-[11px] hover:bg-white/10" onClick={props.onClose}>
          Planner
        </button>
        <img src="/icons/arc.png" alt="" className="h-5 w-5" />
        <h2 className="text-[15px] font-semibold">Arcs</h2>
        <div className="flex flex-wrap gap-1">
          {props.allChars.map((name) => {
            const on = filters.chars.has(name);
            return (
              <button
                key={name}
                type="button"
                aria-pressed={on}
                title={on ? `Filtering by ${name}` : `Filter by ${name}`}
                className={`rounded-full px-2 text-[10px] font-semibold ${on ? "text-white" : "text-slate-100"}`}
                // Off, a chip is only ringed in the character's colour: its name stays readable on the dark overlay.
                style={on ? { background: characterColor(name, props.charColors) } : { boxShadow: `inset 0 0 0 1.5px ${characterColor(name, props.charColors)}` }}
                onClick={() => patch({ chars: toggled(filters.chars, name) })}
              >
                {name}
              </button>
            );
          })}
        </div>
        <div className="flex gap-1">
          {kindToggles.map(({ kind, label, color }) => (
            <button
              key={kind}
              type="button"
              aria-pressed={filters.kinds.has(kind)}
              className="rounded px-2 py-0.5 text-[11px] font-semibold text-white"
              style={{ background: color, opacity: filters.kinds.has(kind) ? 1 : 0.35 }}
              onClick={() => patch({ kinds: toggled(filters.kinds, kind) })}
            >
              {label}
            </button>
          ))}
        </div>
        <div className="flex gap-1">
          {statusToggles.map((status) => (
            <button
              key={status}
              type="button"
              aria-pressed={filters.status === status}
              className={`rounded px-2 py-0.5 text-[11px] capitalize ${filters.status === status ? "bg-white/25 font-semibold" : "bg-white/5 opacity-70"}`}
              onClick={() => patch({ status })}
            >
              {status}
            </button>
          ))}
        </div>
        <div className="relative">
          <input
            type="search"
            aria-label="Search arcs"
            placeholder="Search arcs…"
            className="w-48 rounded border border-white/15 bg-black/30 px-2 py-0.5 pr-6 text-[11px]"
            value={filters.search}
            onChange={(event) => patch({ search: event.target.value })}
          />
          {filters.search !== "" && (
            <button type="button" aria-label="Clear search" className="absolute top-0 right-1 text-[11px] opacity-70" onClick={() => patch({ search: "" })}>
              ✕
            </button>
          )}
        </div>
        <button type="button" title="Close" className="ml-auto px-2 text-[18px] leading-none opacity-70 hover:opacity-100" onClick={props.onClose}>
          ×
        </button>
      </div>
      <div ref={setScroller} className="min-h-0 flex-1 overflow-auto" data-arcs-body="">
        {shown.length === 0 ? (
          <div className="px-4 py-10 text-center text-[12px] opacity-70">No arcs match these filters.</div>
        ) : (
          scroller &&
          shown.map((row) => (
            <LazyArcRow key={`${row.kind}:${row.id}`} root={scroller}>
              {() => (
                <ArcRowView
                  row={row}
                  slotTitles={props.slotTitles}
                  stackTitles={props.stackTitles}
                  onUpdateArcNote={props.onUpdateArcNote}
                  onOpenBeat={props.onOpenBeat}
                  onBuildArcStep={props.onBuildArcStep}
                  onEditArc={props.onEditArc}
                />
              )}
            </LazyArcRow>
          ))
        )}
      </div>
    </div>,
    document.body,
  );
}
