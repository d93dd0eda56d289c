// A technique as one row: name, number and category with its board places,
// the definition cut short on wide windows, the heart and an arrow.

import { useArcContext } from "./arcUsage";
import { ArcUsageBadge } from "./ArcUsageBadge";
import { techniqueColor } from "./cardColors";
import type { Technique } from "./cardRecords";
import { FavouriteButton } from "./FavouriteButton";
import { Tile } from "./TechniqueGridCard";

type RowTechnique = Pick<Technique, "id" | "techniqueNumber" | "name" | "definition" | "categoryName" | "lensColor">;

export type TechniqueListRowProps = RowTechnique & { showFavourite: boolean } & ({ onClick(): void; href?: undefined } | { href: string; onClick?: undefined });

function shortDefinition(definition: string): string {
  return definition.length > 130 ? `${definition.slice(0, 130)}…` : definition;
}

export function TechniqueListRow(props: TechniqueListRowProps) {
  const color = techniqueColor(props);
  const { getUsages } = useArcContext();
  return (
    <Tile
      onClick={props.onClick}
      href={props.href}
      label={props.name}
      data={{ "data-technique": props.id, "data-technique-row": props.id }}
      className="group flex cursor-pointer items-center gap-3 rounded-lg border border-card-border px-4 py-2"
      style={{ background: `linear-gradient(to right, ${color}1a, transparent 55%)` }}
    >
      <div className="min-w-0 flex-1">
        <div className="font-serif font-semibold">{props.name}</div>
        <div className="flex items-center gap-2 text-xs text-muted">
          <span>{[props.techniqueNumber, props.categoryName].filter(Boolean).join(" · ")}</span>
          <ArcUsageBadge usages={getUsages(props.id)} />
        </div>
      </div>
      <p className="hidden max-w-md text-xs text-muted lg:block">{shortDefinition(props.definition)}</p>
      {props.showFavourite && <FavouriteButton id={props.id} />}
      <span className="text-muted">→</span>
    </Tile>
  );
}
