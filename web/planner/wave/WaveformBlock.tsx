// The waveform block of the planner's header: the story wave (or the
// category heatmap) of the active track, shifted with the board's sideways
// scroll, and the legend row that toggles its curves, steps through the
// tracks and counts the board's pacing.

import { memo, useDeferredValue, useEffect, useMemo, useRef, useState } from "react";
import { displayModel } from "../board/displayModel";
import { actNamesOf, actOfSlot } from "../records/boardIndexes";
import { cardCache } from "../store/cardCache";
import { resolvePlacedCard } from "../records/placedCards";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { pushUndo, undoDepth } from "../store/undo";
import { usePlannerState } from "../store/usePlannerState";
import { createValueStore, type ValueStore } from "../store/valueStore";
import { boardLanes } from "../board/boardLanes";
import { storyMarkerWidth } from "../board/boardWidth";
import { StoryWave } from "./StoryWave";
import { WaveHeatmap } from "./WaveHeatmap";
import type { WaveSlot, WaveTrack } from "./waveGeometry";
import { senseIcons } from "../records/senseIcons";
import { senseData } from "../board/senseData";
import type { SenseKind } from "../records/palettes";
import { countSenseWords } from "../writing/senses/senseLexicon";
import { pacingCounts, sceneCountText, steppedTrack, switcherTitle, undoHint } from "./legendRow";
import { heatmapToggleTitle, waveToggles, waveToggleTitle, waveVisibilityDefaults, type WaveVisibility } from "./waveVisibility";

/** The board's sideways scroll, which the wave follows without re-rendering. */
export function createHeaderScroll(): ValueStore<number> {
  return createValueStore(0);
}

export interface WaveformBlockProps {
  store: PlannerStoreHandle;
  state: PlannerState;
  scroll: ValueStore<number>;
  /** The board's undo steps, for the legend's hint. */
  undoSteps: number;
}

const guideCurveOf = (state: PlannerState) => state.planners.find((p) => p.id === state.activeId)?.guideCurve ?? null;

/** The page state the block reads: a change of anything else (the stored board list, a panel) leaves it as drawn. */
const waveFields = ["board", "collapsedTracks", "trackOrder", "activeTrackIdx", "activeId"] as const;
const sameBlockProps = (a: WaveformBlockProps, b: WaveformBlockProps): boolean =>
  a.store === b.store &&
  a.scroll === b.scroll &&
  a.undoSteps === b.undoSteps &&
  waveFields.every((field) => a.state[field] === b.state[field]) &&
  guideCurveOf(a.state) === guideCurveOf(b.state);

/** The display slots as the wave reads them: cached cards with their slot's overrides. */
function waveSlots(displaySlots: ReturnType<typeof displayModel>["displaySlots"], slotSwt: PlannerState["board"]["slotSwt"]): WaveSlot[] {
  return displaySlots.map((placed, i) => resolvePlacedCard(placed, (id) => cardCache.get(id), slotSwt[i]) as WaveSlot);
}

const sameWaveSlot = (a: WaveSlot, b: WaveSlot): boolean => {
  if (a === b) return true;
  if (a === null || b === null) return false;
  const keys = Object.keys(a);
  return keys.length === Object.keys(b).length && keys.every((key) => Object.is((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]));
};

const sameTrack = (a: WaveTrack, b: WaveTrack): boolean =>
  a === b || (a.slotIndices.length === b.slotIndices.length && a.slotIndices.every((slot, i) => slot === b.slotIndices[i]));

/** The list of the last render while each item equals the one before it, so what depends on it keeps its memo. */
function useStableList<T>(next: readonly T[], same: (a: T, b: T) => boolean = Object.is): readonly T[] {
  const kept = useRef(next);
  const previous = kept.current;
  if (previous !== next && (previous.length !== next.length || next.some((item, i) => !same(item, previous[i])))) kept.current = next;
  return kept.current;
}

/**
 * The block follows the page state one render behind: an edit's own change is
 * painted first and the wave in the render after it, which draws this block
 * alone.
 */
export function WaveformBlock(props: WaveformBlockProps) {
  return <WaveformBlockView {...props} state={useDeferredValue(props.state)} />;
}

const whole = (state: PlannerState) => state;

/** The page's wave: it follows the planner state itself, so the page around it is not drawn again for an edit. */
export function PageWaveform({ store, scroll }: Pick<WaveformBlockProps, "store" | "scroll">) {
  const state = usePlannerState(whole, store);
  return <WaveformBlock store={store} state={state} scroll={scroll} undoSteps={undoDepth(store)} />;
}

const WaveformBlockView = memo(function WaveformBlockView({ store, state, scroll, undoSteps }: WaveformBlockProps) {
  const [vis, setVis] = useState<WaveVisibility>(waveVisibilityDefaults);
  const [heatmap, setHeatmap] = useState(false);
  const shifted = useRef<HTMLDivElement>(null);
  const { board } = state;

  useEffect(() => {
    const apply = () => {
      if (shifted.current) shifted.current.style.transform = `translateX(${-scroll.get()}px)`;
    };
    apply();
    return scroll.subscribe(apply);
  }, [scroll]);

  const lanes = boardLanes(state);
  const { displaySlots } = displayModel(board);
  // Kept as they were while an edit leaves them equal, so the wave is not drawn again for a title or a note.
  const source = useStableList(useMemo(() => waveSlots(displaySlots, board.slotSwt), [displaySlots, board.slotSwt]), sameWaveSlot);
  const trackGroups = useStableList(lanes.hasTracks ? lanes.groups : [], sameTrack);
  const active = state.activeTrackIdx !== null ? lanes.groups[state.activeTrackIdx] : undefined;
  const indices = useStableList(lanes.hasTracks ? (active?.slotIndices ?? []) : source.map((_, i) => i));
  const first = indices[0] ?? 0;
  const slots = useMemo(() => indices.map((i) => source[i]), [indices, source]);
  // Counting sense words reads every note: only while a sense curve is shown.
  const sensesShown = senseIcons.some(({ key }) => vis[key]);
  const boardSenses = useMemo(
    () => (sensesShown ? senseData(board, source.length, countSenseWords) : null),
    [sensesShown, board.slotNotes, board.slotSynopses, board.stackNotes, source.length],
  );
  const senses = useMemo(
    () =>
      boardSenses &&
      (Object.fromEntries(senseIcons.map(({ key }) => [key, indices.map((i) => boardSenses[key][i])])) as Record<SenseKind, (number | null)[]>),
    [boardSenses, indices],
  );
  const markerXOffsets = useStableList(indices.map((slot) => storyMarkerWidth * board.storyMarkers.filter((m) => m.position <= slot).length));
  // Act markers are stored as board positions; the wave takes those within the drawn slots.
  const shown = board.actMarkers.map((m, k) => ({ k, at: m - first })).filter(({ at }) => at >= 1 && at < slots.length);
  // Each drawn act is named for the act of the board it shows, as every export names it.
  const boardActNames = actNamesOf(board.actMarkers, board.actLabels);
  const drawnActNames = useStableList([first, ...shown.map(({ at }) => at + first)].map((start) => boardActNames[actOfSlot(board.actMarkers, start)]));

  const moveActMarker = (index: number, position: number) => {
    const k = shown[index]?.k;
    if (k === undefined) return;
    pushUndo(store);
    store.set((s) => ({
      board: { ...s.board, actMarkers: s.board.actMarkers.map((m, j) => (j === k ? position + first : m)) },
    }));
  };

  const toggleLine = (key: "S" | "W" | "T" | "P") => {
    if (heatmap) {
      setHeatmap(false);
      setVis((v) => ({ ...v, [key]: true }));
    } else setVis((v) => ({ ...v, [key]: !v[key] }));
  };

  const showSenses = (shown: boolean) => setVis((v) => ({ ...v, ...Object.fromEntries(senseIcons.map(({ key }) => [key, shown])) }));
  const stepTrack = (step: -1 | 1) => store.set({ activeTrackIdx: steppedTrack(lanes.groups, lanes.ordered, state.activeTrackIdx, step) });
  const pacing = pacingCounts(source);
  const undoText = undoHint(undoSteps);
  const toggleClass = (on: boolean) => `shrink-0 rounded px-1.5 py-0.5 ${on ? "font-semibold" : "text-muted grayscale"}`;

  return (
    <div data-tour="waveform-chart" className="overflow-hidden border-b border-card-border bg-card-bg/95">
      <div className="overflow-hidden px-4 pt-1">
        {/* A layer of its own: following the board's scroll then moves it without laying the wave out again. */}
        <div ref={shifted} className="will-change-transform">
          {heatmap ? (
            <WaveHeatmap slots={slots} actMarkers={shown.map((s) => s.at)} actLabels={drawnActNames} />
          ) : (
            <StoryWave
              slots={slots}
              sourceSlots={source}
              waveVis={vis}
              actMarkers={shown.map((s) => s.at)}
              actLabels={drawnActNames}
              guideCurve={guideCurveOf(state)}
              onActMarkerChange={moveActMarker}
              trackGroups={trackGroups}
              activeTrackIdx={state.activeTrackIdx}
              markerXOffsets={markerXOffsets}
              senseData={senses}
            />
          )}
        </div>
      </div>
      <div className="flex items-center gap-1 whitespace-nowrap px-4 py-1 text-[11px]" data-wave-legend>
        {waveToggles.map(({ key, label, name }) => {
          const on = !heatmap && vis[key];
          return (
            <button key={key} type="button" aria-pressed={on} title={waveToggleTitle(on, name)} className={toggleClass(on)} onClick={() => toggleLine(key)}>
              {label}
            </button>
          );
        })}
        <button type="button" aria-pressed={heatmap} title={heatmapToggleTitle(heatmap)} className={toggleClass(heatmap)} onClick={() => setHeatmap(!heatmap)}>
          H · Heatmap
        </button>
        {lanes.hasTracks && (
          <div className="mx-auto flex min-w-0 items-center gap-1" data-testid="track-switcher">
            <button type="button" title="Previous track" className="shrink-0 rounded px-1.5" onClick={() => stepTrack(-1)}>
              ‹
            </button>
            <span className="min-w-12 truncate text-center font-semibold" title={switcherTitle(lanes.groups, state.activeTrackIdx)}>
              {switcherTitle(lanes.groups, state.activeTrackIdx)}
            </span>
            <button type="button" title="Next track" className="shrink-0 rounded px-1.5" onClick={() => stepTrack(1)}>
              ›
            </button>
          </div>
        )}
        <div className={`flex shrink-0 items-center gap-1 ${lanes.hasTracks ? "" : "ml-auto"}`}>
          {senseIcons.map(({ key, icon, label }) => (
            <button key={key} type="button" aria-pressed={vis[key]} title={label} className={toggleClass(vis[key])} onClick={() => setVis((v) => ({ ...v, [key]: !v[key] }))}>
              <span className="icon-rim">{icon}</span>
            </button>
          ))}
          <button type="button" title="Show all senses" className="rounded px-1.5 py-0.5" onClick={() => showSenses(true)}>
            All
          </button>
          <button type="button" title="Hide all senses" className="rounded px-1.5 py-0.5" onClick={() => showSenses(false)}>
            None
          </button>
        </div>
        {pacing.cards > 0 && (
          <div className="ml-2 flex shrink-0 items-center gap-2 text-muted" data-testid="pacing-counts">
            <span>▲ {pacing.acceleration}</span>
            <span>— {pacing.steady}</span>
            <span>▼ {pacing.deceleration}</span>
            <span>{sceneCountText(pacing.cards)}</span>
            {undoText && <span>{undoText}</span>}
          </div>
        )}
      </div>
    </div>
  );
}, sameBlockProps);
