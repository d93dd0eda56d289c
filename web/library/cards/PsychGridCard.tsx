// A psychology card tile (3 : 4): level chip and number, title, subtitle,
// the sliding definition, lens, intensity and pacing dots, with the heart.

import { intensityColor, levelColor, psychPacing } from "./cardColors";
import type { PsychCard } from "./cardRecords";
import { PsychFavouriteButton } from "./FavouriteButton";
import { PacingDots } from "./PacingDots";
import { useDefinitionScroll } from "./ScrollingDefinition";
import { Tile } from "./TechniqueGridCard";

export function PsychGridCard({ card, onClick }: { card: PsychCard; onClick(): void }) {
  const color = levelColor(card.level);
  const scroll = useDefinitionScroll();
  return (
    <Tile
      onClick={onClick}
      label={card.title}
      data={{ "data-psych-tile": card.id }}
      className="group relative flex aspect-[3/4] cursor-pointer flex-col rounded-xl border border-card-border p-3 text-left shadow-sm hover:shadow-md"
      style={{ background: `linear-gradient(to top, ${color}28, transparent 60%)` }}
    >
      <div {...scroll.handlers} className="flex min-h-0 flex-1 flex-col">
        <span className="absolute right-2 top-2">
          <PsychFavouriteButton id={card.id} overlay />
        </span>
        <div className="flex items-center gap-2 text-[10px]">
          {card.level && (
            <span className="rounded-full px-2 py-0.5 font-semibold" style={{ color, background: `${color}22` }}>
              {card.level}
            </span>
          )}
          <span className="text-muted">{card.cardNum}</span>
        </div>
        <h3 className="mt-1 pr-6 font-serif text-base font-semibold leading-tight">{card.title}</h3>
        {card.subtitle && <p className="text-xs italic text-muted">{card.subtitle}</p>}
        {scroll.view(<p className="text-xs text-muted">{card.definition}</p>, "mt-1")}
        <div className="mt-2 flex items-end justify-between gap-2 text-[10px] text-muted">
          <div className="min-w-0">
            <div className="truncate">{card.lensName}</div>
            <div style={{ color: intensityColor(card.intensity) }}>{card.intensity}</div>
          </div>
          <PacingDots levels={psychPacing(card)} />
        </div>
      </div>
    </Tile>
  );
}
