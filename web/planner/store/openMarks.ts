// The reopened project's steps as marks on the page's timeline ("open:" and
// the step), so that a measure of the open can say where its time went.

export type OpenStep = "reads" | "open-file" | "boards" | "records" | "applied";

export function markOpen(step: OpenStep): void {
  performance.mark(`open:${step}`);
}
