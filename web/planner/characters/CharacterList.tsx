// The Character Engine's list of characters: filter boxes, photos, names,
// zone buttons or motivation counts, colours; the "A-Z" and "Hierarchy"
// orders with drag and drop between zones; adding a character.

import { useState, type DragEvent } from "react";
import { characterColor } from "../model/colors";
import { CharacterAvatar } from "./CharacterAvatar";
import { characterRows, dropInOrder, moveToNextZone, nextZone, zoneHeadings, zoneLetters } from "./characterList";
import { defaultCharacterOrder, type CharacterOrder } from "../model/characterRecords";
import { ColorPalette } from "./ColorPalette";
import { own } from "../model/recordValues";

export interface CharacterListProps {
  chars: readonly string[];
  order: CharacterOrder | undefined;
  onOrderChange?: (order: CharacterOrder) => void;
  charColors: { readonly [name: string]: string };
  onColorChange?: (name: string, color: string) => void;
  charPhotos: { readonly [name: string]: string };
  activeFilters: readonly string[];
  onToggleFilter(name: string): void;
  onClearFilters(): void;
  motivationCount(name: string): number;
  onPickPhoto(name: string): void;
  onSelect(name: string): void;
  onAddChar?: (name: string) => void;
}

export function CharacterList(props: CharacterListProps) {
  const { chars, onOrderChange } = props;
  const order = props.order ?? defaultCharacterOrder();
  const manual = order.mode === "manual";
  const rows = characterRows(chars, order);
  const [palette, setPalette] = useState<string | null>(null);
  const [adding, setAdding] = useState<string | null>(null);
  const [dragged, setDragged] = useState<string | null>(null);
  const [over, setOver] = useState<{ name: string; where: "before" | "after" } | null>(null);

  const addTyped = () => {
    const name = (adding ?? "").trim();
    if (name && !chars.includes(name)) props.onAddChar?.(name);
    setAdding(null);
  };
  const whereIn = (event: DragEvent<HTMLElement>) => {
    const rect = event.currentTarget.getBoundingClientRect();
    return event.clientY < rect.top + rect.height / 2 ? "before" : "after";
  };

  return (
    <div data-character-list className="flex flex-col gap-1">
      <div className="flex items-center gap-2 text-xs">
        <span className="font-semibold">Characters</span>
        {props.activeFilters.length > 0 && (
          <button type="button" className="underline" onClick={props.onClearFilters}>
            Clear filter
          </button>
        )}
        {chars.length > 0 && onOrderChange && (
          <span className="ml-auto flex gap-1" role="group" aria-label="Character order">
            {(["alpha", "manual"] as const).map((mode) => (
              <button key={mode} type="button" aria-pressed={order.mode === mode} className={`rounded px-2 py-0.5 ${order.mode === mode ? "bg-slate-700 text-white" : "bg-slate-200 text-slate-700"}`} onClick={() => onOrderChange({ ...order, mode })}>
                {mode === "alpha" ? "A-Z" : "Hierarchy"}
              </button>
            ))}
          </span>
        )}
      </div>
      {rows.map(({ name, zone, heading }) => {
        const color = characterColor(name, props.charColors);
        const filtered = props.activeFilters.includes(name);
        const count = props.motivationCount(name);
        const line = over?.name === name ? over.where : null;
        return (
          <div key={name}>
            {heading && <h4 className="mt-2 text-[11px] font-semibold uppercase opacity-70">{heading}</h4>}
            <div
              data-character-row={name}
              role="button"
              tabIndex={0}
              draggable={manual && !!onOrderChange}
              className={`relative flex cursor-pointer items-center gap-2 rounded px-1 py-1 text-sm hover:bg-black/5 ${line === "before" ? "border-t-2 border-sky-500" : ""} ${line === "after" ? "border-b-2 border-sky-500" : ""}`}
              onClick={() => props.onSelect(name)}
              onKeyDown={(e) => e.key === "Enter" && props.onSelect(name)}
              onDragStart={(e) => {
                e.dataTransfer.setData("text/plain", name);
                e.dataTransfer.effectAllowed = "move";
                setDragged(name);
              }}
              onDragEnd={() => {
                setDragged(null);
                setOver(null);
              }}
              onDragOver={(e) => {
                if (!dragged || dragged === name) return;
                e.preventDefault();
                setOver({ name, where: whereIn(e) });
              }}
              onDragLeave={() => setOver((o) => (o?.name === name ? null : o))}
              onDrop={(e) => {
                e.preventDefault();
                if (dragged && onOrderChange) onOrderChange(dropInOrder(chars, order, dragged, name, whereIn(e)));
                setDragged(null);
                setOver(null);
              }}
            >
              <button
                type="button"
                role="checkbox"
                aria-checked={filtered}
                title={filtered ? "Remove from filter" : "Add to filter"}
                className="flex h-4 w-4 shrink-0 items-center justify-center rounded border border-slate-400 text-[10px]"
                onClick={(e) => {
                  e.stopPropagation();
                  props.onToggleFilter(name);
                }}
              >
                {filtered ? "✓" : ""}
              </button>
              <button
                type="button"
                title="Upload character photo"
                onClick={(e) => {
                  e.stopPropagation();
                  props.onPickPhoto(name);
                }}
              >
                <CharacterAvatar name={name} photo={own(props.charPhotos, name)} color={color} size={24} />
              </button>
              <span className="min-w-0 flex-1 truncate">{name}</span>
              {manual && zone && onOrderChange ? (
                <button
                  type="button"
                  title={`Move to ${zoneHeadings[nextZone[zone]]}`}
                  className="rounded bg-slate-200 px-1.5 text-[11px] font-semibold text-slate-700"
                  onClick={(e) => {
                    e.stopPropagation();
                    onOrderChange(moveToNextZone(chars, order, name));
                  }}
                >
                  {zoneLetters[zone]}
                </button>
              ) : (
                count > 0 && <span data-motivation-count className="text-[11px] opacity-85">{count}</span>
              )}
              {props.onColorChange && (
                <span className="relative">
                  <button
                    type="button"
                    title="Change colour"
                    className="block h-4 w-4 rounded-full border border-white/60"
                    style={{ background: color }}
                    onClick={(e) => {
                      e.stopPropagation();
                      setPalette((p) => (p === name ? null : name));
                    }}
                  />
                  {palette === name && <ColorPalette current={color} onPick={(c) => props.onColorChange?.(name, c)} onClose={() => setPalette(null)} />}
                </span>
              )}
            </div>
          </div>
        );
      })}
      {chars.length === 0 && <p className="text-xs opacity-70">Add characters to scene cards to get started, or use the button below.</p>}
      {props.onAddChar &&
        (adding === null ? (
          <button type="button" className="mt-1 self-start rounded bg-slate-200 px-2 py-1 text-xs text-slate-800" onClick={() => setAdding("")}>
            + Add Character
          </button>
        ) : (
          <input
            aria-label="New character"
            autoFocus
            className="mt-1 rounded border border-slate-300 px-2 py-1 text-sm text-slate-800"
            placeholder="Character name…"
            value={adding}
            onChange={(e) => setAdding(e.target.value)}
            onBlur={addTyped}
            onKeyDown={(e) => {
              if (e.key === "Enter") addTyped();
              else if (e.key === "Escape") {
                e.stopPropagation();
                setAdding(null);
              }
            }}
          />
        ))}
    </div>
  );
}
