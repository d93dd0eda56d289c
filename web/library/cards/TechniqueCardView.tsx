// The full technique card: stage and lens, category chip, pacing and load,
// the name and hook; the definition, mechanism, example, when to use and
// when it breaks, and the antidote; the power bars, sub-categories and
// related devices. Every service text is shown as text.

import type { ReactNode } from "react";
import { Link } from "react-router-dom";
import { getLensColor, techniquePacing } from "./cardColors";
import type { Technique } from "./cardRecords";
import { FavouriteButton } from "./FavouriteButton";
import { PacingIndicator } from "./PacingIndicator";

export interface TechniqueCardViewProps extends Technique {
  darkMode: boolean;
  onClose?: () => void;
  /** Opens a related technique; without it the related devices are plain names. */
  onOpenRelated?: (id: number) => void;
}

const scale = {
  label: "clamp(0.6rem, 0.9vh, 0.82rem)",
  meta: "clamp(0.65rem, 1vh, 0.88rem)",
  body: "clamp(0.76rem, 1.42vh, 0.99rem)",
  title: "clamp(1.4rem, 3.2vh, 2.6rem)",
  gap: "clamp(0.4rem, 1.4vh, 1.4rem)",
  pad: "clamp(0.4rem, 1.2vh, 1.1rem)",
};

/** A text with a line break as its non-empty lines; otherwise null, to be shown as a paragraph. */
export function listItems(text: string): string[] | null {
  return text.includes("\n") ? text.split("\n").map((line) => line.trim()).filter(Boolean) : null;
}

function ListOrParagraph({ text }: { text: string }) {
  const items = listItems(text);
  return items ? (
    <ul className="list-disc pl-4">
      {items.map((item, i) => (
        <li key={i}>{item}</li>
      ))}
    </ul>
  ) : (
    <p>{text}</p>
  );
}

function Heading({ children, color }: { children: ReactNode; color?: string }) {
  return (
    <div className="mb-1 font-semibold uppercase tracking-wide" style={{ fontSize: scale.label, color }}>
      {children}
    </div>
  );
}

function PowerBar({ label, value }: { label: string; value: number | null }) {
  if (value === null) return null;
  return (
    <div className="flex items-center gap-2" data-power={label}>
      <span className="w-16" style={{ fontSize: scale.label }}>
        {label}
      </span>
      <span className="flex gap-0.5">
        {Array.from({ length: 5 }, (_, i) => (
          <span key={i} className={`h-1.5 w-4 rounded-sm ${i < value ? "bg-navy dark:bg-sky-400" : "bg-slate-300/50"}`} />
        ))}
      </span>
    </div>
  );
}

export function TechniqueCardView(props: TechniqueCardViewProps) {
  const color = getLensColor(props.categoryName);
  const pacing = techniquePacing(props);
  const meta = [props.pacingDelta && `Pacing: ${props.pacingDelta}`, props.cognitiveLoad && `Reader Effort: ${props.cognitiveLoad}`].filter(Boolean).join(" · ");
  const steps = props.mechFlow
    .split("|")
    .map((s) => s.trim())
    .filter(Boolean);
  const box = (dark: string, light: string) => (props.darkMode ? dark : light);
  const hasPowers = [props.powerSuspense, props.powerEmpathy, props.powerLogic].some((v) => v !== null);
  return (
    <article className="relative flex h-full flex-col" style={{ padding: scale.pad }} data-technique-card={props.id}>
      <header className="flex items-start gap-3">
        <div className="min-w-0 flex-1">
          <div className="uppercase tracking-widest text-muted" style={{ fontSize: scale.label, fontVariant: "small-caps" }}>
            {[props.storyStage, props.craftLens].filter(Boolean).join(" › ")}
          </div>
          <div className="mt-1 flex flex-wrap items-center gap-2" style={{ fontSize: scale.meta }}>
            {props.categoryName && (
              <span className="rounded-full px-2 py-0.5 font-semibold" style={{ background: `${color}22`, color: props.darkMode ? "#dde6f0" : "#1a1a2e" }}>
                {props.categoryName}
              </span>
            )}
            {props.techniqueNumber && <span className="text-muted">{props.techniqueNumber}</span>}
            {meta && <span className="text-muted">{meta}</span>}
          </div>
          <h2 className="mt-1 font-serif font-bold" style={{ fontSize: scale.title }}>
            {props.name}
          </h2>
          {props.hookLine && (
            <p className="italic text-muted" style={{ fontSize: scale.body }}>
              {props.hookLine}
            </p>
          )}
        </div>
        <div className="flex items-start gap-2">
          {props.onClose && (
            <button type="button" aria-label="Close" className="text-2xl leading-none text-muted" onClick={props.onClose}>
              ×
            </button>
          )}
          <PacingIndicator speedValue={pacing.speed} weightValue={pacing.demand} tensionValue={pacing.tension} />
          <FavouriteButton id={props.id} />
        </div>
      </header>
      <hr className="my-2 border-card-border" />
      <div className="min-h-0 flex-1 overflow-y-auto" style={{ fontSize: scale.body, display: "flex", flexDirection: "column", gap: scale.gap }}>
        {props.definition && <p>{props.definition}</p>}
        {steps.length > 0 && (
          <section>
            <Heading>How it works</Heading>
            <div className="flex flex-wrap items-center gap-1">
              {steps.map((step, i) => (
                <span key={i} className="flex items-center gap-1">
                  {i > 0 && <span className="text-muted">→</span>}
                  <span className={`rounded px-2 py-0.5 ${props.darkMode ? "bg-slate-800" : "border border-card-border bg-white/60"}`}>{step}</span>
                </span>
              ))}
            </div>
          </section>
        )}
        {props.examples && (
          <section className={`rounded-md ${box("bg-slate-800/70", "bg-slate-100")}`} style={{ padding: scale.pad }}>
            <Heading>Example</Heading>
            <p className="italic">{props.examples}</p>
          </section>
        )}
        {(props.whenToUse || props.whenItBreaks) && (
          <div className="grid grid-cols-2 gap-3">
            <section className={`rounded-md ${box("bg-green-950/50", "bg-green-50")}`} style={{ padding: scale.pad }}>
              <Heading color="#16a34a">✓ When to Use</Heading>
              {props.whenToUse && <ListOrParagraph text={props.whenToUse} />}
            </section>
            <section className={`rounded-md ${box("bg-red-950/50", "bg-red-50")}`} style={{ padding: scale.pad }}>
              <Heading color="#dc2626">✕ When It Breaks</Heading>
              {props.whenItBreaks && <ListOrParagraph text={props.whenItBreaks} />}
            </section>
          </div>
        )}
        {props.antidote && (
          <section className={`rounded-md ${box("bg-amber-950/50", "bg-amber-50")}`} style={{ padding: scale.pad }}>
            <Heading color="#d97706">⚕ The Antidote</Heading>
            <p>{props.antidote}</p>
          </section>
        )}
      </div>
      <footer className="mt-2 border-t border-card-border pt-2" style={{ fontSize: scale.meta }}>
        {hasPowers && (
          <div className="mb-2 flex flex-wrap gap-4">
            <PowerBar label="Suspense" value={props.powerSuspense} />
            <PowerBar label="Empathy" value={props.powerEmpathy} />
            <PowerBar label="Logic" value={props.powerLogic} />
          </div>
        )}
        {props.functionalQualities.length > 0 && (
          <div className="mb-1 flex flex-wrap items-center gap-1">
            <Heading>Sub Categories</Heading>
            {props.functionalQualities.map((quality) => (
              <Link key={quality} to={`/archive?q=${encodeURIComponent(quality)}`} className="rounded-full px-2 py-0.5" style={{ background: `${color}22` }}>
                {quality}
              </Link>
            ))}
          </div>
        )}
        {props.relatedTechniques.length > 0 && (
          <div className="flex flex-wrap items-center gap-2">
            <Heading>Related Devices</Heading>
            {props.relatedTechniques.map((related) =>
              props.onOpenRelated ? (
                <button key={related.id} type="button" className="text-navy underline dark:text-sky-300" onClick={() => props.onOpenRelated?.(related.id)}>
                  {related.name}
                </button>
              ) : (
                <span key={related.id}>{related.name}</span>
              ),
            )}
          </div>
        )}
      </footer>
      <img src="/quillarc-logo.png" alt="" aria-hidden className="pointer-events-none absolute bottom-3 right-3 opacity-10" width={56} height={56} />
      <div className="mt-1 text-center text-muted" style={{ fontSize: scale.label }}>
        Quillarc · the physics of narrative
      </div>
    </article>
  );
}
