// The Develop view: the "Orphan Scenes" lane at the top, the filter banner,
// and one lane per track with its story markers, drop places, scene cards,
// inline stacks and add tile. Only the slots near the screen are drawn (see
// LaneRow); every lane's header is always there.

import { Fragment, useEffect, useLayoutEffect, useMemo, useRef, useState, type UIEvent } from "react";
import { boardWidth } from "../board/boardWidth";
import type { LaneLayout, LaneSlot } from "../board/laneLayout";
import { runBoardEdit, type BoardOperations } from "../board/boardOperations";
import { lastAnswer, type LastAnswer } from "../board/lastAnswer";
import { displayModel } from "../board/displayModel";
import type { TrackGroup } from "../board/tracks";
import { rememberMarkerColor } from "../board/storyMarkers";
import type { StoryMarker } from "../records/boardRecord";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { addTileTarget } from "./addTileTarget";
import { useCardKeys } from "./cardKeys";
import { boardDragOf } from "./slots/boardDrag";
import { AddTile } from "./slots/AddTile";
import { createCardCommands, type CardRequests } from "./slots/cardCommands";
import { useCardLists, useSlotLists } from "../cards/cardLists";
import { boardLanes, collapseKey, laneTitle, type BoardLanes } from "../board/boardLanes";
import { slotDimmed, type BoardFilter } from "../board/boardFilter";
import { DropGap } from "./slots/DropGap";
import { FiltersBanner } from "./FiltersBanner";
import { InlineStack } from "./slots/InlineStack";
import { useLaneAnchor } from "./laneAnchor";
import { LaneRow, type RowHeights } from "./LaneRow";
import { laneKeys, markerCounts, trackLaneLayout, type LaneContext } from "./laneRows";
import { MarkerColorMenu } from "./MarkerColorMenu";
import { MarkerDropZone } from "./slots/MarkerDropZone";
import type { PageView, PageViewStore } from "../panels/pageView";
import { sceneLabel } from "../board/sceneLabels";
import { setSlotField } from "../board/slotEdits";
import { SlotCard, slotCardValues } from "./slots/SlotCard";
import { StoryMarkerFlag } from "./slots/StoryMarkerFlag";
import { markerFlagEdits, markerFlagHandlers, markersAt } from "./slots/storyMarkerEdits";
import { TrackHeader } from "./slots/TrackHeader";
import { boardPadding, estimatedRowHeight, layoutPlace, revealPlace } from "./developLayout";
import { OrphanLane } from "./OrphanLane";
import { KeptLane, keptLayout } from "./KeptLane";
import { createLaneStart, type LaneStart } from "./laneStart";
import { LaneSlotCard } from "./LaneSlotCard";
import { createScrollViewport, useScrollViewport } from "./windowing";
import { counted } from "../text/counted";

/** What other parts of the page do for the board: each is optional until its part is there. */
export interface TrackCommands {
  /** Opens the remove-track dialog. */
  removeTrack?: (group: TrackGroup) => void;
  /** Creates the "Orphan Scenes" track when its toggle is pressed and it does not exist. */
  createOrphanScenes?: () => void;
  /** Shows a titled track before another in the drawing order. */
  reorderTracks?: (dragged: string, target: string) => void;
  /** Opens a slot's stack in the stack popup. */
  openStackPopup?: (slot: number) => void;
  /** Keeps the header's wave scrolled with the board. */
  syncHeaderScroll?: (scrollLeft: number) => void;
}

export interface DevelopBoardProps {
  store: PlannerStoreHandle;
  state: PlannerState;
  operations: BoardOperations;
  view: PageView;
  viewStore: PageViewStore;
  filter: BoardFilter;
  commands?: TrackCommands;
  /** The dialogs a card's edits may ask first. */
  requests?: CardRequests;
  /** The slot under the pointer, for the Add menu's beat items. */
  onPointerSlot: (slot: number | null) => void;
}

/** A lane header's callbacks, made once per lane and title. */
interface LaneHeaderActions {
  title: string | null;
  onActivate: () => void;
  onToggle: () => void;
  onRename: (title: string) => void;
  onRemove: () => void;
  reorder: { title: string; onDropOn: (dragged: string) => void } | undefined;
}

interface ColorMenu {
  id: string;
  x: number;
  y: number;
}

export function DevelopBoard(props: DevelopBoardProps) {
  const { store, state, operations, view, viewStore, filter, commands = {} } = props;
  const lanes = boardLanes(state);
  const { board } = state;
  const model = displayModel(board);
  const [colorMenu, setColorMenu] = useState<ColorMenu | null>(null);
  const markers = board.storyMarkers;
  const characterFilterSet = filter.filterActive && filter.characterFilterSet;
  const latest = useRef(props);
  latest.current = props;
  const [cardCommands] = useState(() =>
    createCardCommands({
      store,
      operations,
      viewStore,
      requests: () => latest.current.requests ?? {},
      openStackPopup: () => latest.current.commands?.openStackPopup,
      onPointerSlot: (slot) => latest.current.onPointerSlot(slot),
    }),
  );
  const drag = boardDragOf(store, viewStore);
  const shownLanes = useRef<{ lanes: BoardLanes; keys: Map<TrackGroup, string>; layouts: ReadonlyMap<string, LaneLayout> } | null>(null);
  // Each lane's header keeps its callbacks across edits, so that it is drawn again only when its values change; they find the lane's track when they run.
  const [headerActions] = useState(() => {
    const made = new Map<string, LaneHeaderActions>();
    const groupOf = (key: string) => {
      const shown = shownLanes.current;
      return shown?.lanes.groups.find((group) => shown.keys.get(group) === key) ?? null;
    };
    const withGroup = (key: string, act: (group: TrackGroup) => void) => () => {
      const group = groupOf(key);
      if (group) act(group);
    };
    return (key: string, title: string | null): LaneHeaderActions => {
      const known = made.get(key);
      if (known && known.title === title) return known;
      const actions: LaneHeaderActions = {
        title,
        onActivate: withGroup(key, (group) => store.set({ activeTrackIdx: shownLanes.current!.lanes.groups.indexOf(group) })),
        onToggle: withGroup(key, (group) => toggleCollapseRef.current(group)),
        onRename: (name) => {
          const group = groupOf(key);
          if (group) renameRef.current(group, name);
        },
        onRemove: withGroup(key, (group) => latest.current.commands?.removeTrack?.(group)),
        reorder:
          title === null
            ? undefined
            : { title, onDropOn: (dragged) => latest.current.commands?.reorderTracks?.(dragged, title) },
      };
      made.set(key, actions);
      return actions;
    };
  });
  const slotKey = useCardKeys(board.slots);
  const cardLists = useCardLists(state);
  const slotLists = useSlotLists(state);
  const [viewport] = useState(createScrollViewport);
  const scroller = useRef<HTMLDivElement>(null);
  useScrollViewport(viewport, scroller);
  const rows = useRef(new Map<string, HTMLElement>()).current;
  const laidOut = useRef(new Map<string, LastAnswer<LaneLayout>>()).current;
  // Heights are kept per card height: rows drawn at another are not a guide.
  const heights = useMemo<RowHeights>(() => new Map(), [view.cardHeight]);
  const keys = laneKeys(lanes.groups);
  const laneContext: LaneContext = { board, filter, view, slotKey, markerCounts: markerCounts(markers) };
  const layouts = new Map<string, LaneLayout>();
  for (const group of lanes.lanes) {
    const lastSlot = group.slotIndices[group.slotIndices.length - 1];
    const endsBoard = lastSlot === lanes.length - 1;
    const pieces = { markersAfter: endsBoard ? markers.filter((m) => m.position > lastSlot).length : 0, addTile: !characterFilterSet, orphan: false };
    // What the lane's layout reads; an edit that changes none of it (a title, a note) keeps the lane as laid out.
    const inputs = [group, board.slots, board.stackSlots, markers, filter, view.drag, view.expandedStacks, pieces.markersAfter, pieces.addTile];
    const key = keys.get(group)!;
    const lastLayout = laidOut.get(key) ?? lastAnswer<LaneLayout>();
    laidOut.set(key, lastLayout);
    const shown = shownLanes.current?.layouts.get(key);
    layouts.set(key, lastLayout(inputs, () => keptLayout(shown, trackLaneLayout(laneContext, group, pieces))));
  }
  for (const key of laidOut.keys()) if (!layouts.has(key)) laidOut.delete(key);
  // Each lane's first slot, which its cards are numbered from; cards of a lane kept as drawn hear of a move once the board is committed.
  const starts = useRef(new Map<string, LaneStart>()).current;
  for (const group of lanes.lanes) {
    const key = keys.get(group)!;
    const start = starts.get(key) ?? createLaneStart(group.slotIndices[0]);
    start.set(group.slotIndices[0]);
    starts.set(key, start);
  }
  for (const key of starts.keys()) if (!layouts.has(key)) starts.delete(key);
  useLayoutEffect(() => starts.forEach((start) => start.publish()));
  useLaneAnchor(scroller, layouts, rows, boardPadding);

  // A marker whose label is opened for editing (a new one after the last slot) is scrolled into view.
  const editingMarker = markers.find((m) => m.id === view.editingMarkerId);
  const revealed = useRef<string | null>(null);
  useEffect(() => {
    if (!editingMarker) revealed.current = null;
    if (!editingMarker || revealed.current === editingMarker.id) return;
    revealed.current = editingMarker.id;
    const place = layoutPlace(lanes.lanes, keys, layouts, lanes.length, editingMarker.position);
    if (place && scroller.current) revealPlace(scroller.current, rows.get(place.key), boardPadding + place.x, viewport);
  });

  const markerColor = (id: string) => markers.find((m) => m.id === id)?.color ?? "";

  const toggleCollapse = (group: TrackGroup) => {
    const key = collapseKey(group);
    const collapsed = store.get().collapsedTracks;
    store.set({ collapsedTracks: collapsed.includes(key) ? collapsed.filter((k) => k !== key) : [...collapsed, key] });
  };
  const rename = (group: TrackGroup, title: string) => {
    setSlotField(store, "chapterTitles", group.chapterIdx ?? group.slotIndices[0], title);
  };
  shownLanes.current = { lanes, keys, layouts };
  const toggleCollapseRef = useRef(toggleCollapse);
  toggleCollapseRef.current = toggleCollapse;
  const renameRef = useRef(rename);
  renameRef.current = rename;
  // The gap under a dragged card is kept in the page's drag state, which the lane layouts read for its width.
  const cardDrag = view.drag?.kind === "card" ? view.drag : null;
  const dropGap = (gap: number) => (
    <DropGap
      gapIndex={gap}
      fromIndex={cardDrag?.fromSlot ?? null}
      isActive={cardDrag?.activeGap === gap}
      onDragOver={(index) => drag.setActiveGap(index)}
      onDragLeave={(index) => drag.setActiveGap(undefined, index)}
      onDrop={(index) => {
        drag.setActiveGap(undefined);
        drag.dropInGap(index);
      }}
    />
  );
  const draggedSlot =
    cardDrag && (cardDrag.payload.source === "slot" || cardDrag.payload.source === "empty-slot") ? cardDrag.payload.slotIndex : undefined;
  // The stacking highlight: the hovered card, unless a slot is dragged onto it; an empty slot shows it for any card.
  const isOver = (slot: number) =>
    cardDrag?.overSlot === slot && (board.slots[slot] === null || cardDrag.payload.source !== "slot");

  const flagHandlers = markerFlagHandlers(store, viewStore);
  const markerFlags = (list: readonly StoryMarker[]) =>
    list.map((marker) => (
      <StoryMarkerFlag
        key={marker.id}
        marker={marker}
        editing={view.editingMarkerId === marker.id}
        {...flagHandlers}
        onOpenColors={(id, x, y) => setColorMenu({ id, x, y })}
        onDragStart={(event, id) => drag.startMarkerDrag(event, id)}
      />
    ));

  const slotCard = (group: TrackGroup, slot: number, position: number, orphanLane: boolean, start?: LaneStart) => {
    const card = {
      commands: cardCommands,
      drag,
      isOver: isOver(slot),
      isDraggingThis: draggedSlot === slot,
      ...slotCardValues(board, slotLists, slot),
      ...cardLists,
      chapterColorMap: board.chapterColorMap,
      actZones: board.actZones,
      sceneLabel: sceneLabel({
        filterActive: filter.filterActive,
        hasTracks: lanes.hasTracks,
        slot,
        positionInTrack: position,
        letter: lanes.letters.get(group) ?? "",
      }),
      cardHeight: orphanLane ? "compact" : view.cardHeight,
      isOrphanLane: orphanLane,
      dimmed: slotDimmed(filter, slot),
      isTemplateStart: state.templateStartSlot === slot,
      inlineExpanded: view.expandedStacks.has(slot),
      highlighted: view.highlightedSlot === slot,
    } as const;
    return start ? (
      <LaneSlotCard key={slotKey(slot)} start={start} position={position} {...card} />
    ) : (
      <SlotCard key={slotKey(slot)} slot={slot} {...card} />
    );
  };

  const lane = (group: TrackGroup, laneIndex: number) => {
    const lastSlot = group.slotIndices[group.slotIndices.length - 1];
    const endsBoard = lastSlot === lanes.length - 1;
    const target = addTileTarget(group, lanes.groups, board.slots.length);
    const add = (withBlank: boolean) =>
      target.kind === "append" ? operations.appendSlot(target.trackIndex, withBlank) : operations.insertSlot(target.slot, withBlank);
    const key = keys.get(group)!;
    const actions = headerActions(key, group.title);
    const header = (
      <TrackHeader
        title={laneTitle(group)}
        active={state.activeTrackIdx === lanes.groups.indexOf(group)}
        collapsed={group.isCollapsed}
        tourAnchor={laneIndex === 0 ? "track-lane-title" : undefined}
        onActivate={actions.onActivate}
        onToggle={actions.onToggle}
        onRename={actions.onRename}
        onRemove={group.title !== null && commands.removeTrack ? actions.onRemove : undefined}
        reorder={commands.reorderTracks ? actions.reorder : undefined}
      />
    );
    const renderSlot = ({ slot, key: cardKey, position, inlineStack }: LaneSlot) => (
      <Fragment key={cardKey}>
        {markerFlags(markersAt(markers, slot))}
        {view.drag?.kind === "marker" && <MarkerDropZone position={slot} onPlace={drag.placeStoryMarker} />}
        {view.drag?.kind === "card" && dropGap(slot)}
        {slotCard(group, slot, position, false, starts.get(key))}
        {inlineStack !== null && (
          <InlineStack
            store={store}
            operations={operations}
            board={board}
            slot={slot}
            passes={(j) => filter.stackCardPasses(slot, j)}
            cardHeight={view.cardHeight}
            drag={drag}
            stackHover={cardDrag?.stackHover?.slot === slot ? cardDrag.stackHover : null}
          />
        )}
      </Fragment>
    );
    return (
      <div key={key} data-lane={laneTitle(group)} style={{ marginTop: laneIndex === 0 ? 16 : 56 }}>
        {header}
        {!group.isCollapsed && (
          <LaneRow
            laneKey={key}
            layout={layouts.get(key)!}
            viewport={viewport}
            offset={boardPadding}
            className={`flex gap-2 ${view.cardHeight === "compact" ? "items-stretch" : "items-start"}`}
            heights={heights}
            rows={rows}
            estimatedHeight={estimatedRowHeight[view.cardHeight]}
            renderSlot={renderSlot}
            tail={
              <>
                {endsBoard && markerFlags(markers.filter((m) => m.position > lastSlot))}
                {view.drag?.kind === "marker" && <MarkerDropZone position={lastSlot + 1} onPlace={drag.placeStoryMarker} />}
                {!characterFilterSet && <AddTile onAddBlank={() => add(true)} onAddEmpty={() => add(false)} />}
              </>
            }
          />
        )}
      </div>
    );
  };

  // What a lane reads besides its own slots' cells: a lane none of whose values changed keeps its drawing.
  const keptLane = (group: TrackGroup, laneIndex: number) => {
    const first = group.slotIndices[0];
    const last = group.slotIndices[group.slotIndices.length - 1];
    const endsBoard = last === lanes.length - 1;
    const key = keys.get(group)!;
    const target = addTileTarget(group, lanes.groups, board.slots.length);
    const shownMarkers = markers.filter((m) => m.position >= first && (endsBoard || m.position <= last));
    const layout = layouts.get(key)!;
    // Slot numbers the page names are compared by their place in the lane, so that the lane is kept when it only moved.
    const inLane = (slot: number | null | undefined) => (slot != null && slot >= first && slot <= last ? slot - first : null);
    const expanded = [...view.expandedStacks].map(inLane).filter((place) => place !== null);
    // What the lane draws from a slot's number itself (story markers, open stacks, a drag's places, a filter, labels without tracks) keeps it where it stood.
    const anchored =
      shownMarkers.length > 0 || layout.slots.some((slot) => slot.inlineStack !== null) || view.drag != null || filter.filterActive || !lanes.hasTracks;
    const inputs = [
      anchored ? first : null,
      laneIndex,
      group.title,
      group.isCollapsed,
      state.activeTrackIdx === lanes.groups.indexOf(group),
      endsBoard,
      target.kind === "append" ? `append ${target.trackIndex}` : `insert ${target.slot}`,
      lanes.hasTracks,
      lanes.letters.get(group),
      characterFilterSet,
      filter.filterActive ? filter : null,
      view.cardHeight,
      view.drag,
      expanded.join(),
      inLane(view.highlightedSlot),
      view.editingMarkerId,
      inLane(state.templateStartSlot),
      commands.removeTrack,
      commands.reorderTracks,
      ...Object.values(cardLists),
      // The cards' arc links come from the arc records and the slots' own cells.
      state.records.storyQuestions,
      state.records.plantPayoffs,
      state.records.knowledgeItems,
      state.activeId,
      operations,
      shownMarkers.length,
      ...shownMarkers,
    ];
    return <KeptLane key={key} board={board} first={first} last={last} layout={layout} inputs={inputs} draw={() => lane(group, laneIndex)} />;
  };

  const total = model.nonNullMask.filter(Boolean).length;
  const matching = filter.filterMatches ? filter.filterMatches.size : total;
  const width = filter.filterActive ? undefined : boardWidth(model.displayStackSlots, view.expandedStacks, markers.length);

  return (
    // The board keeps its scroll on screen itself (see LaneRow and laneAnchor), in every web view alike.
    <div data-develop-board className="pb-16" style={{ overflowAnchor: "none" }}>
      <OrphanLane
        operations={operations}
        lanes={lanes}
        slotCard={slotCard}
        characterFilterSet={characterFilterSet}
        context={laneContext}
        heights={heights}
        rows={rows}
      />
      <div className="px-4">
        <TrackHeader
          title="Orphan Scenes"
          exists={lanes.orphan !== undefined}
          active={lanes.orphan !== undefined && state.activeTrackIdx === lanes.groups.indexOf(lanes.orphan)}
          collapsed={lanes.orphan?.isCollapsed ?? true}
          onActivate={() => lanes.orphan && store.set({ activeTrackIdx: lanes.groups.indexOf(lanes.orphan) })}
          onToggle={() => (lanes.orphan ? toggleCollapse(lanes.orphan) : commands.createOrphanScenes?.())}
          onRename={(title) => lanes.orphan && rename(lanes.orphan, title)}
          onRemove={lanes.orphan && commands.removeTrack ? () => commands.removeTrack?.(lanes.orphan!) : undefined}
        />
      </div>
      {filter.filterActive && (
        <FiltersBanner matching={matching} total={total} onEdit={filter.openFilterPanel} onClear={filter.clearFilters} />
      )}
      <div
        ref={scroller}
        data-board-scroll
        className="mt-1.5 overflow-x-auto px-4"
        onScroll={(event: UIEvent<HTMLDivElement>) => commands.syncHeaderScroll?.(event.currentTarget.scrollLeft)}
      >
        <div style={{ width, minWidth: "100%" }}>
          {filter.filterActive && filter.filterMatches && (
            <div className="pt-2 text-xs text-slate-500">
              {`${filter.filterMatches.size} of ${counted(total, "scene")} match`} <span className="opacity-70">· filtered view</span>
            </div>
          )}
          {lanes.lanes.map(keptLane)}
          {view.drag?.kind === "card" && dropGap(board.slots.length)}
        </div>
      </div>
      {colorMenu && (
        <MarkerColorMenu
          x={colorMenu.x}
          y={colorMenu.y}
          current={markerColor(colorMenu.id)}
          onChoose={(color) => {
            runBoardEdit(store, markerFlagEdits.recolor(colorMenu.id, color));
            rememberMarkerColor(color);
            setColorMenu(null);
          }}
          onClose={() => setColorMenu(null)}
        />
      )}
    </div>
  );
}
