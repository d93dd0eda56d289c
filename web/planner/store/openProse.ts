// An open editor holds prose its card has not been given yet: the beat
// writer hands its text over only when it leaves the beat or the page flushes
// it. Each open editor tells here how many words its beat holds now, so what
// counts words as they are typed (the sprint) can count the editor's words in
// place of the card's.

export interface OpenProse {
  slotIdx: number;
  /** -1 for the slot's primary card. */
  stackIdx: number;
  words: number;
}

const open = new Map<object, OpenProse>();
const listeners = new Set<() => void>();
let list: readonly OpenProse[] = [];

/** The editor `owner` now holds `prose` (null: it has closed). */
export function reportOpenProse(owner: object, prose: OpenProse | null): void {
  const known = open.get(owner);
  if (prose === null ? !known : known && known.slotIdx === prose.slotIdx && known.stackIdx === prose.stackIdx && known.words === prose.words) return;
  if (prose === null) open.delete(owner);
  else open.set(owner, prose);
  list = [...open.values()];
  for (const listener of [...listeners]) listener();
}

/** The prose of every open editor; the same list until one reports a change. */
export function openProse(): readonly OpenProse[] {
  return list;
}

export function subscribeOpenProse(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
