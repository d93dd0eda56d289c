// The web view's native date picker, opened on a hidden date input.

export function newDatePickerId(): string {
  return `tc-dp-${Math.random().toString(36).slice(2, 10)}`;
}

export function openDatePicker(input: HTMLInputElement | null): void {
  if (!input) return;
  try {
    input.showPicker();
  } catch {
    // Older engines, or no user gesture: fall back to focusing the input.
    input.focus();
    input.click();
  }
}

/** The hidden date input the picker opens on; `className` places it under its button. */
export function HiddenDateInput({
  inputRef,
  id,
  value,
  onChange,
  className,
}: {
  inputRef: React.RefObject<HTMLInputElement | null>;
  id: string;
  value: string;
  onChange: (value: string) => void;
  className: string;
}) {
  return (
    <input
      ref={inputRef}
      id={id}
      type="date"
      tabIndex={-1}
      aria-hidden="true"
      className={`pointer-events-none absolute h-0 w-0 opacity-0 ${className}`}
      value={value}
      onChange={(event) => onChange(event.target.value)}
    />
  );
}
