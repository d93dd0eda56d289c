/** A typed word target: a positive whole number, else `null`. */
export function parseWordTarget(typed: string): number | null {
  const text = typed.trim();
  if (!/^[+-]?\d+(\.\d*)?$/.test(text)) return null;
  const value = Math.trunc(Number(text));
  return value > 0 ? value : null;
}
