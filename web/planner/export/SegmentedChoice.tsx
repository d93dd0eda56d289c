// A row of pressed-or-not buttons choosing one value, as the compile
// dialog's switches are drawn.

export interface SegmentedChoiceProps<T extends string | boolean> {
  value: T;
  options: readonly (readonly [T, string])[];
  onChange(value: T): void;
  /** The group's accessible name. */
  label?: string;
  /** The page designer's smaller buttons. */
  small?: boolean;
}

export function SegmentedChoice<T extends string | boolean>({ value, options, onChange, label, small = false }: SegmentedChoiceProps<T>) {
  const frame = small ? "inline-flex gap-0.5 rounded-md border border-card-border p-0.5" : "inline-flex gap-1 rounded-lg border border-card-border p-1";
  const size = small ? "rounded px-2 py-0.5 text-xs" : "rounded-md px-3 py-1 text-xs font-medium";
  return (
    <div role="group" aria-label={label} className={frame}>
      {options.map(([option, text]) => (
        <button
          key={String(option)}
          type="button"
          aria-pressed={value === option}
          className={`${size} ${value === option ? "bg-navy text-white" : "text-muted hover:bg-highlight"}`}
          onClick={() => onChange(option)}
        >
          {text}
        </button>
      ))}
    </div>
  );
}
