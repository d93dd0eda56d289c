// The full psychology card: lens, level and intensity, title, subtitle and
// thinker; the definition, chain, example, when to use and not, core
// tension, behaviour under pressure, distortion and layers; what generates
// it and what it generates.

import type { ReactNode } from "react";
import { useTheme } from "../../platform/theme";
import { intensityColor, levelColor, psychPacing } from "./cardColors";
import type { PsychCard } from "./cardRecords";
import { PsychFavouriteButton } from "./FavouriteButton";
import { PacingIndicator } from "./PacingIndicator";

function Section({ title, color, children }: { title: string; color?: string; children: ReactNode }) {
  return (
    <section>
      <div className="mb-1 text-[11px] font-semibold uppercase tracking-wide" style={{ color }}>
        {title}
      </div>
      {children}
    </section>
  );
}

const bullets = (items: readonly string[]) => (
  <ul className="list-disc pl-4">
    {items.map((item, i) => (
      <li key={i}>{item}</li>
    ))}
  </ul>
);

export function PsychCardDetail({ card, onClose, heart = true, onOpenName }: { card: PsychCard; onClose?: () => void; heart?: boolean; onOpenName?: (name: string) => void }) {
  const dark = useTheme().theme === "obsidian";
  const color = levelColor(card.level);
  const pacing = psychPacing(card);
  const steps = card.psychChain
    .split("|")
    .map((s) => s.trim())
    .filter(Boolean);
  const names = (list: readonly string[]) => (
    <span className="flex flex-wrap gap-2">
      {list.map((name) => (
        <span key={name} className="text-navy underline dark:text-sky-300" role={onOpenName ? "button" : undefined} onClick={onOpenName && (() => onOpenName(name))}>
          {name}
        </span>
      ))}
    </span>
  );
  return (
    <article
      className="relative flex h-full flex-col overflow-hidden p-4 text-sm"
      style={{ background: `linear-gradient(to top, ${color}33, transparent 22%), ${dark ? "#070707" : "transparent"}` }}
      data-psych-card={card.id}
    >
      <header className="flex items-start gap-3">
        <div className="min-w-0 flex-1">
          <div className="text-[11px] uppercase tracking-widest text-muted" style={{ fontVariant: "small-caps" }}>
            {card.lensName}
          </div>
          <div className="mt-1 flex flex-wrap items-center gap-2 text-xs">
            {card.level && (
              <span className="rounded-full px-2 py-0.5 font-semibold" style={{ color, background: `${color}22` }}>
                {card.level}
              </span>
            )}
            {card.cardNum && <span className="text-muted">{card.cardNum}</span>}
            {card.intensity && (
              <span>
                Intensity: <span style={{ color: intensityColor(card.intensity) }}>{card.intensity}</span>
              </span>
            )}
          </div>
          <h2 className="mt-1 font-serif text-2xl font-bold">{card.title}</h2>
          {card.subtitle && <p className="italic text-muted">{card.subtitle}</p>}
          {card.thinker && <p className="text-xs text-muted">{card.thinker}</p>}
        </div>
        <div className="flex items-start gap-2">
          {onClose && (
            <button type="button" aria-label="Close" className="text-2xl leading-none text-muted" onClick={onClose}>
              ×
            </button>
          )}
          <PacingIndicator speedValue={pacing.speed} weightValue={pacing.demand} tensionValue={pacing.tension} />
          {heart && <PsychFavouriteButton id={card.id} />}
        </div>
      </header>
      <hr className="my-2 border-card-border" />
      <div className="flex min-h-0 flex-1 flex-col gap-3 overflow-y-auto">
        {card.definition && <p>{card.definition}</p>}
        {steps.length > 0 && (
          <Section title="Psychological Chain">
            <div className="flex flex-wrap items-center gap-1">
              {steps.map((step, i) => (
                <span key={i} className="flex items-center gap-1">
                  {i > 0 && <span className="text-muted">→</span>}
                  <span className="rounded border border-card-border px-2 py-0.5">{step}</span>
                </span>
              ))}
            </div>
          </Section>
        )}
        {card.example && (
          <div className="rounded-md bg-slate-500/10 p-2">
            <Section title="Example">
              <p className="italic">{card.example}</p>
            </Section>
          </div>
        )}
        {(card.whenToUse.length > 0 || card.whenNotToUse.length > 0) && (
          <div className="grid grid-cols-2 gap-3">
            <Section title="When to Use" color="#16a34a">
              {bullets(card.whenToUse)}
            </Section>
            <Section title="When Not to Use" color="#dc2626">
              {bullets(card.whenNotToUse)}
            </Section>
          </div>
        )}
        {card.coreTension && (
          <Section title="⊗ Core Tension" color="#7c3aed">
            <p>{card.coreTension}</p>
          </Section>
        )}
        {card.behaviourUnderPressure && (
          <Section title="Behaviour Under Pressure">
            <p>{card.behaviourUnderPressure}</p>
          </Section>
        )}
        {card.distortion.length > 0 && (
          <div className="rounded-md bg-slate-500/10 p-2">
            <Section title="Distortion">
              {card.distortion.map((line, i) => (
                <p key={i} className="italic">
                  {line}
                </p>
              ))}
            </Section>
          </div>
        )}
        {card.layers && (
          <Section title="◈ Layers" color="#d97706">
            <p>{card.layers}</p>
          </Section>
        )}
      </div>
      {(card.generatedBy.length > 0 || card.generates.length > 0) && (
        <footer className="mt-2 grid grid-cols-2 gap-3 border-t border-card-border pt-2 text-xs">
          <Section title="Generated by">{names(card.generatedBy)}</Section>
          <Section title="Generates">{names(card.generates)}</Section>
        </footer>
      )}
      <img src="/quillarc-logo.png" alt="" aria-hidden className="pointer-events-none absolute bottom-3 right-3 opacity-10" width={56} height={56} />
      <div className="mt-1 text-center text-[10px] text-muted">Quillarc · the physics of narrative</div>
    </article>
  );
}
