// Ids of the character tools' records: `<ms>-<r>`, the creation time in
// milliseconds and the base-36 digits after the point of a random number.

export function entryId(now = Date.now(), random = Math.random()): string {
  return `${now}-${random.toString(36).slice(2)}`;
}
