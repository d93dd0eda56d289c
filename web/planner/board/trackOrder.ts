// The user's display order of the titled tracks, kept per board as a list of
// titles ("Orphan Scenes" and the untitled leading group are never in it).
// Reordering tracks on screen never moves slots.

import { isOrphanScenesTrack, type TrackSpan } from "./tracks";

function orderableTitles(groups: readonly TrackSpan[]): string[] {
  const titles: string[] = [];
  for (const group of groups) {
    if (group.title !== null && !isOrphanScenesTrack(group) && !titles.includes(group.title)) titles.push(group.title);
  }
  return titles;
}

/**
 * The order brought in line with the tracks: titles no longer present are
 * dropped (and repeats of one title), new titles appended at the end. The
 * same list comes back when nothing changed.
 */
export function reconcileTrackOrder(order: readonly string[], groups: readonly TrackSpan[]): readonly string[] {
  const present = orderableTitles(groups);
  const kept: string[] = [];
  for (const title of order) if (present.includes(title) && !kept.includes(title)) kept.push(title);
  const next = [...kept, ...present.filter((title) => !kept.includes(title))];
  const unchanged = next.length === order.length && next.every((title, i) => title === order[i]);
  return unchanged ? order : next;
}

/**
 * The tracks in the order they are drawn. With an order: the untitled
 * leading group and "Orphan Scenes" first, then the titled tracks in the
 * order's sequence, then titled tracks it lacks, each in board order. Tracks
 * that share a title are drawn together at that title's place, so none is
 * drawn twice or left out.
 */
export function orderedTracks<G extends TrackSpan>(groups: readonly G[], order: readonly string[]): readonly G[] {
  if (order.length === 0) return groups;
  const first = groups.filter((group) => group.title === null || isOrphanScenesTrack(group));
  const titled = groups.filter((group) => !first.includes(group));
  const byOrder = [...new Set(order)].flatMap((title) => titled.filter((group) => group.title === title));
  const rest = titled.filter((group) => !byOrder.includes(group));
  return [...first, ...byOrder, ...rest];
}
