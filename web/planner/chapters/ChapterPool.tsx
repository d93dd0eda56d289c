// The pool section of the Chapters view: the board's scenes in no chapter
// as tiles, narrowed by the pool search, with their edits as undo steps.

import { useState, type DragEvent } from "react";
import { trackTitleAt, withSlotValues } from "../board/boardValues";
import { ensureOrphanScenes } from "../board/orphanScenes";
import type { BoardChange } from "../board/slotOperations";
import { emptyOrphanPoolFilter, orphanSlotMatches } from "../filter/orphanPool";
import { useBeatWriter } from "../store/beatWriterContext";
import type { PlannerState, PlannerStoreHandle } from "../store/plannerStore";
import { makeOwnChapter } from "../board/chapterDrops";
import type { ChapterDrag } from "./useChapterDrag";
import { UnallocatedPool, type PoolTile } from "./UnallocatedPool";

export interface ChapterPoolProps {
  state: PlannerState;
  store: PlannerStoreHandle;
  drag: ChapterDrag;
  edit: (change: (s: PlannerState) => BoardChange) => boolean;
}

export function ChapterPool({ state, store, drag, edit }: ChapterPoolProps) {
  const { board } = state;
  const [filter, setFilter] = useState(emptyOrphanPoolFilter);
  const [recentFirst, setRecentFirst] = useState(false);
  const [collapsed, setCollapsed] = useState(false);
  const { openBeatWriter } = useBeatWriter();
  const unassigned = board.slots.flatMap((card, k) => (!board.slotChapterTags[k] && (card || board.slotTitles[k]) ? [k] : []));
  if (unassigned.length === 0) return null;
  const matching = unassigned.filter((k) =>
    orphanSlotMatches(filter, {
      title: board.slotTitles[k],
      note: board.slotNotes[k],
      chars: board.slotChars[k],
      location: board.slotLocations[k],
      actTag: board.slotActTags[k],
    }),
  );
  const tiles: PoolTile[] = (recentFirst ? [...matching].reverse() : matching).map((k) => ({
    slot: k,
    trackTitle: trackTitleAt(board.chapterTitles, k) || null,
    stackCount: 1 + (board.stackSlots[k]?.filter((card) => card !== null).length ?? 0),
    status: board.statuses[k] ?? null,
    mode: board.slotModes[k],
    title: board.slotTitles[k] ?? null,
    chars: board.slotChars[k] ?? [],
    location: board.slotLocations[k] ?? null,
    actTag: board.slotActTags[k] ?? null,
  }));
  const setSlot = (k: number, values: Parameters<typeof withSlotValues>[2]) => edit((s) => ({ board: withSlotValues(s.board, k, values) }));
  return (
    <UnallocatedPool
      tiles={tiles}
      total={unassigned.length}
      filter={filter}
      onFilterChange={setFilter}
      recentFirst={recentFirst}
      onRecentFirstChange={setRecentFirst}
      actTags={board.slotActTags}
      characters={[...new Set(unassigned.flatMap((k) => board.slotChars[k] ?? []))]}
      locations={[...new Set(unassigned.flatMap((k) => board.slotLocations[k] ?? []))]}
      collapsed={collapsed}
      onToggle={() => setCollapsed(!collapsed)}
      onNewScene={() => edit((s) => ensureOrphanScenes(s, true))}
      onDragStart={(event: DragEvent, slot) => drag.api.start(event, { kind: "poolScene", slot })}
      onDragEnd={drag.api.end}
      onTitle={(k, title) => setSlot(k, { slotTitles: title.trim() === "" ? null : title })}
      onAct={(k, act) => setSlot(k, { slotActTags: store.get().board.slotActTags[k] === act ? null : act })}
      onOpen={(k) => openBeatWriter({ slotIdx: k, stackIdx: -1 })}
      onOwnChapter={(k) => edit((s) => makeOwnChapter(s, k))}
    />
  );
}
