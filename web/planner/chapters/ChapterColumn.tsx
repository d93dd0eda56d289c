// One chapter of the Chapters view: collapsed to its first scene, or
// expanded to its scenes and stacked cards with the footer bar. Every part
// is a drop place; the parent's drag handling decides what a drop does.

import type { DragEvent, ReactNode } from "react";
import { useAdaptedColor } from "../cards/widgets/useAdaptedColor";
import type { ChapterDragged, ChapterDropTarget } from "../board/chapterDrops";
import { stackRefusal } from "../board/chapterDrops";
import type { ChapterItem } from "../board/chapterItems";
import { chapterWidth, type ChapterEntry } from "../board/chapterLayout";
import { counted } from "../text/counted";

/** The view's drag handling, as each drop place calls it. */
export interface ChapterDragApi {
  start(event: DragEvent, dragged: ChapterDragged): void;
  end(): void;
  over(event: DragEvent, target: ChapterDropTarget): void;
  drop(event: DragEvent, target: ChapterDropTarget): void;
}

export interface ChapterColumnProps {
  item: ChapterItem;
  zone: string;
  entries: readonly ChapterEntry[];
  refused: boolean;
  selectedSlot: number | null;
  drag: ChapterDragApi;
  renderScene: (slot: number, collapsedCount: number | null) => ReactNode;
  /** A stacked card of the chapter, as the board shows it. */
  renderBeat: (slot: number, stack: number) => ReactNode;
  onSelect: (slot: number) => void;
  onRemoveScene: (slot: number) => void;
  onExclude: (slot: number, stack: number) => void;
  onChangeAct: () => void;
  onExpand: () => void;
  onCollapse: () => void;
}

/** Whether the pointer is past the given share of the element's width. */
const pastShare = (event: DragEvent, share: number) => {
  const box = event.currentTarget.getBoundingClientRect();
  return event.clientX > box.left + box.width * share;
};

export function ChapterColumn(props: ChapterColumnProps) {
  const { item, drag } = props;
  const column = (event: DragEvent): ChapterDropTarget => ({ kind: "column", chapter: item.name, after: pastShare(event, 0.3) });
  const first = item.indices[0];
  const dragChapter = (event: DragEvent) => drag.start(event, { kind: "chapter", name: item.name });
  const color = useAdaptedColor()(item.color);
  return (
    <div
      data-chapter={item.name}
      data-zone={props.zone}
      data-expanded={item.isExpanded || undefined}
      className={`relative shrink-0 rounded-lg ${props.refused ? "outline outline-2 outline-red-500" : ""}`}
      style={{ width: chapterWidth(item, props.entries.length) }}
      onDragOver={(event) => drag.over(event, column(event))}
      onDrop={(event) => drag.drop(event, column(event))}
    >
      <div className="h-1 rounded-t" style={{ background: color }} />
      {first === undefined ? (
        <div className="m-1 flex h-40 items-center justify-center rounded-lg border-2 border-dashed border-slate-300 text-xs text-slate-500">
          Drop a scene or card here
        </div>
      ) : item.isExpanded ? (
        <div className="flex items-start">
          {props.entries.map((entry) =>
            entry.kind === "scene" ? (
              <ChapterScene key={`s${entry.slot}`} {...props} slot={entry.slot} />
            ) : (
              <ChapterBeat key={`b${entry.slot}-${entry.stack}`} {...props} slot={entry.slot} stack={entry.stack} />
            ),
          )}
        </div>
      ) : (
        <div draggable data-chapter-card onDragStart={dragChapter} onDragEnd={drag.end}>
          {props.renderScene(first, item.sceneCount)}
          {/* A card of one scene has no stack strip, so its chapter opens here. */}
          {item.sceneCount < 2 && (
            <button type="button" title="Expand chapter" className="mt-1 text-[10px] text-slate-500 underline" onClick={props.onExpand}>
              Expand
            </button>
          )}
        </div>
      )}
      {item.isExpanded && (
        <div
          draggable
          data-chapter-footer
          className="mt-1 flex items-center gap-2 rounded-md px-2 py-1 text-xs text-white"
          style={{ background: color }}
          onDragStart={dragChapter}
          onDragEnd={drag.end}
        >
          <span className="truncate font-semibold">{item.name}</span>
          <button type="button" title="Click to change act" className="rounded bg-white/25 px-1.5" onClick={props.onChangeAct}>
            {props.zone}
          </button>
          <span>{`×${counted(item.sceneCount, "scene")}`}</span>
          <button type="button" className="ml-auto rounded bg-white/25 px-1.5" onClick={props.onCollapse}>
            Collapse
          </button>
        </div>
      )}
      {props.refused && (
        <div role="alert" className="mt-1 rounded bg-red-50 px-2 py-1 text-xs font-medium text-red-600">
          {stackRefusal}
        </div>
      )}
    </div>
  );
}

function ChapterScene(props: ChapterColumnProps & { slot: number }) {
  const { item, drag, slot } = props;
  const target = (event: DragEvent): ChapterDropTarget => ({ kind: "scene", chapter: item.name, slot, after: pastShare(event, 0.5) });
  return (
    <div
      draggable
      data-chapter-scene={slot}
      className="shrink-0"
      onDragStart={(event) => drag.start(event, { kind: "chapterScene", slot })}
      onDragEnd={drag.end}
      onDragOver={(event) => drag.over(event, target(event))}
      onDrop={(event) => drag.drop(event, target(event))}
      onClick={() => props.onSelect(slot)}
    >
      {props.renderScene(slot, null)}
      {props.selectedSlot === slot && (
        <button
          type="button"
          title="Remove from Chapters (card stays in Develop)"
          className="mt-1 rounded border border-slate-300 bg-white px-2 py-0.5 text-xs text-slate-600 hover:bg-slate-50"
          onClick={(event) => {
            event.stopPropagation();
            props.onRemoveScene(slot);
          }}
        >
          − Remove from Chapters
        </button>
      )}
    </div>
  );
}

function ChapterBeat(props: ChapterColumnProps & { slot: number; stack: number }) {
  const { item, drag, slot, stack } = props;
  const target = (event: DragEvent): ChapterDropTarget => ({ kind: "beat", chapter: item.name, slot, stack, after: pastShare(event, 0.5) });
  return (
    <div
      draggable
      data-chapter-beat={`${slot}-${stack}`}
      className="flex w-[200px] shrink-0 flex-col gap-1"
      onDragStart={(event) => drag.start(event, { kind: "chapterBeat", slot, stack })}
      onDragEnd={drag.end}
      onDragOver={(event) => drag.over(event, target(event))}
      onDrop={(event) => drag.drop(event, target(event))}
    >
      {props.renderBeat(slot, stack)}
      <button
        type="button"
        title="Exclude from Chapters (card stays in Develop)"
        className="self-start rounded border border-slate-300 bg-white px-1.5 text-xs text-slate-600 hover:bg-slate-50"
        onClick={() => props.onExclude(slot, stack)}
      >
        − Exclude from Chapters
      </button>
    </div>
  );
}
