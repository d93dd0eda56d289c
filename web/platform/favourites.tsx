import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";

// Technique and psychology-card favourites: two sets of ids, each kept in
// local storage as a JSON array in insertion order. Both work alike.

export const FAVOURITES_KEY = "pv-favourites";
export const PSYCH_FAVOURITES_KEY = "pv-psych-favourites";

interface FavouriteSet {
  ids: ReadonlySet<number>;
  isHydrated: boolean;
  toggle: (id: number) => void;
  clear: () => void;
}

const EMPTY: ReadonlySet<number> = new Set();
const outside: FavouriteSet = { ids: EMPTY, isHydrated: false, toggle: () => {}, clear: () => {} };

/** The stored ids; a missing, unreadable or malformed value gives none. */
function readFavouriteIds(key: string): Set<number> {
  try {
    const stored: unknown = JSON.parse(localStorage.getItem(key) ?? "[]");
    return new Set(Array.isArray(stored) ? stored.filter((id): id is number => typeof id === "number") : []);
  } catch {
    return new Set();
  }
}

function useFavouriteSet(key: string): FavouriteSet {
  const [ids, setIds] = useState<ReadonlySet<number>>(EMPTY);
  const [isHydrated, setIsHydrated] = useState(false);

  useEffect(() => {
    setIds(readFavouriteIds(key));
    setIsHydrated(true);
  }, [key]);

  // Writes only after the stored set has been read, so the empty starting
  // set never overwrites it.
  useEffect(() => {
    if (!isHydrated) return;
    try {
      localStorage.setItem(key, JSON.stringify([...ids]));
    } catch {
      // The set stays in memory for this document.
    }
  }, [key, ids, isHydrated]);

  const toggle = useCallback((id: number) => {
    setIds((prev) => {
      const next = new Set(prev);
      if (!next.delete(id)) next.add(id);
      return next;
    });
  }, []);
  const clear = useCallback(() => setIds(EMPTY), []);

  return useMemo(() => ({ ids, isHydrated, toggle, clear }), [ids, isHydrated, toggle, clear]);
}

const FavouritesContext = createContext<FavouriteSet>(outside);
const PsychFavouritesContext = createContext<FavouriteSet>(outside);

export function FavouritesProvider({ children }: { children: ReactNode }) {
  const set = useFavouriteSet(FAVOURITES_KEY);
  return <FavouritesContext.Provider value={set}>{children}</FavouritesContext.Provider>;
}

export function PsychFavouritesProvider({ children }: { children: ReactNode }) {
  const set = useFavouriteSet(PSYCH_FAVOURITES_KEY);
  return <PsychFavouritesContext.Provider value={set}>{children}</PsychFavouritesContext.Provider>;
}

export function useFavourites() {
  const { ids, isHydrated, toggle, clear } = useContext(FavouritesContext);
  return useMemo(
    () => ({
      favourites: ids,
      favouriteCount: ids.size,
      isHydrated,
      isFavourite: (id: number) => ids.has(id),
      toggleFavourite: toggle,
      clearFavourites: clear,
    }),
    [ids, isHydrated, toggle, clear],
  );
}

export function usePsychFavourites() {
  const { ids, isHydrated, toggle, clear } = useContext(PsychFavouritesContext);
  return useMemo(
    () => ({
      psychFavourites: ids,
      psychFavouriteCount: ids.size,
      isHydrated,
      isPsychFavourite: (id: number) => ids.has(id),
      togglePsychFavourite: toggle,
      clearPsychFavourites: clear,
    }),
    [ids, isHydrated, toggle, clear],
  );
}
