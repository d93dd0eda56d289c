// A compact select that links one more scene or stacked card: every slot the
// mask allows and each of its stacked cards, without those already linked.

export interface SceneRefAddSelectProps {
  sceneRefs: readonly number[];
  sceneRefStacks: readonly (number | null)[];
  onAdd(slot: number, stack: number | null): void;
  slotTitles: readonly (string | null)[];
  stackTitles: readonly (readonly (string | null)[] | null)[];
  nonNullMask: readonly boolean[];
}

const refKey = (slot: number, stack: number | null) => `${slot}.${stack === null ? "p" : stack}`;

export function SceneRefAddSelect({ sceneRefs, sceneRefStacks, onAdd, slotTitles, stackTitles, nonNullMask }: SceneRefAddSelectProps) {
  const taken = new Set(sceneRefs.map((slot, i) => refKey(slot, sceneRefStacks[i] ?? null)));
  const options: { value: string; label: string }[] = [];
  nonNullMask.forEach((present, slot) => {
    if (!present) return;
    if (!taken.has(refKey(slot, null))) options.push({ value: refKey(slot, null), label: slotTitles[slot] || `Scene ${slot + 1}` });
    (stackTitles[slot] ?? []).forEach((title, stack) => {
      if (!taken.has(refKey(slot, stack))) options.push({ value: refKey(slot, stack), label: `↳ ${title || `Stack ${stack + 2}`}` });
    });
  });
  return (
    <select
      aria-label="Link scene"
      className="max-w-[120px] rounded border border-slate-300 bg-transparent px-1 text-xs"
      value=""
      onChange={(event) => {
        const [slot, stack] = event.target.value.split(".");
        if (slot === undefined || stack === undefined) return;
        onAdd(Number(slot), stack === "p" ? null : Number(stack));
      }}
    >
      <option value="">+ Link scene</option>
      {options.map((o) => (
        <option key={o.value} value={o.value}>
          {o.label}
        </option>
      ))}
    </select>
  );
}
