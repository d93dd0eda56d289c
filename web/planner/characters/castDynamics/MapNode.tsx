// One character on the Character Map: its square or framed photo, its
// initials, name and title, its scene count and the button for a new photo.
// Drawn again only when its own values change.

import { memo, type PointerEvent as ReactPointerEvent } from "react";

const nodeSize = 56;
const half = nodeSize / 2;

interface Props {
  name: string;
  index: number;
  x: number;
  y: number;
  color: string;
  photo?: string;
  title?: string;
  scenes: number;
  selected: boolean;
  faded: boolean;
  onDown(name: string, at: { x: number; y: number }, event: ReactPointerEvent): void;
  onPickPhoto(name: string): void;
}

export const MapNode = memo(function MapNode({ name, index, x, y, color, photo, title, scenes, selected, faded, onDown, onPickPhoto }: Props) {
  return (
    <g data-node={name} transform={`translate(${x} ${y})`} opacity={faded ? 0.15 : 1} style={{ cursor: "pointer" }} onPointerDown={(e) => onDown(name, { x, y }, e)}>
      {selected && <rect x={-half - 4} y={-half - 4} width={nodeSize + 8} height={nodeSize + 8} rx={16} fill="none" stroke={color} strokeWidth={2} />}
      {photo ? (
        <>
          <clipPath id={`map-photo-${index}`}>
            <rect x={-half} y={-half} width={nodeSize} height={nodeSize} rx={12} />
          </clipPath>
          <image href={photo} x={-half} y={-half} width={nodeSize} height={nodeSize} preserveAspectRatio="xMidYMid slice" clipPath={`url(#map-photo-${index})`} />
          <rect x={-half} y={-half} width={nodeSize} height={nodeSize} rx={12} fill="none" stroke={color} strokeWidth={3} />
        </>
      ) : (
        <>
          <rect x={-half} y={-half} width={nodeSize} height={nodeSize} rx={12} fill={color} />
          <text textAnchor="middle" dy="0.35em" fontSize={18} fontWeight={700} fill="white" pointerEvents="none">
            {name.slice(0, 2).toUpperCase()}
          </text>
        </>
      )}
      <text textAnchor="middle" y={half + 16} fontSize={12} fontWeight={600} pointerEvents="none">
        {name}
      </text>
      {title && (
        <text data-node-title textAnchor="middle" y={half + 30} fontSize={10} fill="#64748b" pointerEvents="none">
          {title}
        </text>
      )}
      {scenes > 0 && (
        <g transform={`translate(${half} ${-half})`} pointerEvents="none">
          <circle r={10} fill="#1e293b" />
          <text data-node-badge textAnchor="middle" dy="0.35em" fontSize={9} fill="white">
            {scenes > 99 ? "99+" : scenes}
          </text>
        </g>
      )}
      <g
        // On the square's lower corner, clear of the name under it.
        transform={`translate(${-half} ${half - 8})`}
        role="button"
        aria-label="Change Character Photo"
        style={{ cursor: "pointer" }}
        onPointerDown={(e) => e.stopPropagation()}
        onClick={() => onPickPhoto(name)}
      >
        <title>Change Character Photo</title>
        <circle r={9} fill="white" stroke="#94a3b8" />
        <g fill="none" stroke="#475569" strokeWidth={1.2} pointerEvents="none">
          <rect x={-4.5} y={-2.5} width={9} height={6} rx={1} />
          <circle cx={0} cy={0.5} r={1.6} />
          <path d="M -1.8 -2.5 L -1 -4 L 1 -4 L 1.8 -2.5" />
        </g>
      </g>
    </g>
  );
});

interface LineProps {
  id: string;
  d: string;
  color: string;
  width: number;
  selected: boolean;
  faded: boolean;
  directed: boolean;
  onDown(id: string, event: ReactPointerEvent): void;
}

/** A relationship of a pair; a directed one carries three arrowheads a third of a 2.2-second cycle apart. */
export const MapLine = memo(function MapLine({ id, d, color, width, selected, faded, directed, onDown }: LineProps) {
  return (
    <g opacity={faded ? 0.15 : 1}>
      <path data-relationship={id} d={d} fill="none" stroke={color} strokeOpacity={selected ? 1 : 0.5} strokeWidth={selected ? width + 1 : width} onPointerDown={(e) => onDown(id, e)} />
      {directed &&
        [0, 1, 2].map((i) => (
          <path key={i} d="M -6 -4 L 5 0 L -6 4 Z" fill={color} pointerEvents="none">
            <animateMotion dur="2.2s" repeatCount="indefinite" rotate="auto" path={d} begin={`${(-i * 2.2) / 3}s`} />
          </path>
        ))}
    </g>
  );
});

interface LabelProps {
  x: number;
  y: number;
  w: number;
  h: number;
  /** The wrapped lines, joined by line breaks. */
  text: string;
  faded: boolean;
}

export const MapLabel = memo(function MapLabel({ x, y, w, h, text, faded }: LabelProps) {
  return (
    <g transform={`translate(${x} ${y})`} opacity={faded ? 0.15 : 1} pointerEvents="none">
      <rect x={-w / 2} y={-h / 2} width={w} height={h} rx={6} fill="white" stroke="#cbd5e1" />
      {text.split("\n").map((line, i) => (
        <text key={i} data-label-line textAnchor="middle" fontSize={11} y={-h / 2 + 15 + i * 15}>
          {line}
        </text>
      ))}
    </g>
  );
});
