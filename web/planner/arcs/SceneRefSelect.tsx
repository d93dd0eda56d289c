// A drop-down of the board's cards, slot by slot with each slot's stack
// cards under it, for choosing where an arc step or a reference is.

import { sceneRefKey, type CardPlace } from "./arcPanelModel";

export interface SceneRefOption extends CardPlace {
  key: string;
  label: string;
}

/** Slots are taken while fewer than this many options have been collected. */
const optionLimit = 200;

type Titles = readonly (string | null | undefined)[];
type StackTitles = readonly (readonly (string | null | undefined)[] | null | undefined)[];

const slotLabel = (slot: number, slotTitles: Titles) => slotTitles[slot] || `Scene ${String(slot + 1).padStart(2, "0")}`;
const stackLabel = (slot: number, j: number, stackTitles: StackTitles) => `↳ ${stackTitles[slot]?.[j] || `Stack ${j + 2}`}`;

/**
 * The options in board order. The place already chosen is always offered,
 * after the others when the limit cut its slot off, so that a late anchor on
 * a long board still shows its card instead of the placeholder.
 */
export function sceneRefOptions(
  slotTitles: Titles,
  stackTitles: StackTitles,
  nonNullMask?: readonly boolean[],
  excludeKeys: readonly string[] = [],
  selected: CardPlace | null = null,
): SceneRefOption[] {
  const excluded = new Set(excludeKeys);
  const options: SceneRefOption[] = [];
  for (let slot = 0; slot < slotTitles.length && options.length < optionLimit; slot++) {
    if (nonNullMask && !nonNullMask[slot]) continue;
    const slotOption = { slot, stack: null, key: sceneRefKey({ slot, stack: null }), label: slotLabel(slot, slotTitles) };
    const stack = (stackTitles[slot] ?? []).map((_, j) => ({ slot, stack: j, key: sceneRefKey({ slot, stack: j }), label: stackLabel(slot, j, stackTitles) }));
    options.push(...[slotOption, ...stack].filter((option) => !excluded.has(option.key)));
  }
  if (selected !== null) {
    const key = sceneRefKey(selected);
    if (!options.some((option) => option.key === key)) {
      const label = selected.stack === null ? slotLabel(selected.slot, slotTitles) : stackLabel(selected.slot, selected.stack, stackTitles);
      options.push({ ...selected, key, label });
    }
  }
  return options;
}

export interface SceneRefSelectProps {
  value: number | null;
  stackValue?: number | null;
  onChange(slot: number | null, stack: number | null): void;
  slotTitles: readonly (string | null | undefined)[];
  stackTitles: readonly (readonly (string | null | undefined)[] | null | undefined)[];
  placeholder?: string;
  excludeKeys?: readonly string[];
  light?: boolean;
  nonNullMask?: readonly boolean[];
  /** Keeps the placeholder shown after every choice, for a select that adds. */
  resetting?: boolean;
  "aria-label"?: string;
}

export function SceneRefSelect({
  value,
  stackValue = null,
  onChange,
  slotTitles,
  stackTitles,
  placeholder = "—",
  excludeKeys,
  light = false,
  nonNullMask,
  resetting = false,
  "aria-label": ariaLabel,
}: SceneRefSelectProps) {
  const selected = resetting || value === null ? null : { slot: value, stack: stackValue };
  const options = sceneRefOptions(slotTitles, stackTitles, nonNullMask, excludeKeys, selected);
  const current = selected === null ? "" : sceneRefKey(selected);
  return (
    <select
      aria-label={ariaLabel}
      className={`w-full min-w-0 rounded border px-1.5 py-1 text-[11px] ${light ? "border-slate-300 bg-white text-slate-800" : "border-white/15 bg-black/20 text-inherit"}`}
      value={current}
      onMouseDown={(event) => event.stopPropagation()}
      onChange={(event) => {
        const chosen = options.find((option) => option.key === event.target.value);
        if (chosen) onChange(chosen.slot, chosen.stack);
        else onChange(null, null);
      }}
    >
      <option value="">{placeholder}</option>
      {options.map((option) => (
        <option
          key={option.key}
          value={option.key}
          style={option.stack === null ? { fontWeight: 700 } : { color: "#94a3b8", paddingLeft: 12 }}
        >
          {option.label}
        </option>
      ))}
    </select>
  );
}
