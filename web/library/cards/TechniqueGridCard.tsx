// A technique tile (3 : 4): name, the definition sliding on hover, number,
// board places, category and pacing dots, with an optional heart.

import type { ReactNode } from "react";
import { Link } from "react-router-dom";
import { useArcContext } from "./arcUsage";
import { ArcUsageBadge } from "./ArcUsageBadge";
import { techniqueColor, techniquePacing } from "./cardColors";
import type { Technique } from "./cardRecords";
import { FavouriteButton } from "./FavouriteButton";
import { PacingDots } from "./PacingDots";
import { useDefinitionScroll } from "./ScrollingDefinition";

type TileTechnique = Pick<Technique, "id" | "techniqueNumber" | "name" | "definition" | "categoryName" | "lensColor" | "pacingDelta" | "cognitiveLoad" | "powerSuspense">;

export type TechniqueGridCardProps = TileTechnique & { showFavourite: boolean } & ({ onClick(): void; href?: undefined } | { href: string; onClick?: undefined });

/** A tile that is a button or a link, with Enter activating the button as a click does. */
export function Tile({ onClick, href, className, style, children, label, data }: { onClick?: () => void; href?: string; className: string; style: React.CSSProperties; children: ReactNode; label: string; data: Record<string, string | number> }) {
  if (href !== undefined) {
    return (
      <Link to={href} className={className} style={style} aria-label={label} {...data}>
        {children}
      </Link>
    );
  }
  return (
    <div
      role="button"
      tabIndex={0}
      aria-label={label}
      className={className}
      style={style}
      onClick={onClick}
      onKeyDown={(event) => {
        if (event.key === "Enter") onClick?.();
      }}
      {...data}
    >
      {children}
    </div>
  );
}

export function TechniqueGridCard(props: TechniqueGridCardProps) {
  const color = techniqueColor(props);
  const { getUsages } = useArcContext();
  const scroll = useDefinitionScroll();
  const levels = techniquePacing(props);
  return (
    <Tile
      onClick={props.onClick}
      href={props.href}
      label={props.name}
      data={{ "data-technique": props.id, "data-technique-tile": props.id }}
      className="group relative flex aspect-[3/4] cursor-pointer flex-col rounded-xl border border-card-border p-3 text-left shadow-sm transition hover:shadow-md"
      style={{ background: `linear-gradient(to top, ${color}28, transparent 60%)` }}
    >
      <div {...scroll.handlers} className="flex min-h-0 flex-1 flex-col">
        {props.showFavourite && (
          <span className="absolute right-2 top-2">
            <FavouriteButton id={props.id} overlay />
          </span>
        )}
        <h3 className="pr-6 font-serif text-base font-semibold leading-tight">{props.name}</h3>
        {scroll.view(<p className="text-xs text-muted">{props.definition}</p>, "mt-1")}
        <div className="mt-2 flex items-end justify-between gap-2 text-[10px] text-navy-light">
          <div className="min-w-0">
            <div className="flex items-center gap-1">
              <span>{props.techniqueNumber}</span>
              <ArcUsageBadge usages={getUsages(props.id)} />
            </div>
            <div className="truncate">{props.categoryName}</div>
          </div>
          <PacingDots levels={levels} />
        </div>
      </div>
    </Tile>
  );
}
