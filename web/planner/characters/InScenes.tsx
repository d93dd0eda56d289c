// The motivations a character carries in the board's scenes, grouped by
// type in table order, each opening its scene.

import type { SlotMotivations } from "./characterEngineProps";
import { EntryBar } from "../cards/motivations/EntryBar";
import { allMotivationTypes, motivationTypeInfo, type MotivationEntry } from "../records/motivationTypes";
import { own } from "../records/recordValues";

export const inSceneLabel = (slot: number, slotTitles: readonly (string | null)[]) => slotTitles[slot] || `Scene ${String(slot + 1).padStart(2, "0")}`;

export function sceneMotivations(name: string, slotMotivations: SlotMotivations): { slot: number; entry: MotivationEntry }[] {
  const found = slotMotivations.flatMap((cell, slot) => (own(cell ?? undefined, name) ?? []).map((entry) => ({ slot, entry })));
  const place = (e: MotivationEntry) => allMotivationTypes.indexOf(motivationTypeInfo(e.type));
  return found.sort((a, b) => place(a.entry) - place(b.entry));
}

export function InScenes({ items, slotTitles, onNavigateToSlot }: { items: { slot: number; entry: MotivationEntry }[]; slotTitles: readonly (string | null)[]; onNavigateToSlot(slot: number): void }) {
  if (items.length === 0) return null;
  return (
    <div data-in-scenes className="flex flex-col gap-1">
      <h4 className="mt-1 text-xs font-semibold uppercase opacity-70">In Scenes</h4>
      {items.map(({ slot, entry }) => (
        <EntryBar key={`${slot}-${entry.id}`} entry={entry} sceneLabel={inSceneLabel(slot, slotTitles)} onNavigate={() => onNavigateToSlot(slot)} />
      ))}
    </div>
  );
}
