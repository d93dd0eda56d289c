// The pool of the Chapters view: scenes that belong to no chapter, as small
// tiles to drag onto a chapter or a zone's end, with the pool search, "+ New
// Scene" and the "Unallocated Scenes" header that folds it away.

import { useState, type DragEvent } from "react";
import { shownStage } from "../records/codecs/writingStages";
import { OrphanPoolBar } from "../filter/OrphanPoolBar";
import type { OrphanPoolFilter } from "../filter/orphanPool";
import { TrackHeader } from "../develop/slots/TrackHeader";
import { counted } from "../text/counted";

const poolTitle = "Unallocated Scenes";

export interface PoolTile {
  slot: number;
  trackTitle: string | null;
  /** Cards in the slot's stack, the scene itself included; 1 without a stack. */
  stackCount: number;
  status: string | null;
  mode: string;
  title: string | null;
  chars: readonly string[];
  location: string | null;
  actTag: string | null;
}

export interface UnallocatedPoolProps {
  tiles: readonly PoolTile[];
  /** Every unassigned scene, before the pool search. */
  total: number;
  filter: OrphanPoolFilter;
  onFilterChange: (filter: OrphanPoolFilter) => void;
  recentFirst: boolean;
  onRecentFirstChange: (recent: boolean) => void;
  actTags: readonly (string | null)[];
  characters: readonly string[];
  locations: readonly string[];
  collapsed: boolean;
  onToggle: () => void;
  onNewScene: () => void;
  onDragStart: (event: DragEvent, slot: number) => void;
  onDragEnd: () => void;
  onTitle: (slot: number, title: string) => void;
  onAct: (slot: number, act: string) => void;
  onOpen: (slot: number) => void;
  onOwnChapter: (slot: number) => void;
}

const acts = ["Act 1", "Act 2", "Act 3"];

export function UnallocatedPool(props: UnallocatedPoolProps) {
  return (
    <section data-unallocated-pool className="mt-6 px-4">
      {!props.collapsed && (
        <>
          <div className="flex flex-wrap items-center gap-3 text-xs">
            <span className="font-semibold text-slate-600">{`${props.total} unassigned`}</span>
            <button
              type="button"
              title="Create a new blank scene in the unallocated pool"
              className="rounded border border-slate-300 px-2 py-0.5 font-semibold text-slate-600 hover:bg-slate-100"
              onClick={props.onNewScene}
            >
              + New Scene
            </button>
            <OrphanPoolBar
              filter={props.filter}
              onFilterChange={props.onFilterChange}
              recent={props.recentFirst}
              onRecentChange={props.onRecentFirstChange}
              actTags={props.actTags}
              characters={props.characters}
              locations={props.locations}
              placeholder="Search unallocated scenes…"
            />
          </div>
          <div className="mt-2 flex flex-wrap gap-2">
            {props.tiles.map((tile) => (
              <Tile key={tile.slot} tile={tile} {...props} />
            ))}
          </div>
        </>
      )}
      <TrackHeader title={poolTitle} active={false} collapsed={props.collapsed} onActivate={() => {}} onToggle={props.onToggle} onRename={() => {}} />
    </section>
  );
}

function Tile({ tile, ...props }: { tile: PoolTile } & UnallocatedPoolProps) {
  const [title, setTitle] = useState<string | null>(null);
  const stage = shownStage(tile.status, tile.mode);
  const stacked = tile.stackCount > 1;
  const finish = () => {
    if (title !== null && title !== (tile.title ?? "")) props.onTitle(tile.slot, title);
    setTitle(null);
  };
  return (
    <div
      draggable
      data-pool-slot={tile.slot}
      className="flex w-56 flex-col gap-1 rounded-lg border border-slate-300 bg-white p-2 text-xs shadow-sm"
      onDragStart={(event) => props.onDragStart(event, tile.slot)}
      onDragEnd={props.onDragEnd}
    >
      <div className="flex items-center gap-1 text-slate-500">
        <span className="font-mono">{String(tile.slot + 1).padStart(2, "0")}</span>
        {tile.trackTitle && <span className="truncate">{tile.trackTitle}</span>}
        {stacked && (
          <span className="ml-auto rounded bg-slate-200 px-1" title={`Stack of ${counted(tile.stackCount, "card")}`}>
            {`×${tile.stackCount} stack`}
          </span>
        )}
      </div>
      {stage && <span style={{ color: stage.textColor }}>{`${stage.glyph} ${stage.label}`}</span>}
      <input
        aria-label="Scene title"
        placeholder="Untitled scene"
        value={title ?? tile.title ?? ""}
        className="rounded px-1 font-semibold text-slate-700 outline-none focus:bg-slate-50"
        onChange={(event) => setTitle(event.target.value)}
        onBlur={finish}
        onKeyDown={(event) => {
          if (event.key === "Enter") event.currentTarget.blur();
        }}
      />
      {tile.chars.length > 0 && <span className="truncate text-slate-500">{tile.chars.slice(0, 3).join(", ")}</span>}
      {tile.location && <span className="truncate text-slate-500">{`📍 ${tile.location}`}</span>}
      <div className="flex gap-1">
        {acts.map((act) => (
          <button
            key={act}
            type="button"
            aria-pressed={tile.actTag === act}
            className={`rounded px-1 ${tile.actTag === act ? "bg-indigo-100 font-semibold text-indigo-700" : "text-slate-500 hover:bg-slate-100"}`}
            onClick={() => props.onAct(tile.slot, act)}
          >
            {act}
          </button>
        ))}
        <button type="button" className="ml-auto rounded px-1 text-indigo-600 hover:bg-indigo-50" onClick={() => props.onOpen(tile.slot)}>
          Open in editor
        </button>
      </div>
      {stacked && (
        <button
          type="button"
          title={`This is a stack of ${counted(tile.stackCount, "card")}. Make it its own chapter in the track.`}
          className="rounded border border-dashed border-slate-400 px-1 text-slate-600 hover:bg-slate-50"
          onClick={() => props.onOwnChapter(tile.slot)}
        >
          ＋ Make its own chapter
        </button>
      )}
    </div>
  );
}
