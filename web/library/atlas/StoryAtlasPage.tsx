// The story atlas: the four stages of writing craft ("Land") and the four
// areas of psychology ("Sea"), each a tile leading to its page.

import { useEffect, useState } from "react";
import { Link } from "react-router-dom";
import { getJson, isRecord, textOf } from "../serviceJson";
import { inkOf } from "../../planner/records/colors";
import { atlasStages, seaAreas } from "./atlasData";

export function StoryAtlasPage() {
  const [counts, setCounts] = useState<Record<string, number>>({});
  useEffect(() => {
    let wanted = true;
    void getJson("/api/quillarc").then((answer) => {
      const data = answer?.ok && isRecord(answer.body) && Array.isArray(answer.body.data) ? answer.body.data : [];
      if (wanted) setCounts(Object.fromEntries(data.filter(isRecord).map((d) => [textOf(d.stage), typeof d.count === "number" ? d.count : 0])));
    });
    return () => void (wanted = false);
  }, []);

  return (
    <div className="mx-auto max-w-6xl px-6 pb-20 pt-10">
      <p className="text-sm text-muted">Two systems. One story.</p>
      <h1 className="text-3xl font-bold text-navy">Story Atlas</h1>
      <Section title="Land" subtitle="Writing Craft & Techniques" line="Navigate your story stage by stage. From first impulse to final polish.">
        {atlasStages.map((stage) => (
          <Tile
            key={stage.slug}
            to={`/quillarc/${stage.slug}`}
            number={stage.number}
            line={stage.line}
            accent={stage.accent}
            name={stage.name}
            description={stage.description}
            background={`linear-gradient(135deg, ${stage.accent}${stage.alpha}, ${stage.accent}08)`}
            count={counts[stage.name] ?? 0}
          />
        ))}
      </Section>
      <Section title="Sea" subtitle="Psychology & Emotion" line="The invisible forces beneath every story. What your characters carry, conceal, and cannot escape.">
        {seaAreas.map((area) => (
          <Tile
            key={area.slug}
            to={`/sea/${area.slug}`}
            number={area.number}
            line={area.line}
            accent={area.accent}
            name={area.name}
            description={area.description}
            background={`linear-gradient(135deg, ${area.gradient[0]}, ${area.gradient[1]})`}
            count={0}
          />
        ))}
      </Section>
    </div>
  );
}

function Section(props: { title: string; subtitle: string; line: string; children: React.ReactNode }) {
  return (
    <section className="mt-12">
      <h2 className="text-2xl font-bold text-navy">{props.title}</h2>
      <p className="text-sm font-semibold text-accent">{props.subtitle}</p>
      <p className="mt-1 text-sm text-muted">{props.line}</p>
      <div className="mt-5 grid gap-4 sm:grid-cols-2 lg:grid-cols-4">{props.children}</div>
    </section>
  );
}

function Tile(props: { to: string; number: string; line: string; accent: string; name: string; description: string; background: string; count: number }) {
  return (
    <Link to={props.to} className="flex flex-col gap-2 rounded-xl border border-card-border p-5 hover:shadow-md" style={{ background: props.background }}>
      <span className="text-xs font-bold tracking-widest" style={{ color: inkOf(props.accent) }}>
        {props.number} · {props.line}
      </span>
      <span className="text-xl font-bold text-foreground">{props.name}</span>
      <span className="text-sm text-navy-light">{props.description}</span>
      {props.count > 0 && <span className="mt-auto text-xs font-semibold text-navy-light">{`${props.count} techniques`}</span>}
    </Link>
  );
}
