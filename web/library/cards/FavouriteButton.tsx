// The hearts that keep a technique or a psychology card among the writer's
// favourites; a press never reaches the tile beneath.

import { useFavourites, usePsychFavourites } from "../../platform/favourites";

function Heart({ on, overlay, onToggle }: { on: boolean; overlay: boolean; onToggle(): void }) {
  return (
    <button
      type="button"
      aria-label={on ? "Remove from favourites" : "Add to favourites"}
      aria-pressed={on}
      data-favourite={on ? "on" : "off"}
      className={`text-lg leading-none ${on ? "text-rose-500" : "text-slate-400"} ${overlay && !on ? "opacity-0 group-hover:opacity-100 focus:opacity-100" : ""}`}
      onClick={(event) => {
        event.stopPropagation();
        event.preventDefault();
        onToggle();
      }}
      onKeyDown={(event) => event.stopPropagation()}
    >
      {on ? "♥" : "♡"}
    </button>
  );
}

export function FavouriteButton({ id, overlay = false }: { id: number; overlay?: boolean }) {
  const { isFavourite, toggleFavourite } = useFavourites();
  return <Heart on={isFavourite(id)} overlay={overlay} onToggle={() => toggleFavourite(id)} />;
}

export function PsychFavouriteButton({ id, overlay = false }: { id: number; overlay?: boolean }) {
  const { isPsychFavourite, togglePsychFavourite } = usePsychFavourites();
  return <Heart on={isPsychFavourite(id)} overlay={overlay} onToggle={() => togglePsychFavourite(id)} />;
}
