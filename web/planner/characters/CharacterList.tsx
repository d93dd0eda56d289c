// The Character Engine's list of characters: filter boxes, photos, names,
// zone buttons or motivation counts, colours; the "A-Z" and "Hierarchy"
// orders with drag and drop between zones; adding a character.

import { useState, type DragEvent } from "react";
import { characterColor } from "../records/colors";
import { CharacterAvatar } from "./CharacterAvatar";
import { characterRows, dropInOrder, moveToNextZone, nextZone, zoneHeadings, zoneLetters } from "./characterList";
import { defaultCharacterOrder, type CharacterOrder } from "../records/characterRecords";
import { ColorPalette } from "./ColorPalette";
import { EngineList, EngineRow } from "./EngineList";
import { own } from "../records/recordValues";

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
  const [dragged, setDragged] = useState<string | null>(null);
  const [over, setOver] = useState<{ name: string; where: "before" | "after" } | null>(null);

  const whereIn = (event: DragEvent<HTMLElement>) => {
    const rect = event.currentTarget.getBoundingClientRect();
    return event.clientY < rect.top + rect.height / 2 ? "before" : "after";
  };

  return (
    <EngineList
      kind="character"
      noun="Character"
      names={chars}
      filtered={props.activeFilters.length > 0}
      onClearFilter={props.onClearFilters}
      controls={
        chars.length > 0 &&
        onOrderChange && (
          <span className="ml-auto flex gap-1" role="group" aria-label="Character order">
            {(["alpha", "manual"] as const).map((mode) => (
              <button key={mode} type="button" aria-pressed={order.mode === mode} className={`rounded px-2 py-0.5 ${order.mode === mode ? "bg-slate-700 text-white" : "bg-slate-200 text-slate-700"}`} onClick={() => onOrderChange({ ...order, mode })}>
                {mode === "alpha" ? "A-Z" : "Hierarchy"}
              </button>
            ))}
          </span>
        )
      }
      emptyHint="Add characters to scene cards to get started, or use the button below."
      onAdd={props.onAddChar}
    >
      {rows.map(({ name, zone, heading }) => {
        const color = characterColor(name, props.charColors);
        const filtered = props.activeFilters.includes(name);
        const count = props.motivationCount(name);
        const line = over?.name === name ? over.where : null;
        return (
          <div key={name}>
            {heading && <h4 className="mt-2 text-[11px] font-semibold uppercase opacity-70">{heading}</h4>}
            <EngineRow
              kind="character"
              name={name}
              filtered={filtered}
              filterTitle={filtered ? "Remove from filter" : "Add to filter"}
              onToggleFilter={props.onToggleFilter}
              onSelect={props.onSelect}
              draggable={manual && !!onOrderChange}
              className={`${line === "before" ? "border-t-2 border-sky-500" : ""} ${line === "after" ? "border-b-2 border-sky-500" : ""}`}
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
            </EngineRow>
          </div>
        );
      })}
    </EngineList>
  );
}
