// The order of the technique favourites in the palette: the stored order of
// those still favourites, then the new ones in the order they were hearted;
// a dragged favourite takes the place of the one it is dragged over.

export type FavouriteOrder = readonly number[];

export function reconcileOrder(stored: FavouriteOrder, favourites: Iterable<number>): FavouriteOrder {
  const current = new Set(favourites);
  const kept = stored.filter((id) => current.has(id));
  const seen = new Set(kept);
  return [...kept, ...[...current].filter((id) => !seen.has(id))];
}

/** `dragged` moved to where `target` stands; the order as it was when either is not in it. */
export function moveFavourite(order: FavouriteOrder, dragged: number, target: number): FavouriteOrder {
  const from = order.indexOf(dragged);
  const to = order.indexOf(target);
  if (from === -1 || to === -1 || from === to) return order;
  const next = order.filter((id) => id !== dragged);
  next.splice(to, 0, dragged);
  return next;
}

export const sameOrder = (a: FavouriteOrder, b: FavouriteOrder) => a.length === b.length && a.every((id, i) => id === b[i]);
