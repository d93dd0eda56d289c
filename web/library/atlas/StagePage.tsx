// A stage of the story atlas: its techniques by family and category, a
// scene-goal filter (Scene Mode) and difficulty tiers. The deeper tiers need
// a signed-in user; the service itself withholds them from everyone else.

import { useEffect, useState } from "react";
import { Link, useLocation, useNavigate, useSearchParams } from "react-router-dom";
import { useUser } from "../../platform/UserProvider";
import { BackLink } from "../../platform/BackLink";
import { getJson, isRecord, segment, textOf } from "../serviceJson";
import { cardHexColor } from "../../planner/records/cardColor";
import { listOf, techniqueOf, type Technique } from "../cards/cardRecords";
import { TechniqueListing, useTechniqueOverlay, type ListingForm } from "../cards/TechniqueListing";
import { atlasStages, difficultyTiers, familyShortNames, sceneGoals, selectedBy } from "./atlasData";
import { byFamily, countLine, filterStage, tierCount, type Tier } from "./stageFilter";

interface FamilyGroup {
  lensName: string;
  color: string;
  categories: string[];
}

interface StageAnswer {
  techniques: Technique[];
  families: FamilyGroup[];
  total: number;
  tierTotals: Record<string, number>;
}

function stageAnswer(body: unknown): StageAnswer | null {
  const data = isRecord(body) && isRecord(body.data) ? body.data : null;
  if (data === null) return null;
  const groups = Array.isArray(data.lensGroups) ? data.lensGroups.filter(isRecord) : [];
  const totals = isRecord(data.tierTotals) ? data.tierTotals : {};
  return {
    techniques: listOf(data.techniques, techniqueOf),
    families: groups.map((g) => ({
      lensName: textOf(g.lensName),
      color: cardHexColor(textOf(g.color)) ?? "#2c3e50",
      categories: (Array.isArray(g.categories) ? g.categories : []).filter(isRecord).map((c) => textOf(c.name)),
    })),
    total: typeof data.stageTechniquesTotal === "number" ? data.stageTechniquesTotal : 0,
    tierTotals: Object.fromEntries(Object.entries(totals).filter(([, n]) => typeof n === "number")) as Record<string, number>,
  };
}

const tiers: readonly Tier[] = ["All", ...difficultyTiers];
const lockedTiers: ReadonlySet<Tier> = new Set(["All", "Intermediate", "Advanced"]);
const forms: readonly { form: ListingForm; label: string; title: string }[] = [
  { form: "grid", label: "⊞", title: "Card grid" },
  { form: "list", label: "☰", title: "List view" },
  { form: "scan", label: "≡≡", title: "Quick scan — names only" },
];

export function StagePage() {
  const slug = useLocation().pathname.split("/").pop() ?? "";
  const stage = atlasStages.find((s) => s.slug === slug);
  const [params] = useSearchParams();
  const category = params.get("category");
  const { user } = useUser();
  const navigate = useNavigate();
  const [answer, setAnswer] = useState<StageAnswer | null>(null);
  const [form, setForm] = useState<ListingForm>("grid");
  const [sceneMode, setSceneMode] = useState(true);
  const [goals, setGoals] = useState<ReadonlySet<string>>(new Set());
  const [tier, setTier] = useState<Tier>("All");
  const overlay = useTechniqueOverlay();

  useEffect(() => {
    let wanted = true;
    setAnswer(null);
    void getJson("/api/quillarc/" + segment(slug)).then((reply) => {
      const read = reply?.ok ? stageAnswer(reply.body) : null;
      if (!wanted || read === null) return;
      setAnswer(read);
      setTier(read.techniques.some((t) => t.difficultyTier === "Beginner") ? "Beginner" : "All");
    });
    return () => void (wanted = false);
  }, [slug]);

  if (!stage) return null;
  const goalList = sceneGoals[stage.slug] ?? [];
  const header = (
    <>
      <BackLink href="/quillarc" label="Return to Story Atlas" />
      <p className="text-xs font-semibold uppercase tracking-widest text-muted">Phase</p>
      <h1 className="text-3xl font-bold" style={{ color: stage.accent }}>
        {stage.name}
      </h1>
    </>
  );
  if (answer === null) return <div className="mx-auto max-w-6xl px-6 pb-20 pt-8">{header}</div>;

  const filter = { category, tier, goalFamilies: sceneMode ? selectedBy(goalList, goals) : new Set<string>() };
  const shown = filterStage(answer.techniques, filter);
  const counts = new Map(tiers.map((t) => [t, tierCount(t, answer.techniques, answer.tierTotals)]));
  const chooseTier = (next: Tier) => {
    if (!user && lockedTiers.has(next)) navigate(`/login?from=atlas&redirect=/quillarc/${stage.slug}`);
    else setTier(next);
  };
  const stagePath = `/quillarc/${stage.slug}`;
  const grouped = category === null && !sceneMode;

  return (
    <div className="mx-auto max-w-6xl px-6 pb-20 pt-8">
      {header}
      <nav aria-label="Categories" className="mt-6 flex flex-col gap-2">
        <Link to={stagePath} className={`self-start rounded-full px-3 py-1 text-xs font-semibold ${category === null ? "bg-navy text-white" : "bg-card-bg text-navy"}`}>
          {`All (${answer.total})`}
        </Link>
        {answer.families.map((family) => (
          <div key={family.lensName} className="flex items-start gap-2">
            <span className="w-[8.5rem] shrink-0 pt-1 text-xs font-semibold text-muted">{familyShortNames[family.lensName] ?? family.lensName}</span>
            <div className="flex flex-wrap gap-1">
              {family.categories.map((name) => {
                const chosen = name === category;
                return (
                  <Link
                    key={name}
                    to={chosen ? stagePath : `${stagePath}?${new URLSearchParams({ category: name })}`}
                    aria-current={chosen || undefined}
                    className="rounded-full px-2.5 py-0.5 text-xs font-medium"
                    style={chosen ? { background: family.color, color: "#fff" } : { background: `${family.color}22`, color: family.color }}
                  >
                    {name}
                  </Link>
                );
              })}
            </div>
          </div>
        ))}
      </nav>
      <div className="mt-5 flex items-center gap-2">
        <button
          type="button"
          title="Filter by what you're trying to do in your scene"
          aria-pressed={sceneMode}
          className={`rounded-md px-3 py-1.5 text-sm font-semibold ${sceneMode ? "bg-navy text-white" : "border border-card-border bg-card-bg text-navy"}`}
          onClick={() => {
            setSceneMode(!sceneMode);
            setGoals(new Set());
          }}
        >
          Scene Mode
        </button>
        <span className="flex-1" />
        {forms.map(({ form: f, label, title }) => (
          <button key={f} type="button" title={title} aria-label={title} aria-pressed={form === f} className={`rounded px-2 py-1 text-sm ${form === f ? "bg-navy text-white" : "text-navy"}`} onClick={() => setForm(f)}>
            {label}
          </button>
        ))}
      </div>
      {sceneMode && (
        <div data-scene-goals className="mt-4 rounded-xl bg-[#1b2537] p-4 text-white">
          <p className="mb-3 font-semibold">What are you trying to do in this scene?</p>
          <div className="flex flex-wrap gap-2">
            {goalList.map((goal) => {
              const chosen = goals.has(goal.label);
              return (
                <button
                  key={goal.label}
                  type="button"
                  aria-pressed={chosen}
                  className="rounded-full border border-white/20 px-3 py-1 text-xs"
                  style={chosen ? { background: "#3d566e" } : undefined}
                  onClick={() => {
                    const next = new Set(goals);
                    if (chosen) next.delete(goal.label);
                    else next.add(goal.label);
                    setGoals(next);
                  }}
                >
                  {goal.mark} {goal.label}
                </button>
              );
            })}
          </div>
          {goals.size > 0 && (
            <p className="mt-3 text-xs text-white/80">{`Showing techniques relevant to: ${goalList.filter((g) => goals.has(g.label)).map((g) => g.label).join(", ")}`}</p>
          )}
        </div>
      )}
      {difficultyTiers.some((t) => (counts.get(t) ?? 0) > 0) && (
        <div data-tiers className="mt-4 flex flex-wrap gap-2">
          {tiers.map((t) => (
            <button
              key={t}
              type="button"
              aria-pressed={tier === t}
              className={`rounded-full px-3 py-1 text-xs font-semibold ${tier === t ? "bg-navy text-white" : "border border-card-border bg-card-bg text-navy"}`}
              onClick={() => chooseTier(t)}
            >
              {`${!user && lockedTiers.has(t) ? "🔒 " : ""}${t} (${counts.get(t) ?? 0})`}
            </button>
          ))}
        </div>
      )}
      <div className="mt-4 flex items-baseline">
        <p data-count-line className="text-sm font-semibold text-foreground">
          {countLine(shown.length, filter)}
        </p>
        <Link to="/clinic" className="ml-auto text-sm text-accent-blue">
          Not sure what's wrong? Try The Clinic →
        </Link>
      </div>
      <div className="mt-4">
        {shown.length === 0 ? (
          <EmptyStage tier={tier} counts={counts} hasTechniques={answer.techniques.length > 0} onTier={chooseTier} />
        ) : grouped ? (
          byFamily(shown, answer.families.map((f) => f.lensName)).map(({ family, techniques }) => (
            <section key={family} data-family={family} className="mb-8">
              <h2 className="mb-3 flex items-center gap-2 text-sm font-semibold text-navy">
                <span className="h-4 w-1 rounded" style={{ background: answer.families.find((f) => f.lensName === family)?.color }} />
                {`${family} (${techniques.length})`}
              </h2>
              <TechniqueListing techniques={techniques} form={form} onOpen={overlay.open} />
            </section>
          ))
        ) : (
          <TechniqueListing techniques={shown} form={form} onOpen={overlay.open} />
        )}
      </div>
      {overlay.view(shown.map((t) => t.id))}
    </div>
  );
}

function EmptyStage({ tier, counts, hasTechniques, onTier }: { tier: Tier; counts: ReadonlyMap<Tier, number>; hasTechniques: boolean; onTier: (t: Tier) => void }) {
  if (tier === "All" || !hasTechniques) return <p className="text-muted">No techniques found for this filter.</p>;
  const other = difficultyTiers.find((t) => t !== tier && (counts.get(t) ?? 0) > 0);
  return (
    <div className="text-muted">
      <p>
        No <strong>{tier}</strong> techniques in this category.
      </p>
      {other && (
        <button type="button" className="mt-2 text-accent-blue" onClick={() => onTier(other)}>
          {`Try ${other} (${counts.get(other)}) →`}
        </button>
      )}
    </div>
  );
}
