// The Glance view: the story as rows of slim spine cards, one rail per track
// (or per chapter in the Chapters view), with the story markers as narrow
// tabs between them.

import { Fragment } from "react";
import { useTheme } from "../../platform/theme";
import { useAdaptedColor } from "../cards/widgets/useAdaptedColor";
import { displayModel } from "../board/displayModel";
import { allChapterNames } from "../board/derivedLists";
import { openSlotInBeatWriter } from "../board/slotBeatWriter";
import type { StoryMarker } from "../records/boardRecord";
import { useBeatWriter } from "../store/beatWriterContext";
import { cardCache } from "../store/cardCache";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { pushUndo } from "../store/undo";
import { boardLanes } from "../board/boardLanes";
import { slotDimmed, slotLeftOut, type BoardFilter } from "../board/boardFilter";
import { IndexSpineCard } from "./IndexSpineCard";
import { setSlotField } from "../board/slotEdits";
import { markersAt } from "./slots/storyMarkerEdits";

export interface GlanceRail {
  key: string;
  label: string | null;
  slots: number[];
  /** The index of the rail's track among the board's tracks; null for chapter rails. */
  trackIndex: number | null;
}

/** The rails of the view; rails without a card are dropped. */
export function glanceRails(state: Pick<PlannerState, "board" | "collapsedTracks" | "trackOrder" | "chapterView">): GlanceRail[] {
  const { board } = state;
  const { displaySlots } = displayModel(board);
  const hasCard = (slot: number) => displaySlots[slot] !== null && displaySlots[slot] !== undefined;
  const rails: GlanceRail[] = state.chapterView
    ? allChapterNames(board).map((name) => ({
        key: `chapter-${name}`,
        label: name,
        slots: displaySlots.map((_, slot) => slot).filter((slot) => board.slotChapterTags[slot] === name && hasCard(slot)),
        trackIndex: null,
      }))
    : (() => {
        const lanes = boardLanes(state);
        return lanes.ordered.map((group) => ({
          key: `track-${group.chapterIdx ?? "lead"}`,
          label: group.title,
          slots: group.slotIndices.filter(hasCard),
          trackIndex: lanes.groups.indexOf(group),
        }));
      })();
  return rails.filter((rail) => rail.slots.length > 0);
}

export interface GlanceViewProps {
  state: PlannerState;
  filter: BoardFilter;
  /** The Develop view is the one behind the Glance view. */
  developShown: boolean;
  /** Where the spines' stage and colour changes go; without it they change nothing. */
  store?: PlannerStoreHandle;
}

export function GlanceView({ state, filter, developShown, store }: GlanceViewProps) {
  const { openBeatWriter } = useBeatWriter();
  const obsidian = useTheme().theme === "obsidian";
  const edit = (field: "statuses" | "sceneColors", slot: number, value: string | null) => {
    if (!store || (store.get().board[field][slot] ?? null) === value) return;
    pushUndo(store);
    setSlotField(store, field, slot, value);
  };
  const open = (slot: number) => openBeatWriter(openSlotInBeatWriter(slot));
  const rails = glanceRails(state);
  const markers = state.board.storyMarkers;
  const { length } = displayModel(state.board);
  if (rails.length === 0) return <p className="px-6 py-10 text-sm text-slate-500">No cards to index yet.</p>;
  return (
    <div data-glance className="flex flex-col gap-6 px-6 py-4">
      {rails.map((rail) => (
        <section key={rail.key} data-glance-rail={rail.label ?? ""}>
          {rail.label && <h3 className="mb-1 text-xs font-semibold text-slate-600">{rail.label}</h3>}
          <div className="flex items-stretch gap-1 overflow-x-auto">
            {rail.slots.map((slot, position) =>
              slotLeftOut(filter, slot) ? null : (
                <Fragment key={state.board.slots[slot]?.uid ?? slot}>
                  {markersAt(markers, slot).map((marker) => (
                    <MarkerTab key={marker.id} marker={marker} />
                  ))}
                  <IndexSpineCard
                    slot={slot}
                    sceneLabel={String(position + 1).padStart(2, "0")}
                    title={state.board.slotTitles[slot] || cardCache.get(state.board.slots[slot]?.id ?? 0)?.name || ""}
                    status={state.board.statuses[slot] ?? null}
                    colorLabel={state.board.sceneColors[slot] ?? null}
                    isObsidian={obsidian}
                    active={developShown && rail.trackIndex !== null && rail.trackIndex === state.activeTrackIdx}
                    dimmed={slotDimmed(filter, slot)}
                    onOpen={open}
                    onSetStatus={(k, stage) => edit("statuses", k, stage)}
                    onColorChange={(k, label) => edit("sceneColors", k, label)}
                  />
                </Fragment>
              ),
            )}
          </div>
        </section>
      ))}
      <div className="flex gap-1">
        {markers
          .filter((marker) => marker.position >= length)
          .map((marker) => (
            <MarkerTab key={marker.id} marker={marker} />
          ))}
      </div>
    </div>
  );
}

function MarkerTab({ marker }: { marker: StoryMarker }) {
  const color = useAdaptedColor()(marker.color);
  return (
    <div
      data-glance-marker={marker.id}
      className="flex w-4 shrink-0 items-center justify-center rounded text-[9px] font-semibold [writing-mode:vertical-rl]"
      style={{ background: `${color}33`, color }}
    >
      {marker.label || "·"}
    </div>
  );
}
