// The clinic: story problems grouped by kind, each leading to its
// prescription of techniques.

import { useEffect, useState } from "react";
import { Link, useSearchParams } from "react-router-dom";
import { BackLink } from "../../platform/BackLink";
import { getJson, isRecord, segment, textOf } from "../serviceJson";
import { listOf, techniqueOf, type Technique } from "../cards/cardRecords";
import { TechniqueListing, useTechniqueOverlay } from "../cards/TechniqueListing";
import { clinicGroups, clinicList, shortDescription, type ClinicProblem } from "./clinicData";
import { counted } from "../../planner/text/counted";

export function ClinicPage() {
  const [params] = useSearchParams();
  const problem = params.get("problem");
  return <div className="mx-auto max-w-6xl px-6 pb-20 pt-8">{problem ? <ProblemView slug={problem} /> : <ProblemList />}</div>;
}

type ListState = { state: "loading" } | { state: "failed"; error: string } | { state: "ready"; problems: ClinicProblem[] };

function ProblemList() {
  const [list, setList] = useState<ListState>({ state: "loading" });
  const [attempt, setAttempt] = useState(0);
  useEffect(() => {
    let wanted = true;
    void getJson("/api/clinic").then((answer) => {
      if (!wanted) return;
      const read = clinicList(answer);
      if ("error" in read) {
        console.error("[Clinic] Failed to load:", read.error);
        setList({ state: "failed", error: read.error });
      } else setList({ state: "ready", problems: read.problems });
    });
    return () => void (wanted = false);
  }, [attempt]);

  return (
    <>
      <h1 className="text-3xl font-bold text-navy">The Clinic</h1>
      <p className="mt-1 text-muted">Diagnose and resolve narrative issues.</p>
      {list.state === "loading" && <p className="mt-8 text-muted">Loading clinic…</p>}
      {list.state === "failed" && (
        <div role="alert" className="mt-8">
          <p>Unable to load the clinic. Please try refreshing the page.</p>
          <p className="mt-1 text-xs text-muted">{list.error}</p>
          <button
            type="button"
            className="mt-3 rounded-md bg-navy px-3 py-1.5 text-sm text-white"
            onClick={() => {
              setList({ state: "loading" });
              setAttempt((n) => n + 1);
            }}
          >
            Try again
          </button>
        </div>
      )}
      {list.state === "ready" &&
        clinicGroups(list.problems).map((group) => (
          <section key={group.name} className="mt-10">
            <h2 className="mb-4 text-lg font-semibold text-navy">{group.name}</h2>
            <div className="grid gap-4" style={{ gridTemplateColumns: "repeat(auto-fill, minmax(300px, 1fr))" }}>
              {group.problems.map((p) => (
                <Link
                  key={p.id}
                  to={`/clinic?${new URLSearchParams({ problem: p.slug })}`}
                  data-problem={p.slug}
                  className="flex flex-col gap-2 rounded-lg border border-card-border bg-card-bg p-4 hover:bg-highlight"
                >
                  <span className="font-semibold text-foreground">{p.title}</span>
                  <span className="text-sm text-muted">{shortDescription(p.description)}</span>
                  <span className="mt-auto flex text-xs font-semibold text-accent-blue">
                    {`${p.techniqueCount} Techniques`}
                    <span className="ml-auto">→</span>
                  </span>
                </Link>
              ))}
            </div>
          </section>
        ))}
    </>
  );
}

type Prescription = { title: string; description: string; techniques: Technique[] };
type ProblemState = { slug: string; state: "loading" } | { slug: string; state: "failed" } | { slug: string; state: "ready"; prescription: Prescription };

function ProblemView({ slug }: { slug: string }) {
  const [shown, setShown] = useState<ProblemState>({ slug, state: "loading" });
  const [attempt, setAttempt] = useState(0);
  useEffect(() => {
    setShown({ slug, state: "loading" });
    let wanted = true;
    void getJson("/api/clinic/" + segment(slug)).then((answer) => {
      if (!wanted) return;
      const data = answer?.ok && isRecord(answer.body) && isRecord(answer.body.data) ? answer.body.data : null;
      if (data === null) return setShown({ slug, state: "failed" });
      const problem = isRecord(data.problem) ? data.problem : {};
      setShown({
        slug,
        state: "ready",
        prescription: { title: textOf(problem.title), description: textOf(problem.description), techniques: listOf(data.techniques, techniqueOf) },
      });
    });
    return () => void (wanted = false);
  }, [slug, attempt]);

  const current = shown.slug === slug ? shown : { slug, state: "loading" as const };
  return (
    <>
      <BackLink href="/clinic" label="Back to Clinic" />
      {current.state === "loading" && <p className="text-muted">Loading…</p>}
      {current.state === "failed" && (
        <div role="alert">
          <p>This prescription could not be loaded.</p>
          <button type="button" className="mt-3 rounded-md bg-navy px-3 py-1.5 text-sm text-white" onClick={() => setAttempt((n) => n + 1)}>
            Try again
          </button>
        </div>
      )}
      {current.state === "ready" && <PrescriptionView prescription={current.prescription} />}
    </>
  );
}

function PrescriptionView({ prescription }: { prescription: Prescription }) {
  const count = prescription.techniques.length;
  const overlay = useTechniqueOverlay();
  return (
    <>
      <p className="text-xs font-semibold uppercase tracking-widest text-muted">Prescription</p>
      <h1 className="mt-1 text-2xl font-bold text-navy">{prescription.title}</h1>
      <p className="mt-2 max-w-3xl text-muted">{prescription.description}</p>
      <p className="mb-4 mt-6 text-sm font-semibold text-foreground">{`${counted(count, "technique")} prescribed`}</p>
      {count === 0 ? <p className="text-muted">No techniques prescribed yet.</p> : <TechniqueListing techniques={prescription.techniques} onOpen={overlay.open} />}
      {overlay.view(prescription.techniques.map((t) => t.id))}
    </>
  );
}
