// The building blocks every report view uses: section header, panels,
// tiles, reading lines, empty text and the clickable scene link.

import type { ReactNode } from "react";
import { cardHexColor } from "../records/cardColor";
import { characterColor } from "../records/colors";
import type { Insight } from "./insights";

export function SectionHeader({ title, subtitle }: { title: string; subtitle: string }) {
  return (
    <div className="rh-section">
      <h2 className="rh-section-title">{title}</h2>
      <p className="rh-section-sub">{subtitle}</p>
    </div>
  );
}

export function Panel({
  title,
  note,
  link,
  dark,
  children,
}: {
  title: string;
  note?: ReactNode;
  link?: { label: string; onClick: () => void };
  /** Chart panels drawn on the dark surface print on a light one. */
  dark?: boolean;
  children: ReactNode;
}) {
  return (
    <section className={`rh-panel${dark ? " rh-dark-panel" : ""}`} data-panel={title}>
      <div className="rh-panel-head">
        <h3 className="rh-panel-title">{title}</h3>
        {note !== undefined && <span className="rh-note">{note}</span>}
        {link && (
          <button type="button" className="rh-link" onClick={link.onClick}>
            {link.label}
          </button>
        )}
      </div>
      {children}
    </section>
  );
}

export interface TileProps {
  label: string;
  value: ReactNode;
  unit?: string;
  sub?: string;
}

export function Tiles({ tiles }: { tiles: readonly TileProps[] }) {
  return (
    <div className="rh-tiles">
      {tiles.map((tile) => (
        <div key={tile.label} className="rh-tile" data-tile={tile.label}>
          <div className="rh-tile-label">{tile.label}</div>
          <div className="rh-tile-value">
            {tile.value}
            {tile.unit && <span className="rh-tile-unit">{tile.unit}</span>}
          </div>
          {tile.sub && <div className="rh-tile-sub">{tile.sub}</div>}
        </div>
      ))}
    </div>
  );
}

export function Insights({ lines }: { lines: readonly Insight[] }) {
  return (
    <ul className="rh-insights">
      {lines.map((line, k) => (
        <li key={k} className={`rh-insight rh-insight-${line.kind}`} data-insight={line.kind}>
          <span className="rh-dot" />
          <span>
            <b>{line.lead}</b>
            {line.text}
          </span>
        </li>
      ))}
    </ul>
  );
}

export function EmptyText({ children }: { children: ReactNode }) {
  return <p className="rh-empty">{children}</p>;
}

/**
 * A character's colour for a style value. Project colours come from files,
 * so only a plain hexadecimal colour is let through; anything else falls back
 * to the name's palette colour.
 */
export function castColor(name: string, charColors: Readonly<Record<string, string>>): string {
  return cardHexColor(characterColor(name, charColors)) ?? characterColor(name);
}
