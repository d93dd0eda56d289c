// A sea area of the story atlas: its psychology cards with lens and level
// chips and the character questions that narrow them.

import { useEffect, useState } from "react";
import { useLocation, useSearchParams } from "react-router-dom";
import { BackLink } from "../../platform/BackLink";
import { getJson, isRecord, segment, textOf } from "../serviceJson";
import { cardHexColor } from "../../planner/records/cardColor";
import { levelDisplayName, psychLevels } from "../cards/cardColors";
import { listOf, psychCardOf, type PsychCard } from "../cards/cardRecords";
import { PsychCardOverlay } from "../cards/PsychCardOverlay";
import { PsychGridCard } from "../cards/PsychGridCard";
import { characterQuestions, seaAreas, selectedBy } from "./atlasData";
import { counted } from "../../planner/text/counted";

interface AreaAnswer {
  cards: PsychCard[];
  lenses: { lensName: string; count: number }[];
  levelTotals: Record<string, number>;
}

const num = (n: unknown) => (typeof n === "number" && Number.isFinite(n) ? n : 0);

function areaAnswer(body: unknown): AreaAnswer | null {
  const data = isRecord(body) && isRecord(body.data) ? body.data : null;
  if (data === null) return null;
  const cards = listOf(data.cards, psychCardOf);
  const lenses = (Array.isArray(data.lensGroups) ? data.lensGroups : []).filter(isRecord).map((g) => ({
    lensName: textOf(g.lensName),
    count: Object.values(isRecord(g.levels) ? g.levels : {}).reduce<number>((sum, n) => sum + num(n), 0),
  }));
  const totals = isRecord(data.levelTotals) ? data.levelTotals : {};
  return { cards, lenses, levelTotals: Object.fromEntries(Object.entries(totals).map(([k, n]) => [k, num(n)])) };
}

export function SeaAreaPage() {
  const slug = useLocation().pathname.split("/").pop() ?? "";
  const area = seaAreas.find((a) => a.slug === slug);
  const [params] = useSearchParams();
  const lens = params.get("lens");
  const [answer, setAnswer] = useState<AreaAnswer | null>(null);
  const [level, setLevel] = useState<string | null>(null);
  const [chosen, setChosen] = useState<ReadonlySet<string>>(new Set());
  const [open, setOpen] = useState<PsychCard | null>(null);

  useEffect(() => {
    let wanted = true;
    setAnswer(null);
    void getJson("/api/psych-cards/" + segment(slug)).then((reply) => {
      const read = reply?.ok ? areaAnswer(reply.body) : null;
      if (wanted && read) setAnswer(read);
    });
    return () => void (wanted = false);
  }, [slug]);

  const questions = characterQuestions[slug] ?? [];
  const lenses = selectedBy(questions, chosen);
  const shown = (answer?.cards ?? []).filter(
    (c) => (lens === null || c.lensName === lens) && (level === null || c.level === level) && (lenses.size === 0 || lenses.has(c.lensName)),
  );
  const lensColor = (name: string) => cardHexColor(answer?.cards.find((c) => c.lensName === name)?.lensColor) ?? "#0369a1";
  const chip = (on: boolean) => `rounded-full px-3 py-1 text-xs font-semibold ${on ? "bg-navy text-white" : "border border-card-border bg-card-bg text-navy"}`;

  return (
    <div className="mx-auto max-w-6xl px-6 pb-20 pt-8">
      <BackLink href="/quillarc" label="Return to Story Atlas" />
      <p className="text-xs font-semibold uppercase tracking-widest text-muted">Sea · Psychology and Emotion</p>
      <h1 className="text-3xl font-bold text-navy">{area?.name ?? slug}</h1>
      {area && <p className="mt-1 text-muted">{area.description}</p>}
      {answer === null ? (
        <p className="mt-8 text-muted">Loading…</p>
      ) : (
        <>
          <div data-lenses className="mt-5 flex flex-wrap gap-2">
            {answer.lenses.map((l) => (
              <span key={l.lensName} className="rounded-full px-3 py-1 text-xs font-semibold" style={{ color: lensColor(l.lensName), background: `${lensColor(l.lensName)}18` }}>
                {`${l.lensName} (${l.count})`}
              </span>
            ))}
          </div>
          <div data-levels className="mt-3 flex flex-wrap gap-2">
            <button type="button" aria-pressed={level === null} className={chip(level === null)} onClick={() => setLevel(null)}>
              {`All (${answer.cards.length})`}
            </button>
            {psychLevels
              .filter((l) => (answer.levelTotals[l.level] ?? 0) > 0)
              .map((l) => (
                <button key={l.level} type="button" aria-pressed={level === l.level} className={chip(level === l.level)} onClick={() => setLevel(l.level)}>
                  {`${l.display} (${answer.levelTotals[l.level]})`}
                </button>
              ))}
          </div>
          <div data-questions className="mt-4 rounded-xl bg-[#1b2537] p-4 text-white">
            <p className="mb-3 font-semibold">What are you exploring about this character?</p>
            <div className="flex flex-wrap gap-2">
              {questions.map((q) => {
                const on = chosen.has(q.label);
                return (
                  <button
                    key={q.label}
                    type="button"
                    aria-pressed={on}
                    className="rounded-full border border-white/20 px-3 py-1 text-xs"
                    style={on ? { background: "#3d566e" } : undefined}
                    onClick={() => {
                      const next = new Set(chosen);
                      if (on) next.delete(q.label);
                      else next.add(q.label);
                      setChosen(next);
                    }}
                  >
                    {q.mark} {q.label}
                  </button>
                );
              })}
            </div>
            {chosen.size > 0 && <p className="mt-3 text-xs text-white/80">Showing cards relevant to your selection.</p>}
          </div>
          <p data-count-line className="mt-4 text-sm font-semibold text-foreground">
            {`${counted(shown.length, "card")}${level ? ` · ${levelDisplayName(level)}` : ""}${chosen.size > 0 ? " · filtered" : ""}`}
          </p>
          {shown.length === 0 ? (
            <p className="mt-4 text-muted">No cards match the current filters.</p>
          ) : (
            <div className="mt-4 grid gap-4" style={{ gridTemplateColumns: "repeat(auto-fill, minmax(220px, 1fr))" }}>
              {shown.map((c) => (
                <PsychGridCard key={c.id} card={c} onClick={() => setOpen(c)} />
              ))}
            </div>
          )}
        </>
      )}
      {open && <PsychCardOverlay card={open} onClose={() => setOpen(null)} />}
    </div>
  );
}
