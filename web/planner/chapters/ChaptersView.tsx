// The Chapters view: the active board's scenes regrouped by chapter in act
// zones, arranged by drag and drop, with the pool of scenes in no chapter.
// Every edit here is one undo step; the slots stay where they are on the board.

import { Fragment, useMemo, useRef, useState } from "react";
import { runBoardEdit, undoableEdit, type BoardOperations } from "../board/boardOperations";
import { allChapterNames } from "../board/derivedLists";
import { blankSceneCard, type BoardChange } from "../board/slotOperations";
import type { StoryMarker } from "../records/boardRecord";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { useAdaptedColor } from "../cards/widgets/useAdaptedColor";
import { pushUndo } from "../store/undo";
import { AddTile } from "../develop/slots/AddTile";
import { boardDragOf } from "../develop/slots/boardDrag";
import type { BoardFilter } from "../board/boardFilter";
import { createArcCommands, createCardCommands, type CardRequests } from "../develop/slots/cardCommands";
import { useCardLists, useSlotLists } from "../cards/cardLists";
import { DropGap } from "../develop/slots/DropGap";
import { StackedCard, stackCardRecord } from "../develop/slots/InlineStack";
import { MarkerDropZone } from "../develop/slots/MarkerDropZone";
import type { PageView, PageViewStore } from "../panels/pageView";
import { SlotCard, slotCardValues } from "../develop/slots/SlotCard";
import { StoryMarkerFlag } from "../develop/slots/StoryMarkerFlag";
import { markerFlagHandlers } from "../develop/slots/storyMarkerEdits";
import { ChapterColumn, type ChapterDragApi } from "./ChapterColumn";
import { draggedFromPayload } from "./chapterDragData";
import {
  addEmptyChapter,
  chapterDrop,
  excludeFromChapters,
  moveToNextZone,
  removeSceneFromChapters,
  type ChapterDropTarget,
} from "../board/chapterDrops";
import { chapterItems, type ChapterItem } from "../board/chapterItems";
import {
  chapterEntries,
  chaptersByZone,
  chapterShown,
  markersByChapter,
  markerSlotBefore,
  zoneEndWidth,
  type ChapterEntry,
} from "../board/chapterLayout";
import { ChapterPool } from "./ChapterPool";
import { ChapterWave, type WaveColumn } from "./ChapterWave";
import { addActZone, boundariesAtWaveColumn, itemZones, paddedBoundaries, removeLastActZone, renameActZone, zoneContext } from "../board/chapterZones";
import { useChapterDrag } from "./useChapterDrag";
import { AddActButton, ZoneHeader } from "./ZoneHeaders";
import { counted } from "../text/counted";

export interface ChaptersViewProps {
  store: PlannerStoreHandle;
  state: PlannerState;
  operations: BoardOperations;
  view: PageView;
  viewStore: PageViewStore;
  filter: BoardFilter;
  requests?: CardRequests;
  openStackPopup?: (slot: number) => void;
}

export function ChaptersView(props: ChaptersViewProps) {
  const { store, state, view, viewStore, filter } = props;
  const { board } = state;
  const latest = useRef(props);
  latest.current = props;
  const ink = useAdaptedColor();
  const edit = (change: (s: PlannerState) => BoardChange) => runBoardEdit(store, undoableEdit(change));

  const items = useMemo(
    () => chapterItems(board, { expandedChapters: view.expandedChapters, filterActive: filter.filterActive }),
    [board, view.expandedChapters, filter.filterActive],
  );
  const context = zoneContext(state);
  const zoneOf = itemZones(context, items);
  const entries = new Map(items.map((item) => [item.name, item.isExpanded ? chapterEntries(board, item, filter) : []]));
  const zones = chaptersByZone(context.zones, items, zoneOf).map(({ zone, items: inZone }) => ({
    zone,
    items: inZone.filter((item) => chapterShown(board, item, filter)),
  }));

  const [pageDrag] = useState(() => boardDragOf(store, viewStore));
  const drag = useChapterDrag(store, () => draggedFromPayload(pageDrag.payload()), {
    dragged: () => viewStore.get().drag?.kind === "marker",
    place: (chapter: string) => {
      const all = chapterItems(store.get().board, { expandedChapters: new Set(), filterActive: false });
      const index = all.findIndex((item) => item.name === chapter);
      if (index >= 0) pageDrag.placeStoryMarker(markerSlotBefore(all, index, store.get().board.slots.length));
    },
  });
  // Scene cards here are drop places of this view only: the board's own slot drags and drops stay off.
  const [sceneDrag] = useState(() => ({ ...pageDrag, ...inertSlotTargets }));
  const [selected, setSelected] = useState<number | null>(null);
  const [arcCommands] = useState(() => createArcCommands(store));
  const cardLists = useCardLists(state);
  const slotLists = useSlotLists(state);
  const [cardCommands] = useState(() => {
    const commands = createCardCommands({
      store,
      operations: props.operations,
      viewStore,
      requests: () => latest.current.requests ?? {},
      openStackPopup: () => latest.current.openStackPopup,
      onPointerSlot: () => {},
    });
    const chapterOfSlot = (slot: number) => store.get().board.slotChapterTags[slot] ?? null;
    // A card's expand control opens or closes its chapter here, not the slot's stack.
    const expanded = {
      ...commands,
      inlineExpand: (slot: number, open: boolean) => {
        const name = chapterOfSlot(slot);
        if (name !== null) viewStore.patch({ expandedChapters: withChapter(viewStore.get().expandedChapters, name, open) });
      },
    };
    // A collapsed chapter's stack button shows the scene on the Develop board.
    return { expanded, collapsed: { ...expanded, openStack: (slot: number) => showInDevelop(store, slot) } };
  });

  const renderScene = (slot: number, collapsedCount: number | null) => (
    <SlotCard
      slot={slot}
      commands={collapsedCount === null ? cardCommands.expanded : cardCommands.collapsed}
      drag={sceneDrag}
      {...slotCardValues(board, slotLists, slot)}
      {...cardLists}
      {...(collapsedCount === null ? {} : { stackCount: collapsedCount })}
      chapterColorMap={board.chapterColorMap}
      actZones={board.actZones}
      sceneLabel={null}
      cardHeight={view.cardHeight}
      inlineExpanded={collapsedCount === null}
    />
  );
  const renderBeat = (slot: number, stack: number) => {
    const tech = stackCardRecord(board, slot, stack);
    return (
      tech && (
        <StackedCard store={store} operations={props.operations} board={board} slot={slot} stack={stack} tech={tech} cardHeight={view.cardHeight} arc={arcCommands} />
      )
    );
  };

  const markers = markersByChapter(items, board.storyMarkers);
  const markerDragged = view.drag?.kind === "marker";
  const flagHandlers = markerFlagHandlers(store, viewStore);
  const markerFlags = (list: readonly StoryMarker[] = []) =>
    list.map((marker) => (
      <StoryMarkerFlag
        key={marker.id}
        marker={marker}
        editing={view.editingMarkerId === marker.id}
        {...flagHandlers}
        onOpenColors={() => {}}
        onDragStart={(event, id) => pageDrag.startMarkerDrag(event, id)}
      />
    ));
  const markerZone = (item: ChapterItem) =>
    markerDragged && <MarkerDropZone position={markerSlotBefore(items, item.index, board.slots.length)} onPlace={pageDrag.placeStoryMarker} />;

  const dragged = drag.dragged ?? (view.drag?.kind === "card" ? draggedFromPayload(view.drag.payload) : null);
  const gapsShown = dragged?.kind === "chapter" || dragged?.kind === "card";
  const listIndex = new Map(allChapterNames(board).map((name, i) => [name, i]));
  const gap = (zone: string, item: ChapterItem) =>
    gapsShown && !(dragged?.kind === "chapter" && dragged.name === item.name) ? (
      <DropGap
        gapIndex={item.index}
        fromIndex={null}
        isActive={drag.activeGap === item.name}
        onDragOver={() => drag.setActiveGap(item.name)}
        onDragLeave={() => drag.setActiveGap(null)}
        onDrop={() => drag.dropOn({ kind: "gap", zone, position: listIndex.get(item.name) ?? item.index })}
      />
    ) : null;

  const count = items.length;
  const listNames = items.map((item) => item.name);
  const rowRef = useRef<HTMLDivElement>(null);
  const wave = waveColumns(zones, entries, ink);
  const padded = paddedBoundaries(context.zones.length, board.actZoneBoundaries, count);
  const boundaryDrag = useRef(false);
  const setBoundaries = (next: number[]) => {
    // A handle drag is one undo step, however many places it snaps to.
    if (!boundaryDrag.current) {
      boundaryDrag.current = true;
      pushUndo(store);
      window.addEventListener("mouseup", () => (boundaryDrag.current = false), { once: true });
    }
    store.set((s) => ({ board: { ...s.board, actZoneBoundaries: next } }));
  };

  return (
    <div data-chapters-view className="px-4 pb-16 pt-3">
      <header className="mb-3">
        <h2 className="text-lg font-semibold text-navy">Chapters</h2>
        <p className="text-xs text-muted">{chapterSummary(count)}</p>
      </header>
      <div className="overflow-x-auto pb-2">
        {view.waveformOpen && (
          <ChapterWave
            state={state}
            {...wave}
            onZoneStartMoved={(marker, position) => {
              const next = boundariesAtWaveColumn(wave.chapters, position, listNames, marker, padded);
              if (next) edit((s) => ({ board: { ...s.board, actZoneBoundaries: next } }));
            }}
          />
        )}
        <div data-chapter-row ref={rowRef} className="flex items-start gap-2">
          {zones.map(({ zone, items: inZone }, zoneIndex) => (
            <section key={zone} data-zone-section={zone} className="relative flex shrink-0 flex-col gap-2">
              <ZoneHeader
                zone={zone}
                index={zoneIndex}
                zoneCount={zones.length}
                boundaries={padded}
                itemEdges={() => measuredEdges(rowRef.current, listNames)}
                onRename={(from, to) => edit((s) => renameActZone(s, from, to))}
                onRemoveLast={() => edit((s) => removeLastActZone(s, count))}
                onBoundaries={setBoundaries}
              />
              <div className="flex items-start gap-2">
                {inZone.map((item) => (
                  <Fragment key={item.name}>
                    {gap(zone, item)}
                    {markerFlags(markers.before.get(item.name))}
                    {markerZone(item)}
                    <ChapterColumn
                      item={item}
                      zone={zone}
                      entries={entries.get(item.name)!}
                      refused={drag.refused === item.name}
                      selectedSlot={selected}
                      drag={drag.api}
                      renderScene={renderScene}
                      renderBeat={renderBeat}
                      onSelect={setSelected}
                      onRemoveScene={(slot) => {
                        setSelected(null);
                        edit((s) => removeSceneFromChapters(s, slot));
                      }}
                      onExclude={(slot, stack) => edit((s) => excludeFromChapters(s, slot, stack))}
                      onChangeAct={() => edit((s) => moveToNextZone(s, item.name))}
                      onExpand={() => viewStore.patch({ expandedChapters: withChapter(view.expandedChapters, item.name, true) })}
                      onCollapse={() => viewStore.patch({ expandedChapters: withChapter(view.expandedChapters, item.name, false) })}
                    />
                  </Fragment>
                ))}
                <ZoneEnd
                  zone={zone}
                  drag={drag.api}
                  addTile={!filter.characterFilterSet}
                  onAddBlank={() => edit((s) => chapterDrop(s, { kind: "card", card: blankSceneCard() }, { kind: "zoneEnd", zone }))}
                  onAddEmpty={() => edit((s) => addEmptyChapter(s, zone))}
                />
              </div>
            </section>
          ))}
          {markerFlags(markers.after)}
          <AddActButton zoneCount={zones.length} onAdd={() => edit((s) => addActZone(s, count))} />
        </div>
      </div>
      <ChapterPool state={state} store={store} drag={drag} edit={edit} />
    </div>
  );
}

const ignore = () => {};
const inertSlotTargets = {
  startSlotDrag: ignore,
  startEmptySlotDrag: ignore,
  dragEnterSlot: ignore,
  dragOverSlot: ignore,
  dragLeaveSlot: ignore,
  dropOnSlot: ignore,
};

/**
 * The wave's columns: each chapter's columns, then the two of its zone's end;
 * the chapter of each column (null at a zone's end); and where each later zone begins.
 */
function waveColumns(zones: readonly { zone: string; items: readonly ChapterItem[] }[], entries: ReadonlyMap<string, readonly ChapterEntry[]>, ink: (color: string) => string) {
  const columns: WaveColumn[] = [];
  const chapters: (string | null)[] = [];
  const zoneStarts: number[] = [];
  zones.forEach(({ items }, z) => {
    if (z > 0) zoneStarts.push(columns.length);
    for (const item of items) {
      const shown = item.isExpanded ? entries.get(item.name)!.map((entry) => entry.slot) : item.indices.slice(0, 1);
      if (shown.length === 0) columns.push(null);
      for (const slot of shown) columns.push({ slot, chapter: item.name, color: ink(item.color) });
      for (let n = Math.max(shown.length, 1); n > 0; n--) chapters.push(item.name);
    }
    columns.push(null, null);
    chapters.push(null, null);
  });
  return { columns, chapters, zoneStarts, zoneNames: zones.map(({ zone }) => zone) };
}

function chapterSummary(count: number): string {
  if (count === 0) return "Drag technique cards in, or use ch+ on track cards to create chapters";
  return `${counted(count, "chapter")} · drag scenes between chapters · expand to edit`;
}

/**
 * The left edge of each chapter's column in list order (Infinity for one the
 * filters hide) and the row's end, as the boundary handles snap to them.
 */
function measuredEdges(row: HTMLElement | null, names: readonly string[]): number[] {
  const left = new Map<string, number>();
  for (const column of row?.querySelectorAll<HTMLElement>("[data-chapter]") ?? []) {
    left.set(column.dataset.chapter!, column.getBoundingClientRect().left);
  }
  const end = row?.getBoundingClientRect().right ?? Infinity;
  return [...names.map((name) => left.get(name) ?? Infinity), end];
}

function withChapter(expanded: ReadonlySet<string>, name: string, open: boolean): ReadonlySet<string> {
  const next = new Set(expanded);
  if (open) next.add(name);
  else next.delete(name);
  return next;
}

/** The Develop view with the slot highlighted and scrolled into view once it is drawn. */
function showInDevelop(store: PlannerStoreHandle, slot: number): void {
  store.set({ chapterView: false });
  setTimeout(() => {
    const card = document.getElementById(`scene-card-${slot}`);
    if (!card) return;
    card.scrollIntoView({ behavior: "smooth", block: "nearest", inline: "center" });
    card.classList.add("ring-4", "ring-amber-400", "rounded-xl");
    setTimeout(() => card.classList.remove("ring-4", "ring-amber-400", "rounded-xl"), 2500);
  }, 120);
}

function ZoneEnd(props: { zone: string; drag: ChapterDragApi; addTile: boolean; onAddBlank: () => void; onAddEmpty: () => void }) {
  const target: ChapterDropTarget = { kind: "zoneEnd", zone: props.zone };
  return (
    <div
      data-zone-end={props.zone}
      className="flex shrink-0 items-start justify-center rounded-lg border-2 border-dashed border-slate-200 p-2"
      style={{ width: zoneEndWidth - 8, minHeight: 160 }}
      onDragOver={(event) => props.drag.over(event, target)}
      onDrop={(event) => props.drag.drop(event, target)}
    >
      {props.addTile && (
        <AddTile
          onAddBlank={props.onAddBlank}
          onAddEmpty={props.onAddEmpty}
          blankTitle="Add blank scene card chapter to this act zone"
          emptyTitle="Add empty chapter to this act zone"
        />
      )}
    </div>
  );
}
