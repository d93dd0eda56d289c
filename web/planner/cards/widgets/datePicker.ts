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
