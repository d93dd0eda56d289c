// The story wave above a track: Speed, Demand and Tension of each slot's card,
// the optional Pressure and sense curves, the template's guide curve, faint
// curves of the other tracks, and act markers dragged by their "⟺" handles.

import { useMemo, useRef, useState, type PointerEvent } from "react";
import type { SenseData } from "../board/senseData";
import { cardHexColor } from "../records/cardColor";
import { senseKinds, waveLineStyles } from "../records/palettes";
import { smoothPath } from "../records/wavePath";
import {
  actNameLabels,
  actNames,
  chartWidth,
  dragMarkerPosition,
  guidePoints,
  mainCurves,
  otherTrackPaths,
  pressurePoints,
  sensePoints,
  slotLeft,
  speedArea,
  waveHeight,
  waveMidline,
  waveSlotWidth,
  type KeptTrackPaths,
  type WaveSlot,
  type WaveTrack,
} from "./waveGeometry";
import type { WaveVisibility } from "./waveVisibility";

export interface StoryWaveProps {
  slots: readonly WaveSlot[];
  sourceSlots: readonly WaveSlot[];
  waveVis: WaveVisibility;
  /** Slot positions relative to the drawn slots. */
  actMarkers: readonly number[];
  actLabels: readonly string[] | null;
  guideCurve?: readonly (number | null)[] | null;
  onActMarkerChange: (markerIndex: number, position: number) => void;
  trackGroups: readonly WaveTrack[];
  activeTrackIdx: number | null;
  trackInlineOffsets?: readonly (readonly number[] | null | undefined)[] | null;
  markerXOffsets?: readonly number[] | null;
  pressureData?: readonly (number | null)[] | null;
  senseData?: SenseData | null;
}

interface Drag {
  index: number;
  position: number;
}

export function StoryWave(props: StoryWaveProps) {
  const { slots, waveVis, actMarkers, markerXOffsets } = props;
  const f = slots.length;
  const width = chartWidth(f, markerXOffsets);
  const svg = useRef<SVGSVGElement>(null);
  const [drag, setDrag] = useState<Drag | null>(null);
  const [keptPaths] = useState(() => new Map<number, KeptTrackPaths>());
  const markers = drag ? actMarkers.map((m, i) => (i === drag.index ? drag.position : m)) : actMarkers;

  const { sourceSlots, pressureData, guideCurve, trackGroups, activeTrackIdx, trackInlineOffsets, senseData } = props;
  // The curves, dots and slot lines of a long board take a while to draw: they
  // are built again only when what they show changes, not on every edit of
  // the board (a title, a note) or drag of an act marker.
  const body = useMemo(() => {
    const curves = mainCurves(slots, markerXOffsets);
    const pressure = waveVis.P ? pressurePoints(slots, pressureData, markerXOffsets) : [];
    const guide = guidePoints(guideCurve, f, markerXOffsets);
    const others = otherTrackPaths(trackGroups, activeTrackIdx, sourceSlots, trackInlineOffsets, keptPaths);
    return (
      <>
        {slots.map((card, i) => {
          const lens = card ? cardHexColor(card.lensColor) : null;
          return lens ? <rect key={`lens-${i}`} x={slotLeft(i, f, markerXOffsets)} y={0} width={waveSlotWidth} height={4} fill={lens} opacity={0.5} /> : null;
        })}
        <rect x={0} y={4} width={width} height={52} fill="rgba(14,165,233,0.03)" />
        <rect x={0} y={56} width={width} height={84} fill="rgba(44,62,80,0.02)" />
        {slots.map((_, i) => (
          <line key={`edge-${i}`} x1={slotLeft(i, f, markerXOffsets)} x2={slotLeft(i, f, markerXOffsets)} y1={0} y2={waveHeight} stroke="rgba(44,62,80,0.06)" />
        ))}
        <line x1={0} x2={width} y1={waveMidline} y2={waveMidline} stroke="rgba(44,62,80,0.15)" strokeDasharray="4 4" />
        <text x={6} y={25} fontSize={9} className="wave-label">HIGH</text>
        <text x={6} y={93} fontSize={9} className="wave-label">LOW</text>

        {others.map((p, t) => (
          <g key={`other-${t}`} opacity={0.5} fill="none" strokeDasharray="4 3">
            {waveVis.S && <path d={p.speed} stroke={waveLineStyles.speed.line} strokeWidth={1.5} />}
            {waveVis.W && <path d={p.demand} stroke={waveLineStyles.weight.line} strokeWidth={1.5} />}
            {waveVis.T && <path d={p.tension} stroke={waveLineStyles.tension.line} strokeWidth={1.5} />}
          </g>
        ))}
        {guide.length >= 2 && <path d={smoothPath(guide)} fill="none" stroke="#ffffff" strokeOpacity={0.28} strokeWidth={2} strokeDasharray="5 4" />}

        {waveVis.S && curves.speed.length >= 2 && <path d={speedArea(curves.speed)} fill="rgba(14,165,233,0.04)" />}
        {waveVis.S && <path data-curve="speed" d={smoothPath(curves.speed)} fill="none" stroke={waveLineStyles.speed.line} strokeWidth={3} />}
        {waveVis.W && <path data-curve="demand" d={smoothPath(curves.demand)} fill="none" stroke={waveLineStyles.weight.line} strokeWidth={2.5} />}
        {waveVis.T && <path data-curve="tension" d={smoothPath(curves.tension)} fill="none" stroke={waveLineStyles.tension.line} strokeWidth={2.5} />}
        {waveVis.P && <path data-curve="pressure" d={smoothPath(pressure)} fill="none" stroke={waveLineStyles.pressure.line} strokeWidth={2} strokeDasharray="5 3" />}
        {senseKinds.map(({ key, color }) =>
          waveVis[key] ? (
            <g key={key}>
              <path data-curve={key} d={smoothPath(sensePoints(slots, senseData?.[key], key, markerXOffsets))} fill="none" stroke={color} strokeWidth={1.5} strokeDasharray="3 2" opacity={0.85} />
              {sensePoints(slots, senseData?.[key], key, markerXOffsets).map((p, i) => (
                <circle key={i} cx={p.x} cy={p.y} r={2.5} fill={color} />
              ))}
            </g>
          ) : null,
        )}

        {waveVis.S &&
          curves.speedDots.map((d, i) => (
            <circle key={`s-${i}`} cx={d.x} cy={d.y} r={d.hasValue ? 4.5 : 2.5} fill={d.hasValue ? waveLineStyles.speed.point : "rgba(44,62,80,0.25)"} />
          ))}
        {waveVis.W && curves.demand.map((p, i) => <circle key={`w-${i}`} cx={p.x} cy={p.y} r={3.5} fill={waveLineStyles.weight.point} />)}
        {waveVis.T && curves.tension.map((p, i) => <circle key={`t-${i}`} cx={p.x} cy={p.y} r={3.5} fill={waveLineStyles.tension.point} />)}
        {pressure.map((p, i) => (p.dot ? <circle key={`p-${i}`} cx={p.x} cy={p.y} r={3} fill={waveLineStyles.pressure.point} /> : null))}
      </>
    );
  }, [slots, sourceSlots, waveVis, markerXOffsets, pressureData, guideCurve, trackGroups, activeTrackIdx, trackInlineOffsets, senseData, f, width, keptPaths]);
  const names = actNameLabels(markers, f, actNames(markers.length, props.actLabels), markerXOffsets);

  const pointerX = (e: PointerEvent) => e.clientX - (svg.current?.getBoundingClientRect().left ?? 0);
  const startDrag = (index: number) => (e: PointerEvent<SVGGElement>) => {
    e.preventDefault();
    e.currentTarget.setPointerCapture?.(e.pointerId);
    setDrag({ index, position: actMarkers[index] });
  };
  const moveDrag = (e: PointerEvent<SVGGElement>) => {
    if (!drag) return;
    const next = dragMarkerPosition(markers, drag.index, pointerX(e), f, markerXOffsets);
    if (next !== null && next !== drag.position) setDrag({ ...drag, position: next });
  };
  const endDrag = (e: PointerEvent<SVGGElement>) => {
    if (!drag) return;
    e.currentTarget.releasePointerCapture?.(e.pointerId);
    setDrag(null);
    if (drag.position !== actMarkers[drag.index]) props.onActMarkerChange(drag.index, drag.position);
  };

  return (
    <svg ref={svg} data-testid="story-wave" width={width} height={waveHeight} viewBox={`0 0 ${width} ${waveHeight}`} className="block select-none">
      {body}

      {markers.map((m, i) => {
        const x = slotLeft(m, f, markerXOffsets);
        return (
          <g key={`act-${i}`} data-act-marker={i}>
            <line x1={x} x2={x} y1={0} y2={waveHeight} stroke="rgba(91,106,191,0.6)" strokeDasharray="4 3" />
            <g
              role="slider"
              aria-label={`Act marker ${i + 1}`}
              aria-valuenow={m}
              className="cursor-ew-resize"
              onPointerDown={startDrag(i)}
              onPointerMove={moveDrag}
              onPointerUp={endDrag}
              onPointerCancel={endDrag}
            >
              <rect x={x - 12} y={0} width={24} height={12} rx={3} fill="#4a58b0" />
              <text x={x} y={9.5} fontSize={9} textAnchor="middle" fill="#ffffff">⟺</text>
            </g>
          </g>
        );
      })}
      {f > 0 &&
        names.map(({ x, text, name }, i) => (
          <text key={`name-${i}`} x={x} y={131} fontSize={10} textAnchor="middle" className="wave-act-name">
            {text !== name && <title>{name}</title>}
            {text}
          </text>
        ))}
    </svg>
  );
}
