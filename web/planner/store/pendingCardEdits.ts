// Title, synopsis and note edits typed on a card wait 400 ms before they
// reach the page. Every card with a waiting edit is listed here, so that the
// page can deliver them all before it saves or moves slots.

const pending = new Set<() => void>();

export function addPendingEdit(flush: () => void): void {
  pending.add(flush);
}

export function removePendingEdit(flush: () => void): void {
  pending.delete(flush);
}

/** Delivers every waiting card edit now; call before saving and before board operations that move slots. */
export function flushPendingCardEdits(): void {
  for (const flush of [...pending]) flush();
}
