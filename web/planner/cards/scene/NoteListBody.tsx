import { useEffect, useRef, useState } from "react";
import {
  encodeListNote,
  isCheckboxListType,
  itemsForListType,
  listNoteType,
  listNoteTypes,
  parseListNote,
  type ListItem,
} from "../../records/codecs/listNote";
import {
  listFooterCount,
  withItemAdded,
  withItemAfter,
  withItemMoved,
  withItemText,
  withItemToggled,
  withoutItem,
} from "./noteListEdits";
import type { HostProps } from "./sceneCardProps";

const collapsedCount = 3;

export function NoteListBody({ host, note }: { host: HostProps; note: string | null | undefined }) {
  const [choosing, setChoosing] = useState(false);
  const [expanded, setExpanded] = useState(false);
  const [dragFrom, setDragFrom] = useState<number | null>(null);
  const focusNext = useRef<number | null>(null);
  const list = useRef<HTMLDivElement>(null);
  const parsed = parseListNote(note);

  useEffect(() => {
    const n = focusNext.current;
    if (n === null) return;
    focusNext.current = null;
    list.current?.querySelectorAll<HTMLInputElement>("input[data-item]")[n]?.focus();
  });

  /** Writes new items into the card's current list. */
  const write = (change: (items: ListItem[]) => ListItem[]) => {
    const current = parseListNote(host().note);
    if (!current) return;
    host().onNoteChange?.(encodeListNote(current.t, change(current.i)));
  };

  if (!parsed || choosing) {
    return (
      <div className="relative z-10 flex flex-col gap-0.5 text-[10px]" data-list-chooser>
        <div className="text-[9px] font-semibold uppercase tracking-wide opacity-60">Select list type</div>
        {listNoteTypes.map((type) => (
          <button
            key={type.t}
            type="button"
            className="rounded px-1.5 py-0.5 text-left hover:bg-black/5"
            onClick={(event) => {
              event.stopPropagation();
              setChoosing(false);
              const current = parseListNote(host().note);
              host().onNoteChange?.(encodeListNote(type.t, itemsForListType(type.t, current?.i ?? [])));
            }}
          >
            <span className="font-semibold">{type.menuLabel}</span> <span className="opacity-60">{type.menuSubtitle}</span>
          </button>
        ))}
        {parsed && (
          <button type="button" className="text-left text-muted" onClick={(event) => (event.stopPropagation(), setChoosing(false))}>
            cancel
          </button>
        )}
      </div>
    );
  }

  const { t, i: items } = parsed;
  const checkbox = isCheckboxListType(t);
  const footerCount = listFooterCount(t, items, checkbox);
  const footer = (
    <div className="mt-1 flex items-center gap-1 text-[9px]" data-list-footer>
      {footerCount && <span className="font-semibold">{footerCount}</span>}
      <span className="opacity-70">{listNoteType(t)?.footerLabel}</span>
      <button type="button" className="text-muted underline" onClick={(event) => (event.stopPropagation(), setChoosing(true))}>
        change
      </button>
    </div>
  );

  if (t === "note") {
    return (
      <div className="relative z-10" onMouseDown={(event) => event.stopPropagation()}>
        <textarea
          aria-label="Note"
          rows={4}
          className="w-full resize-none bg-transparent text-[11px] outline-none placeholder:opacity-40"
          placeholder="Write your note here…"
          value={items[0]?.x ?? ""}
          onKeyDown={(event) => event.stopPropagation()}
          onChange={(event) => write(() => [{ x: event.target.value, c: false }])}
        />
        {footer}
      </div>
    );
  }

  const collapsed = items.length > 4 && !expanded;
  const shown = collapsed ? items.slice(0, collapsedCount) : items;
  return (
    <div className="relative z-10 text-[10px]" data-list onMouseDown={(event) => event.stopPropagation()}>
      <div ref={list} className={expanded ? "max-h-[160px] overflow-y-auto" : ""}>
        {shown.map((item, n) => (
          <div
            key={n}
            data-list-item
            className="group/item flex items-center gap-1"
            onDragOver={(event) => {
              if (dragFrom === null) return;
              event.preventDefault();
              event.stopPropagation();
            }}
            onDrop={(event) => {
              if (dragFrom === null) return;
              event.preventDefault();
              event.stopPropagation();
              const from = dragFrom;
              setDragFrom(null);
              write((current) => withItemMoved(current, from, n));
            }}
          >
            <span
              draggable
              aria-label="Reorder item"
              className="cursor-grab select-none opacity-30 hover:opacity-80"
              onDragStart={(event) => {
                event.stopPropagation();
                event.dataTransfer.effectAllowed = "move";
                setDragFrom(n);
              }}
              onDragEnd={(event) => {
                event.stopPropagation();
                setDragFrom(null);
              }}
            >
              ⠿
            </span>
            {checkbox ? (
              <input type="checkbox" aria-label="Done" checked={item.c} onChange={() => write((current) => withItemToggled(current, n))} />
            ) : (
              <span className="w-3 shrink-0 text-right opacity-60">{t === "num" ? `${n + 1}.` : "•"}</span>
            )}
            <input
              data-item
              aria-label="List item"
              className={`min-w-0 flex-1 bg-transparent outline-none placeholder:opacity-40 ${item.c ? "line-through opacity-60" : ""}`}
              placeholder="item…"
              value={item.x}
              onChange={(event) => write((current) => withItemText(current, n, event.target.value))}
              onKeyDown={(event) => {
                event.stopPropagation();
                if (event.key === "Enter") {
                  event.preventDefault();
                  focusNext.current = n + 1;
                  write((current) => withItemAfter(current, n));
                } else if (event.key === "Backspace" && item.x === "" && items.length > 1) {
                  event.preventDefault();
                  focusNext.current = Math.max(0, n - 1);
                  write((current) => withoutItem(current, n));
                }
              }}
            />
            <button
              type="button"
              aria-label="Remove item"
              className="opacity-0 group-hover/item:opacity-60"
              onClick={(event) => (event.stopPropagation(), write((current) => withoutItem(current, n)))}
            >
              ×
            </button>
          </div>
        ))}
      </div>
      {collapsed ? (
        <button type="button" className="mt-0.5 text-muted" onClick={(event) => (event.stopPropagation(), setExpanded(true))}>
          and {items.length - collapsedCount} more…
        </button>
      ) : (
        <div className="flex gap-2">
          <button type="button" className="mt-0.5 text-muted" onClick={(event) => (event.stopPropagation(), write(withItemAdded))}>
            + add item
          </button>
          {expanded && (
            <button type="button" className="mt-0.5 text-muted" onClick={(event) => (event.stopPropagation(), setExpanded(false))}>
              collapse
            </button>
          )}
        </div>
      )}
      {footer}
    </div>
  );
}
