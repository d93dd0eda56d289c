// The wave of the Chapters view: the line toggles, a band with one block per
// chapter in its colour, and the story wave over the view's columns. Its
// pressure line is the number of arcs still open at each scene; its act
// markers stand where a new zone begins and move that zone's boundary.

import { useState } from "react";
import { anchorFields } from "../records/arcAnchors";
import { arcListOf, belongsToBoard, type ArcKind } from "../records/arcRecords";
import { cardCache } from "../store/cardCache";
import { resolvePlacedCard } from "../records/placedCards";
import type { PlannerState } from "../store/plannerStore";
import { StoryWave } from "../wave/StoryWave";
import type { WaveSlot } from "../wave/waveGeometry";
import { waveToggles, waveToggleTitle, waveVisibilityDefaults, type WaveVisibility } from "../wave/waveVisibility";
import { senseIcons } from "../records/senseIcons";
import { chapterColumnWidth } from "../board/chapterLayout";
import { largest } from "../records/lists";

/** One column of the chapter row: the scene it shows, or null for a zone end's place. */
export type WaveColumn = { slot: number; chapter: string; color: string } | null;

const arcKinds: readonly ArcKind[] = ["sq", "pp", "kn"];

/**
 * Per column, the arcs open at its scene (raised at or before it, not yet
 * closed, not dropped) over the board's largest such count (at least 1).
 */
export function openArcPressure(state: Pick<PlannerState, "records" | "activeId">, slots: readonly (number | null)[]): (number | null)[] {
  const spans: [number, number][] = [];
  for (const kind of arcKinds) {
    const { start, end } = anchorFields[kind];
    for (const item of state.records[arcListOf[kind]] as readonly Record<string, unknown>[]) {
      if (item.status === "dropped" || !belongsToBoard(item, state.activeId)) continue;
      const from = item[start];
      const to = item[end];
      if (Number.isInteger(from)) spans.push([from as number, Number.isInteger(to) ? (to as number) : Infinity]);
    }
  }
  const openAt = (slot: number) => spans.filter(([from, to]) => from <= slot && slot < to).length;
  const counts = slots.map((slot) => (slot === null ? null : openAt(slot)));
  const most = largest(counts.map((c) => c ?? 0), 1);
  return counts.map((c) => (c === null ? null : c / most));
}

export interface ChapterWaveProps {
  state: PlannerState;
  columns: readonly WaveColumn[];
  /** Column positions where a zone after the first begins. */
  zoneStarts: readonly number[];
  zoneNames: readonly string[];
  /** A zone start's marker dragged to another column. */
  onZoneStartMoved: (markerIndex: number, position: number) => void;
}

export function ChapterWave({ state, columns, zoneStarts, zoneNames, onZoneStartMoved }: ChapterWaveProps) {
  const [vis, setVis] = useState<WaveVisibility>(waveVisibilityDefaults);
  const { board } = state;
  const slots: WaveSlot[] = columns.map((c) =>
    c === null ? null : (resolvePlacedCard(board.slots[c.slot] ?? null, (id) => cardCache.get(id), board.slotSwt[c.slot]) as WaveSlot),
  );
  const pressure = openArcPressure(state, columns.map((c) => (c === null ? null : c.slot)));
  const toggleClass = (on: boolean) => `rounded px-1.5 py-0.5 ${on ? "font-semibold" : "text-muted grayscale"}`;
  const showSenses = (shown: boolean) => setVis((v) => ({ ...v, ...Object.fromEntries(senseIcons.map(({ key }) => [key, shown])) }));
  return (
    <div data-chapter-wave className="mb-2">
      <div className="flex items-center gap-1 text-[11px]">
        {waveToggles.map(({ key, label, name }) => (
          <button key={key} type="button" aria-pressed={vis[key]} title={waveToggleTitle(vis[key], name)} className={toggleClass(vis[key])} onClick={() => setVis((v) => ({ ...v, [key]: !v[key] }))}>
            {label}
          </button>
        ))}
        {senseIcons.map(({ key, icon, label }) => (
          <button key={key} type="button" aria-pressed={vis[key]} title={label} className={toggleClass(vis[key])} onClick={() => setVis((v) => ({ ...v, [key]: !v[key] }))}>
            <span className="icon-rim">{icon}</span> {label}
          </button>
        ))}
        <button type="button" title="Show all senses" className="rounded px-1.5 py-0.5" onClick={() => showSenses(true)}>
          All
        </button>
        <button type="button" title="Hide all senses" className="rounded px-1.5 py-0.5" onClick={() => showSenses(false)}>
          None
        </button>
      </div>
      <div data-chapter-band className="mt-1 flex h-2">
        {columns.map((c, i) => (
          <div key={i} className="shrink-0" style={{ width: chapterColumnWidth, background: c?.color ?? "transparent" }} />
        ))}
      </div>
      <StoryWave
        slots={slots}
        sourceSlots={slots}
        waveVis={vis}
        actMarkers={zoneStarts}
        actLabels={zoneNames}
        onActMarkerChange={onZoneStartMoved}
        trackGroups={[]}
        activeTrackIdx={null}
        pressureData={pressure}
      />
    </div>
  );
}
