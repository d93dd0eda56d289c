// The "Filter beats" panel: drawn into the document body above everything,
// one section per kind of filter, each button toggling its value.

import type { ReactNode } from "react";
import { createPortal } from "react-dom";
import { cardHexColor } from "../records/cardColor";
import { counted } from "../text/counted";
import { DialogFrame } from "../../platform/DialogFrame";

const filterAccent = "#365690";

const statusOptions: readonly { key: string; label: string; color: string }[] = [
  { key: "none", label: "None", color: "#94a3b8" },
  { key: "research", label: "Research", color: "#b61010" },
  { key: "wip", label: "WIP", color: "#94a3b8" },
  { key: "draft1", label: "Draft 1", color: "#fbbf24" },
  { key: "draft2", label: "Draft 2", color: "#f59e0b" },
  { key: "draft3", label: "Draft 3", color: "#d97706" },
  { key: "done", label: "Done", color: "#22c55e" },
];

const arcOptions: readonly { key: string; label: string; color: string }[] = [
  { key: "plant", label: "Plant / Pay-off", color: "#0d9488" },
  { key: "question", label: "Story Question", color: "#f59e0b" },
  { key: "knowledge", label: "Knowledge", color: "#7c3aed" },
];

export interface BeatFilterPanelProps {
  open: boolean;
  onClose: () => void;
  isObsidian: boolean;
  matchCount: number;
  totalCount: number;
  onClearAll: () => void;
  allChars: readonly string[];
  charColors: { readonly [name: string]: string };
  resolveCharColor: (name: string, charColors: { readonly [name: string]: string }) => string;
  selChars: readonly string[];
  onToggleChar: (name: string) => void;
  onClearChars: () => void;
  locationOptions: readonly string[];
  selLocations: ReadonlySet<string>;
  onToggleLocation: (name: string) => void;
  onClearLocations: () => void;
  selStatuses: ReadonlySet<string>;
  onToggleStatus: (key: string) => void;
  onClearStatuses: () => void;
  hideResearchStatus: boolean;
  actOptions: readonly string[];
  selActs: ReadonlySet<string>;
  onToggleAct: (act: string) => void;
  onClearActs: () => void;
  colorOptions: readonly string[];
  selColors: ReadonlySet<string>;
  onToggleColor: (key: string) => void;
  onClearColors: () => void;
  selArc: ReadonlySet<string>;
  onToggleArc: (key: string) => void;
  onClearArc: () => void;
}

function filterSummary(anySelected: boolean, matchCount: number, totalCount: number): string {
  return anySelected ? `Showing ${matchCount} of ${counted(totalCount, "beat")}` : `${counted(totalCount, "beat")} — nothing filtered`;
}

interface SectionProps {
  title: string;
  selected: boolean;
  onClear: () => void;
  children: ReactNode;
}

function Section({ title, selected, onClear, children }: SectionProps) {
  return (
    <section aria-label={title} className="mt-4">
      <div className="mb-1.5 flex items-center gap-2">
        <h3 className="text-[11px] font-semibold tracking-wider uppercase opacity-70">{title}</h3>
        {selected && (
          <button type="button" className="text-[11px] underline opacity-80" onClick={onClear}>
            Clear
          </button>
        )}
      </div>
      <div className="flex flex-wrap gap-1.5">{children}</div>
    </section>
  );
}

interface ChoiceProps {
  label: string;
  selected: boolean;
  color?: string;
  dot?: string;
  onClick: () => void;
  isObsidian: boolean;
}

function Choice({ label, selected, color = filterAccent, dot, onClick, isObsidian }: ChoiceProps) {
  const idle = isObsidian ? "border-slate-600 text-slate-200" : "border-slate-300 text-slate-700";
  return (
    <button
      type="button"
      aria-pressed={selected}
      onClick={onClick}
      className={`flex items-center gap-1.5 rounded-full border px-2.5 py-1 text-xs ${selected ? "text-white" : idle}`}
      style={selected ? { background: color, borderColor: color } : undefined}
    >
      {dot && <span aria-hidden className="inline-block h-2 w-2 rounded-full" style={{ background: dot }} />}
      {label}
      {selected && <span aria-hidden>✓</span>}
    </button>
  );
}

/** A colour key's swatch: solid for "fill:", a strip over the top 40 % for "strip:". */
function Swatch({ colorKey, selected, onClick }: { colorKey: string; selected: boolean; onClick: () => void }) {
  const fill = colorKey.startsWith("fill:");
  const hex = cardHexColor(colorKey.slice(colorKey.indexOf(":") + 1));
  if (hex === null) return null;
  return (
    <button
      type="button"
      aria-pressed={selected}
      aria-label={`${fill ? "Fill" : "Strip"} ${hex}`}
      onClick={onClick}
      className="relative overflow-hidden rounded border bg-white"
      style={{ width: 50, height: 36, borderColor: selected ? filterAccent : "#cbd5e1", borderWidth: selected ? 2 : 1 }}
    >
      <span aria-hidden className="absolute inset-x-0 top-0" style={{ background: hex, height: fill ? "100%" : "40%" }} />
      {selected && (
        <span aria-hidden className="absolute inset-0 flex items-center justify-center text-sm font-bold" style={{ color: filterAccent }}>
          ✓
        </span>
      )}
    </button>
  );
}

function FunnelIcon() {
  return (
    <svg aria-hidden width="18" height="18" viewBox="0 0 24 24" fill="none" stroke="currentColor" strokeWidth="2" strokeLinejoin="round">
      <path d="M3 4h18l-7 8v6l-4 2v-8z" />
    </svg>
  );
}

export function BeatFilterPanel(props: BeatFilterPanelProps) {
  const { open, onClose, isObsidian, matchCount, totalCount } = props;
  if (!open) return null;
  const anySelected =
    props.selChars.length > 0 ||
    props.selLocations.size > 0 ||
    props.selStatuses.size > 0 ||
    props.selActs.size > 0 ||
    props.selColors.size > 0 ||
    props.selArc.size > 0;
  const statuses = props.hideResearchStatus ? statusOptions.filter((s) => s.key !== "research") : statusOptions;
  const choice = (label: string, selected: boolean, onClick: () => void, extra: Partial<ChoiceProps> = {}) => (
    <Choice key={label} label={label} selected={selected} onClick={onClick} isObsidian={isObsidian} {...extra} />
  );
  return createPortal(
    <DialogFrame
      onCancel={onClose}
      label="Filter beats"
      closeOnOutside={false}
      backdropClassName="fixed inset-0 z-[1000] flex items-center justify-center bg-slate-900/40 backdrop-blur-[2px]"
      backdropProps={{ "data-testid": "filter-backdrop", onClick: (event) => event.target === event.currentTarget && onClose() }}
      className={`relative flex flex-col overflow-y-auto rounded-xl p-5 shadow-2xl ${isObsidian ? "bg-slate-900 text-slate-100" : "bg-white text-slate-800"}`}
      style={{ width: "min(680px, 94vw)", maxHeight: "86vh" }}
    >
      <header className="flex items-center gap-2">
        <span style={{ color: filterAccent }}>
          <FunnelIcon />
        </span>
        <div className="min-w-0 flex-1">
          <h2 className="text-base font-semibold">Filter beats</h2>
          <p className="text-xs opacity-70">{filterSummary(anySelected, matchCount, totalCount)}</p>
        </div>
        <button
          type="button"
          disabled={!anySelected}
          onClick={props.onClearAll}
          className="rounded px-2 py-1 text-xs font-medium disabled:opacity-40"
          style={{ color: filterAccent }}
        >
          Clear all
        </button>
        <button type="button" aria-label="Close" onClick={onClose} className="px-2 text-lg leading-none">
          ×
        </button>
      </header>
      {props.allChars.length > 0 && (
        <Section title="Characters" selected={props.selChars.length > 0} onClear={props.onClearChars}>
          {props.allChars.map((name) =>
            choice(name, props.selChars.includes(name), () => props.onToggleChar(name), {
              color: cardHexColor(props.resolveCharColor(name, props.charColors)) ?? filterAccent,
            }),
          )}
        </Section>
      )}
      {props.locationOptions.length > 0 && (
        <Section title="Locations" selected={props.selLocations.size > 0} onClear={props.onClearLocations}>
          {props.locationOptions.map((name) => choice(name, props.selLocations.has(name), () => props.onToggleLocation(name)))}
        </Section>
      )}
      <Section title="Status" selected={props.selStatuses.size > 0} onClear={props.onClearStatuses}>
        {statuses.map((s) => choice(s.label, props.selStatuses.has(s.key), () => props.onToggleStatus(s.key), { dot: s.color }))}
      </Section>
      {props.actOptions.length > 0 && (
        <Section title="Act" selected={props.selActs.size > 0} onClear={props.onClearActs}>
          {props.actOptions.map((act) => choice(act, props.selActs.has(act), () => props.onToggleAct(act)))}
        </Section>
      )}
      {props.colorOptions.length > 0 && (
        <Section title="Colour" selected={props.selColors.size > 0} onClear={props.onClearColors}>
          {props.colorOptions.map((key) => (
            <Swatch key={key} colorKey={key} selected={props.selColors.has(key)} onClick={() => props.onToggleColor(key)} />
          ))}
        </Section>
      )}
      <Section title="Arc involvement" selected={props.selArc.size > 0} onClear={props.onClearArc}>
        {arcOptions.map((a) => choice(a.label, props.selArc.has(a.key), () => props.onToggleArc(a.key), { dot: a.color }))}
      </Section>
    </DialogFrame>,
    document.body,
  );
}
