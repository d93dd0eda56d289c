// The palette's search results under the field: tool cards, templates,
// techniques and psychology cards, each row with its own actions.

import type { DragEvent, ReactNode } from "react";
import { techniqueColor } from "../../library/cards/cardColors";
import type { PsychCard, Technique } from "../../library/cards/cardRecords";
import type { TechniqueCard } from "../records/cardRecord";
import type { TemplateResult } from "./paletteSearch";
import { psychTint } from "./LibraryPsychTile";

export interface SearchPopoverProps {
  tools: readonly TechniqueCard[];
  templates: readonly TemplateResult[];
  techniques: readonly Technique[];
  psychCards: readonly PsychCard[];
  searching: boolean;
  isFavourite(id: number): boolean;
  onToolDragStart(event: DragEvent, card: TechniqueCard): void;
  onToolClick(card: TechniqueCard): void;
  onTemplateClick(result: TemplateResult): void;
  onTechniqueDragStart(event: DragEvent, technique: Technique): void;
  onToggleFavourite(technique: Technique): void;
  onAddTechnique(technique: Technique): void;
  onTogglePsych(card: PsychCard): void;
}

function Group({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div data-result-group={title} className="py-1">
      <div className="px-3 pb-1 pt-2 text-[10px] font-semibold uppercase tracking-wider text-muted">{title}</div>
      {children}
    </div>
  );
}

const Dot = ({ color }: { color: string }) => <span aria-hidden className="h-2.5 w-2.5 shrink-0 rounded-full" style={{ background: color }} />;

const row = "flex w-full items-center gap-2.5 px-3 py-1.5 text-left text-sm hover:bg-highlight";
const badge = "shrink-0 rounded px-1.5 py-0.5 text-[10px] font-bold";

export function SearchPopover(props: SearchPopoverProps) {
  const { tools, templates, techniques, psychCards, searching } = props;
  const nothing = !searching && tools.length + templates.length + techniques.length + psychCards.length === 0;
  return (
    <div
      role="listbox"
      aria-label="Search results"
      data-search-results
      className="absolute left-0 top-full z-50 mt-1 max-h-[28rem] w-[34rem] max-w-[calc(100vw-2rem)] overflow-y-auto rounded-xl border border-card-border bg-card-bg py-1 text-foreground shadow-2xl"
    >
      {tools.length > 0 && (
        <Group title="Tool Cards">
          {tools.map((card) => (
            <div key={card.id} role="option" aria-selected={false} draggable data-tool-result={card.name} className={`${row} cursor-pointer`} onDragStart={(event) => props.onToolDragStart(event, card)} onClick={() => props.onToolClick(card)}>
              <Dot color={card.lensColor ?? "#64748b"} />
              <span className="min-w-0 flex-1">
                <span className="block truncate font-medium">{card.name}</span>
                <span className="block text-[11px] text-muted">Structural · Tool Card</span>
              </span>
              <span className={`${badge} bg-slate-500/15 text-muted`}>Tool</span>
            </div>
          ))}
        </Group>
      )}
      {templates.length > 0 && (
        <Group title="Templates">
          {templates.map((result) => (
            <button key={`${result.kind}|${result.name}|${result.subtitle}`} type="button" role="option" aria-selected={false} data-template-result={result.name} className={row} onClick={() => props.onTemplateClick(result)}>
              <span className={`${badge} w-7 bg-indigo-500/15 text-center text-indigo-500`}>{result.kind === "structure" ? "S" : "Sc"}</span>
              <span className="min-w-0 flex-1">
                <span className="block truncate font-medium">{result.name}</span>
                <span className="block text-[11px] text-muted">{result.subtitle}</span>
              </span>
              <span className="shrink-0 text-[10px] text-muted">{result.kind === "structure" ? "Story Structure" : "Stack Template"}</span>
            </button>
          ))}
        </Group>
      )}
      {(searching || techniques.length > 0) && (
        <Group title="Techniques">
          {searching ? (
            <div className="px-3 py-1.5 text-xs text-muted">Searching…</div>
          ) : (
            techniques.map((technique) => <TechniqueRow key={technique.id} technique={technique} {...props} />)
          )}
        </Group>
      )}
      {!searching && psychCards.length > 0 && (
        <Group title="Psychology">
          {psychCards.map((card) => (
            <button key={card.id} type="button" role="option" aria-selected={false} data-psych-result={card.id} className={row} onClick={() => props.onTogglePsych(card)}>
              <Dot color={card.lensColor || psychTint} />
              <span className="min-w-0 flex-1">
                <span className="block truncate font-medium">{card.title}</span>
                <span className="block text-[11px] text-muted">
                  {card.cardNum} · {card.lensName}
                </span>
              </span>
              <span className="shrink-0 text-[11px] font-semibold text-rose-500">♥ save</span>
            </button>
          ))}
        </Group>
      )}
      {nothing && <div className="px-3 py-3 text-sm text-muted">No results found.</div>}
    </div>
  );
}

function TechniqueRow({ technique, isFavourite, onTechniqueDragStart, onToggleFavourite, onAddTechnique }: { technique: Technique } & SearchPopoverProps) {
  const saved = isFavourite(technique.id);
  const action = "shrink-0 rounded-md border px-2 py-0.5 text-[11px] font-semibold";
  return (
    <div role="option" aria-selected={false} draggable data-technique-result={technique.id} className={`group ${row} cursor-grab`} onDragStart={(event) => onTechniqueDragStart(event, technique)}>
      <Dot color={techniqueColor(technique)} />
      <span className="min-w-0 flex-1">
        <span className="block truncate font-medium">{technique.name}</span>
        <span className="block truncate text-[11px] text-muted">
          {technique.techniqueNumber} · {technique.categoryName}
        </span>
      </span>
      <span className="shrink-0 text-[10px] italic text-muted opacity-0 group-hover:opacity-100">or drag</span>
      <span className="shrink-0 text-[10px] text-muted">Add to:</span>
      <button
        type="button"
        aria-pressed={saved}
        className={`${action} ${saved ? "border-rose-400/60 bg-rose-500/10 text-rose-500" : "border-card-border text-muted hover:text-rose-500"}`}
        onClick={() => onToggleFavourite(technique)}
      >
        {saved ? "♥ Saved" : "♡ Favourites"}
      </button>
      <button type="button" className={`${action} border-indigo-500/40 bg-indigo-500/10 text-indigo-500 hover:bg-indigo-500/20`} onClick={() => onAddTechnique(technique)}>
        + Track
      </button>
    </div>
  );
}
