// Edits of a Note/List card's items; each returns the whole new item list.

import type { ListItem } from "../../records/codecs/listNote";
import { counted } from "../../text/counted";

const empty = (): ListItem => ({ x: "", c: false });

export function withItemText(items: readonly ListItem[], n: number, x: string): ListItem[] {
  return items.map((item, i) => (i === n ? { ...item, x } : item));
}

export function withItemToggled(items: readonly ListItem[], n: number): ListItem[] {
  return items.map((item, i) => (i === n ? { ...item, c: !item.c } : item));
}

export function withItemAfter(items: readonly ListItem[], n: number): ListItem[] {
  return [...items.slice(0, n + 1), empty(), ...items.slice(n + 1)];
}

/** Removing the last item leaves one empty item. */
export function withoutItem(items: readonly ListItem[], n: number): ListItem[] {
  const rest = items.filter((_, i) => i !== n);
  return rest.length > 0 ? rest : [empty()];
}

export function withItemMoved(items: readonly ListItem[], from: number, to: number): ListItem[] {
  if (from === to || from < 0 || from >= items.length) return [...items];
  const next = [...items];
  const [moved] = next.splice(from, 1);
  next.splice(Math.min(to, next.length), 0, moved);
  return next;
}

export function withItemAdded(items: readonly ListItem[]): ListItem[] {
  return [...items, empty()];
}

/** "3 / 6" for tick lists, "1 item" or "4 items" for bullets and numbers, nothing for a note. */
export function listFooterCount(t: string, items: readonly ListItem[], checkbox: boolean): string | null {
  if (t === "note") return null;
  if (checkbox) return `${items.filter((item) => item.c).length} / ${items.length}`;
  return counted(items.length, "item");
}
