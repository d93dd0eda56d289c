// The study deck: unseen techniques dealt one full card at a time, four
// fetched ahead, with the progress line, swipes and arrows, a stage filter,
// and the completion screen once the last card is studied.

import { useCallback, useEffect, useRef, useState } from "react";
import { isRecord } from "../serviceJson";
import { getJson } from "../serviceJson";
import { techniqueColor } from "../cards/cardColors";
import { isCardId, type Technique } from "../cards/cardRecords";
import { TechniqueCardView } from "../cards/TechniqueCardView";
import { fetchTechnique } from "../cards/TechniqueModal";
import { buildDeck, deckStages, readSeen, swipeDirection, writeSeen, type DeckEntry, type DeckStage } from "./deck";

type CardState = { status: "loading" } | { status: "failed" } | { status: "ready"; technique: Technique };

export function DiscoverPage({ random }: { random?: () => number }) {
  const [entries, setEntries] = useState<DeckEntry[] | null>(null);
  const [stage, setStage] = useState<DeckStage>("All");
  const [deck, setDeck] = useState<number[]>([]);
  const [position, setPosition] = useState(0);
  const [cards, setCards] = useState<Map<number, CardState>>(new Map());
  const seen = useRef<Set<number>>(readSeen());
  const touch = useRef<{ x: number; y: number } | null>(null);

  useEffect(() => {
    void getJson("/api/techniques/ids").then((answer) => {
      const list = isRecord(answer?.body) && Array.isArray(answer.body.techniques) ? answer.body.techniques : [];
      setEntries(list.flatMap((t) => (isRecord(t) && isCardId(t.id) ? [{ id: t.id, storyStage: typeof t.storyStage === "string" ? t.storyStage : "" }] : [])));
    });
  }, []);
  const rebuild = useCallback(
    (nextStage: DeckStage) => {
      if (!entries) return;
      setDeck(buildDeck(entries, seen.current, nextStage, random));
      setPosition(0);
      setCards(new Map());
    },
    [entries, random],
  );
  useEffect(() => rebuild(stage), [entries]);

  const request = useCallback((id: number) => {
    setCards((current) => new Map(current).set(id, { status: "loading" }));
    void fetchTechnique(id).then(({ technique }) => setCards((current) => new Map(current).set(id, technique ? { status: "ready", technique } : { status: "failed" })));
  }, []);
  // The current card and the three after it are fetched once each; a failed one again when it is shown.
  useEffect(() => {
    deck.slice(position, position + 4).forEach((id) => !cards.has(id) && request(id));
  }, [deck, position, cards, request]);

  useEffect(() => {
    const current = deck[position];
    if (current !== undefined && cards.get(current)?.status === "failed") request(current);
  }, [position]);

  const markSeen = (id: number) => {
    seen.current.add(id);
    writeSeen(seen.current);
  };
  const next = () => {
    if (position >= deck.length) return;
    markSeen(deck[position]);
    setPosition(position + 1);
  };
  const previous = () => position > 0 && setPosition(position - 1);
  const reset = () => {
    seen.current = new Set();
    writeSeen(seen.current);
    rebuild(stage);
  };

  if (!entries) return <main className="px-6 py-10 text-muted">Building your deck…</main>;
  const done = deck.length > 0 && position >= deck.length;
  const id = deck[position];
  const card = id === undefined ? undefined : cards.get(id);
  const percent = deck.length ? Math.min(100, Math.round((position / deck.length) * 100)) : 100;
  const color = card?.status === "ready" ? techniqueColor(card.technique) : "#94a3b8";
  return (
    <main className="mx-auto flex max-w-5xl flex-col gap-4 px-6 py-6" data-discover-page>
      <div className="flex flex-wrap items-center gap-2">
        {deckStages.map((s) => (
          <button
            key={s}
            type="button"
            aria-pressed={stage === s}
            className={`rounded-full border px-3 py-0.5 text-xs ${stage === s ? "border-navy bg-navy text-white" : "border-card-border"}`}
            onClick={() => {
              setStage(s);
              rebuild(s);
            }}
          >
            {s}
          </button>
        ))}
        <button type="button" className="ml-auto text-xs text-navy underline" onClick={reset}>
          Reset deck
        </button>
      </div>
      {deck.length === 0 ? (
        <div className="py-16 text-center" data-deck-empty>
          <h2 className="font-serif text-2xl font-bold">All cards seen!</h2>
          <p className="text-muted">Reset the deck to start again.</p>
          <button type="button" className="mt-4 rounded-md bg-navy px-4 py-2 text-sm text-white" onClick={reset}>
            Reset & Start Again
          </button>
        </div>
      ) : (
        <>
          <div data-deck-progress>
            <div className="flex justify-between text-xs text-muted">
              <span>{done ? "Deck complete" : `${deck.length - position} remaining`}</span>
              <span>{`${percent}%`}</span>
            </div>
            <div className="mt-1 h-1 rounded bg-slate-300/40">
              <div className="h-1 rounded bg-navy" style={{ width: `${percent}%` }} />
            </div>
          </div>
          {done ? (
            <div className="py-16 text-center" data-deck-done>
              <h2 className="font-serif text-2xl font-bold">All done!</h2>
              <p className="text-muted">You’ve seen every card in this selection.</p>
              <button type="button" className="mt-4 rounded-md bg-navy px-4 py-2 text-sm text-white" onClick={reset}>
                Reset & Start Again
              </button>
            </div>
          ) : (
            <div
              className="relative"
              onTouchStart={(event) => (touch.current = { x: event.touches[0].clientX, y: event.touches[0].clientY })}
              onTouchEnd={(event) => {
                const start = touch.current;
                touch.current = null;
                if (!start) return;
                const end = event.changedTouches[0];
                const direction = swipeDirection(end.clientX - start.x, end.clientY - start.y);
                if (direction === -1) next();
                else if (direction === 1) previous();
              }}
            >
              <button type="button" aria-label="Previous technique" disabled={position === 0} className="absolute left-0 top-1/2 z-10 -translate-y-1/2 text-4xl disabled:opacity-30" onClick={previous}>
                ‹
              </button>
              <div className="technique-card-container mx-auto overflow-hidden rounded-2xl shadow-xl" style={{ height: "78vh", aspectRatio: "3 / 4", maxWidth: "90vw", background: `linear-gradient(to top, ${color}33, transparent 22%)` }} data-deck-card={id}>
                {card?.status === "ready" ? (
                  <TechniqueCardView {...card.technique} darkMode={false} />
                ) : card?.status === "failed" ? (
                  <div className="p-6 text-sm">
                    <p>This card could not be loaded.</p>
                    <button type="button" className="mt-2 text-navy underline" onClick={() => request(id)}>
                      Try again
                    </button>
                  </div>
                ) : (
                  <p className="p-6 text-muted">Loading…</p>
                )}
              </div>
              <button type="button" aria-label="Next technique" className="absolute right-0 top-1/2 z-10 -translate-y-1/2 text-4xl" onClick={next}>
                ›
              </button>
            </div>
          )}
        </>
      )}
    </main>
  );
}
