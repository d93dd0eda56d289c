// The compact alternative to the story wave: a row of cells per category.

import { actNameLabels, actNames, type WaveSlot } from "./waveGeometry";
import { heatmapCellColor, heatmapRows, heatmapValues } from "./heatmapCells";

const column = 198;
const rowGap = 18;
const cell = 14;

export interface WaveHeatmapProps {
  slots: readonly WaveSlot[];
  actMarkers: readonly number[];
  actLabels: readonly string[] | null;
}

export function WaveHeatmap({ slots, actMarkers, actLabels }: WaveHeatmapProps) {
  const width = slots.length * column;
  const rowsHeight = heatmapRows.length * rowGap;
  const height = rowsHeight + (actMarkers.length > 0 ? 16 : 0);
  const names = actNameLabels(actMarkers, slots.length, actNames(actMarkers.length, actLabels), null, column / 200);
  return (
    <div className="flex items-start gap-1">
      <div className="flex w-3 flex-col text-[9px] font-semibold opacity-60">
        {heatmapRows.map((row) => (
          <span key={row.label} style={{ height: rowGap, lineHeight: `${rowGap}px` }}>
            {row.label}
          </span>
        ))}
      </div>
      <svg data-testid="wave-heatmap" width={width} height={height} className="block">
        {slots.map((card, i) =>
          heatmapValues(card).map((value, r) => (
            <rect key={`${i}-${r}`} x={i * column + 1} y={r * rowGap + 2} width={column - 2} height={cell} rx={2} fill={heatmapCellColor(r, value, card !== null)} />
          )),
        )}
        {actMarkers.map((m, i) => (
          <line key={`m-${i}`} x1={m * column} x2={m * column} y1={0} y2={rowsHeight} stroke="rgba(91,106,191,0.6)" strokeDasharray="4 3" />
        ))}
        {actMarkers.length > 0 &&
          names.map(({ x, text, name }, i) => (
            <text key={`n-${i}`} x={x} y={rowsHeight + 12} fontSize={10} textAnchor="middle" className="wave-act-name">
              {text !== name && <title>{name}</title>}
              {text}
            </text>
          ))}
      </svg>
    </div>
  );
}
