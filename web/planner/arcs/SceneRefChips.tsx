// The scenes an entry is linked to, one chip each: its label opens the slot,
// its "✕" removes that link.

export interface SceneRefChipsProps {
  sceneRefs: readonly number[];
  sceneRefStacks: readonly (number | null)[];
  slotTitles: readonly (string | null)[];
  stackTitles: readonly (readonly (string | null)[] | null)[];
  onOpen(slot: number): void;
  onRemoveIndex(index: number): void;
  marginTop?: number;
}

function sceneRefLabel(slot: number, stack: number | null, slotTitles: SceneRefChipsProps["slotTitles"], stackTitles: SceneRefChipsProps["stackTitles"]): string {
  if (stack !== null) return `${stackTitles[slot]?.[stack] || `Stack ${stack + 2}`} ↳`;
  return slotTitles[slot] || `Scene ${slot + 1}`;
}

export function SceneRefChips({ sceneRefs, sceneRefStacks, slotTitles, stackTitles, onOpen, onRemoveIndex, marginTop = 2 }: SceneRefChipsProps) {
  if (sceneRefs.length === 0) return null;
  return (
    <div className="flex flex-wrap gap-1" style={{ marginTop }}>
      {sceneRefs.map((slot, i) => (
        <span key={`${slot}.${sceneRefStacks[i] ?? "p"}.${i}`} data-scene-chip className="inline-flex items-center gap-1 rounded-full bg-slate-200 px-2 text-xs text-slate-700">
          <button type="button" title="Open scene" onClick={() => onOpen(slot)}>
            {sceneRefLabel(slot, sceneRefStacks[i] ?? null, slotTitles, stackTitles)} ↗
          </button>
          <button type="button" title="Remove link" onClick={() => onRemoveIndex(i)}>
            ✕
          </button>
        </span>
      ))}
    </div>
  );
}
