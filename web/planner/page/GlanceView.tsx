// The Glance view: the story as rows of slim spine cards, one rail per track
// (or per chapter in the Chapters view), with the story markers as narrow
// tabs between them.

import { Fragment } from "react";
import { displayModel } from "../board/displayModel";
import { allChapterNames } from "../board/derivedLists";
import { openSlotInBeatWriter } from "../board/slotBeatWriter";
import type { StoryMarker } from "../model/boardRecord";
import { useBeatWriter } from "../model/beatWriterContext";
import { cardCache } from "../model/cardCache";
import type { PlannerState } from "../model/plannerStore";
import { boardLanes } from "./boardLanes";
import { slotDimmed, slotLeftOut, type BoardFilter } from "./boardFilter";
import { markersAt } from "./storyMarkerEdits";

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
}

export function GlanceView({ state, filter, developShown }: GlanceViewProps) {
  const { openBeatWriter } = useBeatWriter();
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
                  <SpineCard
                    label={String(position + 1).padStart(2, "0")}
                    title={state.board.slotTitles[slot] || cardCache.get(state.board.slots[slot]?.id ?? 0)?.name || ""}
                    active={developShown && rail.trackIndex !== null && rail.trackIndex === state.activeTrackIdx}
                    dimmed={slotDimmed(filter, slot)}
                    onOpen={() => openBeatWriter(openSlotInBeatWriter(slot))}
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
  return (
    <div
      data-glance-marker={marker.id}
      className="flex w-4 shrink-0 items-center justify-center rounded text-[9px] font-semibold [writing-mode:vertical-rl]"
      style={{ background: `${marker.color}33`, color: marker.color }}
    >
      {marker.label || "·"}
    </div>
  );
}

interface SpineCardProps {
  label: string;
  title: string;
  active: boolean;
  dimmed: boolean;
  onOpen: () => void;
}

function SpineCard({ label, title, active, dimmed, onOpen }: SpineCardProps) {
  return (
    <button
      type="button"
      data-spine={label}
      className={`flex h-40 w-9 shrink-0 flex-col items-center gap-1 rounded-md border py-1 text-[10px] ${
        active ? "border-indigo-400 bg-indigo-50" : "border-slate-300 bg-white"
      }`}
      style={dimmed ? { opacity: 0.18 } : undefined}
      onClick={onOpen}
    >
      <span className="font-mono font-semibold">{label}</span>
      <span className="truncate [writing-mode:vertical-rl]">{title}</span>
    </button>
  );
}
