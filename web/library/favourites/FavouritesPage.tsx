// The writer's hearted techniques, grouped by category and stage and
// packed into rows, each opening the technique overlay along the page.

import { useEffect, useRef, useState } from "react";
import { Link, useSearchParams } from "react-router-dom";
import { useFavourites } from "../../platform/favourites";
import { isCardId } from "../cards/cardRecords";
import { TechniqueGridCard } from "../cards/TechniqueGridCard";
import { TechniqueModal, fetchTechnique } from "../cards/TechniqueModal";
import { favouriteGroups, packRows, type FavouriteSummary } from "./favouriteRows";
import { counted } from "../../planner/text/counted";

export function FavouritesPage() {
  const { favourites, isHydrated } = useFavourites();
  const [params] = useSearchParams();
  const [loaded, setLoaded] = useState<Map<number, FavouriteSummary>>(new Map());
  const [needsSignIn, setNeedsSignIn] = useState(false);
  const [open, setOpen] = useState<number | null>(null);
  const requested = useRef(new Set<number>());

  useEffect(() => {
    for (const id of favourites) {
      if (requested.current.has(id) || !isCardId(id)) continue;
      requested.current.add(id);
      void fetchTechnique(id).then(({ technique, status }) => {
        if (status === 401) setNeedsSignIn(true);
        else if (technique) setLoaded((current) => new Map(current).set(id, technique));
      });
    }
  }, [favourites]);

  const back = params.get("from") === "planner" && (
    <Link to="/planner" className="text-sm text-navy underline">
      ← Back to Planner
    </Link>
  );
  if (!isHydrated) return <main className="px-6 py-10 text-muted">Loading…</main>;
  if (favourites.size === 0) {
    return (
      <main className="mx-auto max-w-3xl px-6 py-10 text-center">
        {back}
        <h1 className="font-serif text-3xl font-bold">Your Favourites</h1>
        <p className="mt-2 text-muted">You haven’t hearted any techniques yet.</p>
        <Link to="/archive" className="mt-4 inline-block rounded-md bg-navy px-4 py-2 text-sm text-white">
          Browse the Archive
        </Link>
      </main>
    );
  }
  const cards = [...favourites].flatMap((id) => loaded.get(id) ?? []);
  const rows = packRows(favouriteGroups(cards));
  const order = rows.flatMap((row) => row.flatMap((group) => group.cards.map((card) => card.id)));
  const at = open === null ? -1 : order.indexOf(open);
  const count = favourites.size;
  return (
    <main className="mx-auto max-w-7xl px-6 py-8" data-favourites-page>
      {back}
      <h1 className="font-serif text-3xl font-bold">Your Favourites</h1>
      <p className="mb-6 text-muted">{counted(count, "saved technique")}</p>
      {needsSignIn ? (
        <div>
          <p>You need to be logged in to view your favourites.</p>
          <Link to="/login?redirect=/favourites" className="mt-2 inline-block rounded-md bg-navy px-4 py-2 text-sm text-white">
            Sign In
          </Link>
        </div>
      ) : cards.length === 0 ? (
        <p className="text-muted">Loading…</p>
      ) : (
        <div className="space-y-8">
          {rows.map((row, r) =>
            row.length === 1 && row[0].cards.length > 5 ? (
              <section key={r} data-favourite-row={r}>
                <GroupHeading category={row[0].category} stage={row[0].stage} />
                <div className="grid gap-4 [grid-template-columns:repeat(auto-fill,minmax(260px,1fr))]">
                  {row[0].cards.map((card) => (
                    <TechniqueGridCard key={card.id} {...card} showFavourite onClick={() => setOpen(card.id)} />
                  ))}
                </div>
              </section>
            ) : (
              <div key={r} className="flex flex-wrap gap-x-8 gap-y-4" data-favourite-row={r}>
                {row.map((group) => (
                  <section key={group.category} style={{ width: `min(100%, ${260 * group.cards.length + 16 * (group.cards.length - 1)}px)` }} data-favourite-group={group.category}>
                    <GroupHeading category={group.category} stage={group.stage} />
                    <div className="grid gap-4" style={{ gridTemplateColumns: `repeat(${group.cards.length}, minmax(0, 1fr))` }}>
                      {group.cards.map((card) => (
                        <TechniqueGridCard key={card.id} {...card} showFavourite onClick={() => setOpen(card.id)} />
                      ))}
                    </div>
                  </section>
                ))}
              </div>
            ),
          )}
        </div>
      )}
      {open !== null && (
        <TechniqueModal
          techniqueId={open}
          onClose={() => setOpen(null)}
          onPrev={at > 0 ? () => setOpen(order[at - 1]) : undefined}
          onNext={at >= 0 && at < order.length - 1 ? () => setOpen(order[at + 1]) : undefined}
        />
      )}
    </main>
  );
}

function GroupHeading({ category, stage }: { category: string; stage: string }) {
  return (
    <h2 className="mb-2 flex items-baseline gap-2">
      <span className="font-semibold">{category}</span>
      <span className="text-xs uppercase tracking-widest text-muted" style={{ fontVariant: "small-caps" }}>
        {stage}
      </span>
    </h2>
  );
}
