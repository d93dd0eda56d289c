// The Story Timeline side panel: the date zones in story order with their
// scenes, a tab to create, rename, recolour and delete zones, and a menu on
// each scene row to assign it to a zone. It holds view state only.

import { useState } from "react";
import {
  addZone,
  assignSlot,
  deleteZone,
  recolourZone,
  renameZone,
  rowDateText,
  timelineGroups,
  unassignedColor,
  type StoryDateZone,
  type TimelineRow,
} from "./storyTimeline";

type Slots<T> = readonly (T | null)[];
type Stacks<T> = readonly (readonly (T | null)[] | null)[];

export interface StoryTimelineProps {
  open: boolean;
  onClose(): void;
  zones: readonly StoryDateZone[];
  onZonesChange(zones: StoryDateZone[]): void;
  slotDates: Slots<string>;
  onSlotDatesChange(slotDates: (string | null)[]): void;
  slotTitles: Slots<string>;
  slotNotes: Slots<string>;
  slotIds: Slots<number>;
  slotDateValues: Slots<string>;
  stackDateValues: Stacks<string>;
  stackSlotIds: Stacks<number>;
  stackTitles: Stacks<string>;
  /** Stacked cards' notes, for a stacked Time Craft card's dates. */
  stackNotes?: Stacks<string>;
}

const twoDigits = (n: number) => String(n).padStart(2, "0");

export function StoryTimeline(props: StoryTimelineProps) {
  const { open, onClose, zones } = props;
  const [tab, setTab] = useState<"timeline" | "zones">("timeline");
  const [reversed, setReversed] = useState(false);
  const [unassignedOpen, setUnassignedOpen] = useState(true);
  const [assigning, setAssigning] = useState<number | null>(null);
  if (!open) return null;
  const groups = timelineGroups(
    {
      zones,
      slotDates: props.slotDates,
      slotIds: props.slotIds,
      slotDateValues: props.slotDateValues,
      stackDateValues: props.stackDateValues,
      stackSlotIds: props.stackSlotIds,
    },
    reversed,
  );
  const assign = (slot: number, zoneId: string | null) => {
    props.onSlotDatesChange(assignSlot(props.slotDates, slot, zoneId));
    setAssigning(null);
  };
  const rowsOf = (rows: readonly TimelineRow[], color: string) =>
    rows.map((row) => (
      <TimelineRowView
        key={`${row.slotIdx}.${row.stackIdx ?? ""}`}
        row={row}
        color={color}
        props={props}
        assigning={assigning === row.slotIdx && row.stackIdx === undefined}
        onToggle={() => setAssigning((at) => (at === row.slotIdx ? null : row.slotIdx))}
        onAssign={(zoneId) => assign(row.slotIdx, zoneId)}
      />
    ));
  const primaryCount = (rows: readonly TimelineRow[]) => rows.filter((r) => r.stackIdx === undefined).length;

  return (
    <section data-story-timeline className="flex h-full w-full flex-col text-sm text-[#f3e9e2]" style={{ background: "#2d1e18" }}>
      <header className="flex items-center gap-2 border-b border-white/10 px-3 py-2">
        <span aria-hidden>🕒</span>
        <h2 className="flex-1 font-semibold">Story Timeline</h2>
        {zones.length > 0 && <span className="text-xs opacity-70">{zones.length}</span>}
        <button type="button" className="rounded px-1 text-xs opacity-80 hover:opacity-100" onClick={() => setReversed((r) => !r)}>
          {reversed ? "↓ NEW" : "↑ OLD"}
        </button>
        <button type="button" aria-label="Close" onClick={onClose}>
          ×
        </button>
      </header>
      <nav className="flex gap-1 border-b border-white/10 px-3 py-1">
        {(["timeline", "zones"] as const).map((t) => (
          <button
            key={t}
            type="button"
            aria-pressed={tab === t}
            className={`rounded px-2 py-0.5 capitalize ${tab === t ? "bg-white/15" : "opacity-70"}`}
            onClick={() => setTab(t)}
          >
            {t}
          </button>
        ))}
      </nav>
      <div className="min-h-0 flex-1 overflow-y-auto px-3 py-2">
        {tab === "zones" ? (
          <ZonesTab
            zones={groups.zones.map((g) => g.zone)}
            onAdd={(name) => props.onZonesChange(addZone(zones, name, Date.now()))}
            onRecolour={(id) => props.onZonesChange(recolourZone(zones, id))}
            onRename={(id, name) => props.onZonesChange(renameZone(zones, id, name))}
            onDelete={(id) => {
              const next = deleteZone(zones, props.slotDates, id);
              props.onZonesChange(next.zones);
              props.onSlotDatesChange(next.slotDates);
            }}
          />
        ) : zones.length === 0 ? (
          <p className="opacity-70">No zones yet. Switch to the Zones tab to add date zones, then assign beats here.</p>
        ) : (
          <>
            {groups.zones.map(({ zone, rows }) => (
              <div key={zone.id} data-zone={zone.name} className="mb-3">
                <div className="flex items-center gap-2 rounded px-2 py-1" style={{ background: `${zone.color}33` }}>
                  <span className="h-2.5 w-2.5 rounded-full" style={{ background: zone.color }} />
                  <span className="flex-1 font-semibold">{zone.name}</span>
                  <span className="text-xs opacity-70">{primaryCount(rows)}</span>
                </div>
                {rows.length === 0 ? <p className="px-2 py-1 text-xs opacity-60">No beats assigned</p> : rowsOf(rows, zone.color)}
              </div>
            ))}
            {groups.unassigned.length > 0 && (
              <div data-zone="Unassigned">
                <button type="button" className="flex w-full items-center gap-2 px-2 py-1 text-left" onClick={() => setUnassignedOpen((o) => !o)}>
                  <span className="flex-1 font-semibold">Unassigned</span>
                  <span className="text-xs opacity-70">{primaryCount(groups.unassigned)}</span>
                  <span aria-hidden>{unassignedOpen ? "▼" : "▲"}</span>
                </button>
                {unassignedOpen && rowsOf(groups.unassigned, unassignedColor)}
              </div>
            )}
          </>
        )}
      </div>
    </section>
  );
}

interface RowViewProps {
  row: TimelineRow;
  color: string;
  props: StoryTimelineProps;
  assigning: boolean;
  onToggle(): void;
  onAssign(zoneId: string | null): void;
}

function TimelineRowView({ row, color, props, assigning, onToggle, onAssign }: RowViewProps) {
  const number = twoDigits(row.slotIdx + 1);
  if (row.stackIdx !== undefined) {
    const j = row.stackIdx;
    const date = rowDateText(row.dateVal, props.stackSlotIds[row.slotIdx]?.[j] ?? null, props.stackNotes?.[row.slotIdx]?.[j] ?? null);
    return (
      <div data-timeline-row={`${row.slotIdx}.${j}`} className="ml-5 flex items-center gap-2 px-2 py-0.5 text-xs opacity-60">
        <span>#{number}.{j + 1}</span>
        <span className="flex-1 truncate">{props.stackTitles[row.slotIdx]?.[j] || `Scene ${row.slotIdx + 1}.${j + 1}`}</span>
        {date && <span>{date}</span>}
      </div>
    );
  }
  const date = rowDateText(row.dateVal, props.slotIds[row.slotIdx] ?? null, props.slotNotes[row.slotIdx] ?? null);
  return (
    <div>
      <button type="button" data-timeline-row={row.slotIdx} className="flex w-full items-center gap-2 rounded px-2 py-1 text-left hover:bg-white/10" onClick={onToggle}>
        <span className="text-xs opacity-70">#{number}</span>
        <span className="min-w-0 flex-1">
          <span className="block truncate">{props.slotTitles[row.slotIdx] || `Scene ${row.slotIdx + 1}`}</span>
          {date && <span className="block text-xs opacity-70">{date}</span>}
        </span>
        <span className="h-2 w-2 rounded-full" style={{ background: color }} />
      </button>
      {assigning && (
        <div role="menu" aria-label="Assign to zone" className="mx-2 mb-1 rounded border border-white/15 bg-black/30 p-1 text-xs">
          <div className="px-1 pb-1 opacity-70">Assign to zone</div>
          {props.zones.map((zone) => (
            <button key={zone.id} type="button" role="menuitem" className="flex w-full items-center gap-2 rounded px-1 py-0.5 text-left hover:bg-white/10" onClick={() => onAssign(zone.id)}>
              <span className="h-2 w-2 rounded-full" style={{ background: zone.color }} />
              {zone.name}
            </button>
          ))}
          <button type="button" role="menuitem" className="w-full rounded px-1 py-0.5 text-left opacity-80 hover:bg-white/10" onClick={() => onAssign(null)}>
            Unassign
          </button>
        </div>
      )}
    </div>
  );
}

interface ZonesTabProps {
  zones: readonly StoryDateZone[];
  onAdd(name: string): void;
  onRecolour(id: string): void;
  onRename(id: string, name: string): void;
  onDelete(id: string): void;
}

function ZonesTab({ zones, onAdd, onRecolour, onRename, onDelete }: ZonesTabProps) {
  const [adding, setAdding] = useState<string | null>(null);
  const [renaming, setRenaming] = useState<{ id: string; text: string } | null>(null);
  const commitAdd = () => {
    if (adding?.trim()) onAdd(adding);
    setAdding(null);
  };
  const commitRename = () => {
    if (renaming) onRename(renaming.id, renaming.text);
    setRenaming(null);
  };
  return (
    <div>
      {zones.length === 0 && adding === null && <p className="mb-2 opacity-70">No date zones yet. Add one to start mapping your timeline.</p>}
      {zones.map((zone) => (
        <div key={zone.id} data-zone-line={zone.name} className="flex items-center gap-2 py-1">
          <button type="button" aria-label="Change colour" className="h-3 w-3 rounded-full" style={{ background: zone.color }} onClick={() => onRecolour(zone.id)} />
          {renaming?.id === zone.id ? (
            <input
              autoFocus
              aria-label="Zone name"
              className="min-w-0 flex-1 rounded bg-black/30 px-1"
              value={renaming.text}
              onChange={(e) => setRenaming({ id: zone.id, text: e.target.value })}
              onBlur={commitRename}
              onKeyDown={(e) => {
                if (e.key === "Enter") commitRename();
                if (e.key === "Escape") setRenaming(null);
              }}
            />
          ) : (
            <button type="button" className="min-w-0 flex-1 truncate text-left" onClick={() => setRenaming({ id: zone.id, text: zone.name })}>
              {zone.name}
            </button>
          )}
          <button type="button" aria-label={`Delete ${zone.name}`} onClick={() => onDelete(zone.id)}>
            ×
          </button>
        </div>
      ))}
      {adding === null ? (
        <button type="button" className="mt-2 opacity-80 hover:opacity-100" onClick={() => setAdding("")}>
          + Add date zone
        </button>
      ) : (
        <div className="mt-2 flex gap-1">
          <input
            autoFocus
            aria-label="New zone name"
            className="min-w-0 flex-1 rounded bg-black/30 px-1"
            value={adding}
            onChange={(e) => setAdding(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter") commitAdd();
              if (e.key === "Escape") setAdding(null);
            }}
          />
          <button type="button" aria-label="Add zone" onClick={commitAdd}>
            +
          </button>
        </div>
      )}
    </div>
  );
}
