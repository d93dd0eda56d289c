// The palette's favourites: the technique favourites in the writer's order
// with their cards, and the psychology favourites as the service returns
// them. A favourite missing from the card cache is fetched once; the order
// a drag changes is kept when the drag ends.

import { useCallback, useEffect, useMemo, useReducer, useRef, useState } from "react";
import { useFavourites, usePsychFavourites } from "../../platform/favourites";
import { listOf, psychCardOf, type PsychCard } from "../../library/cards/cardRecords";
import { cardCache, fetchPsychCards, fetchTechnique } from "../store/cardCache";
import type { TechniqueCard } from "../records/cardRecord";
import type { PlannerStoreHandle } from "../store/plannerStore";
import { moveFavourite, reconcileOrder, sameOrder, type FavouriteOrder } from "./favouritesOrder";
import type { PaletteDrag } from "./paletteDrag";

export function usePaletteFavourites(store: PlannerStoreHandle, drag: PaletteDrag) {
  const techniques = useFavourites();
  const psych = usePsychFavourites();
  const [order, setOrder] = useState<FavouriteOrder>(() => store.get().favOrder);
  const orderNow = useRef(order);
  orderNow.current = order;
  const [cardsFetched, cardArrived] = useReducer((n: number) => n + 1, 0);
  const requested = useRef(new Set<number>());
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => void (mounted.current = false);
  }, []);

  const keepOrder = useCallback(
    (next: FavouriteOrder) => {
      if (!sameOrder(next, store.get().favOrder)) store.set({ favOrder: next });
    },
    [store],
  );

  // The stored order, brought in line with the favourites whenever they change.
  useEffect(() => {
    if (!techniques.isHydrated) return;
    const next = reconcileOrder(store.get().favOrder, techniques.favourites);
    setOrder(next);
    keepOrder(next);
  }, [techniques.isHydrated, techniques.favourites, store, keepOrder]);

  // Each favourite the cache lacks is asked for once, one after another.
  useEffect(() => {
    const missing = order.filter((id) => !cardCache.has(id) && !requested.current.has(id));
    if (missing.length === 0) return;
    for (const id of missing) requested.current.add(id);
    void (async () => {
      for (const id of missing) {
        try {
          await fetchTechnique(id);
        } catch {
          // A technique the service does not give stays out of the grid.
        }
      }
      if (mounted.current) cardArrived();
    })();
  }, [order]);

  const cards = useMemo(() => {
    void cardsFetched;
    return order.filter((id) => techniques.favourites.has(id)).flatMap((id) => cardCache.get(id) ?? []);
  }, [order, techniques.favourites, cardsFetched]);

  const [psychCards, setPsychCards] = useState<readonly PsychCard[]>([]);
  useEffect(() => {
    if (!psych.isHydrated) return;
    const ids = [...psych.psychFavourites];
    if (ids.length === 0) {
      setPsychCards([]);
      return;
    }
    let current = true;
    fetchPsychCards(ids).then(
      (records) => current && setPsychCards(listOf(records, psychCardOf)),
      () => {},
    );
    return () => void (current = false);
  }, [psych.isHydrated, psych.psychFavourites]);
  const shownPsychCards = useMemo(() => psychCards.filter((card) => psych.psychFavourites.has(card.id)), [psychCards, psych.psychFavourites]);

  // A favourite dragged over another takes its place; the drag's end keeps the order.
  const dragOver = useCallback(
    (target: number) => {
      const dragged = drag.draggedFavourite();
      if (dragged === null) return;
      setOrder((current) => moveFavourite(current, dragged, target));
    },
    [drag],
  );
  useEffect(
    () =>
      drag.onDragEnd((favourite) => {
        if (favourite !== null) keepOrder(orderNow.current);
      }),
    [drag, keepOrder],
  );

  return {
    hydrated: techniques.isHydrated && psych.isHydrated,
    cards: cards as readonly TechniqueCard[],
    psychCards: shownPsychCards,
    isFavourite: techniques.isFavourite,
    toggleFavourite: techniques.toggleFavourite,
    togglePsychFavourite: psych.togglePsychFavourite,
    dragOver,
  };
}
