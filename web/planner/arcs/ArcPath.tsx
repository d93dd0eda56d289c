// The chain views: one arc item as a chain of scenes over the whole window,
// its steps on a strip that follows the board's guide wave and, under it, a
// card a step with the scene's note, characters, pacing gauges and the
// step's arc note.

import { memo } from "react";
import { createPortal } from "react-dom";
import type { TechniqueCard } from "../records/cardRecord";
import { characterColor, isDarkColor, isLightColor } from "../records/colors";
import { readColorLabel } from "../records/codecs/colorLabels";
import { htmlToText } from "../text/noteText";
import { ArcNoteEditor } from "./ArcNoteEditor";
import {
  cardGauges,
  cardWidth,
  chainCurve,
  chainSteps,
  emptyChainTexts,
  gaugeColors,
  itemText,
  roleLook,
  sceneCountText,
  statusPill,
  stepPitch,
  stepX,
  stepY,
  stripHeight,
  stripWidth,
  type ChainStep,
} from "./arcChains";
import { arcTypeColor, arcTypeLabel, type ArcItem, type ArcKind, type ArcNote, type KnowledgeItem, type PlantPayoff, type StoryQuestion } from "../records/arcRecords";
import { DialogFrame } from "../../platform/DialogFrame";

type SlotValues<T> = readonly (T | null | undefined)[];

interface ChainBoardProps {
  onUpdateArcNote?: (slotIdx: number, note: ArcNote | null) => void;
  slotTitles: SlotValues<string>;
  slotNotes: SlotValues<string>;
  slotChars: SlotValues<readonly string[]>;
  slotColors: SlotValues<string>;
  slotTechs: SlotValues<TechniqueCard>;
  guideCurve?: SlotValues<number> | null;
  onClose(): void;
}

interface BoardNames {
  planners?: readonly { id: string; name: string }[];
}

const twoDigits = (slot: number) => String(slot + 1).padStart(2, "0");

function Gauge({ level, color, title }: { level: number; color: string; title: string }) {
  return (
    <span className="inline-flex items-end gap-[1px]" title={title} data-gauge={title} data-level={level}>
      {[1, 2, 3].map((bar) => (
        <span key={bar} style={{ width: 3, height: 3 + bar * 2, background: bar <= level ? color : "rgba(100,116,139,0.3)" }} />
      ))}
    </span>
  );
}

interface StepCardProps extends Omit<ChainBoardProps, "guideCurve" | "onClose"> {
  kind: ArcKind;
  type: string;
  step: ChainStep;
  arcNote: ArcNote | null;
}

const StepCard = memo(function StepCard({ kind, type, step, arcNote, onUpdateArcNote, ...board }: StepCardProps) {
  const { slot } = step;
  const look = roleLook(kind, type, step.role);
  const fill = readColorLabel(board.slotColors[slot]);
  const background = fill?.mode === "fill" ? fill.hex : "#ffffff";
  const lightText = fill?.mode === "fill" && !isLightColor(fill.hex);
  const chars = [...new Set(board.slotChars[slot] ?? [])].slice(0, 4);
  const card = board.slotTechs[slot] ?? null;
  const gauges = card ? cardGauges(card) : null;
  return (
    <div className="shrink-0" style={{ width: cardWidth }} data-chain-step={slot} data-step-role={step.role}>
      <div className="overflow-hidden rounded-lg shadow" style={{ background, color: lightText ? "#f8fafc" : "#1e293b" }}>
        <div
          className="flex items-center justify-between px-2 py-1 text-[10px] font-bold tracking-wide"
          style={{ background: look.color, color: look.darkText ? "#1b1e28" : "#ffffff" }}
        >
          <span>{look.label}</span>
          {step.role === "end" && <span>✓</span>}
        </div>
        <div className="px-2 py-1.5">
          <div className="text-[10px] opacity-60">#{twoDigits(slot)}</div>
          <div className="text-[12px] font-semibold leading-tight">{board.slotTitles[slot] || `Scene ${slot + 1}`}</div>
          {board.slotNotes[slot] && (
            <div className="mt-1 text-[11px] leading-snug opacity-80" style={{ display: "-webkit-box", WebkitLineClamp: 3, WebkitBoxOrient: "vertical", overflow: "hidden" }}>
              {htmlToText(board.slotNotes[slot])}
            </div>
          )}
          {chars.length > 0 && (
            <div className="mt-1 flex flex-wrap gap-1">
              {chars.map((name) => {
                const color = characterColor(name);
                return (
                  <span key={name} data-step-char={name} className="rounded-full px-1.5 text-[10px]" style={{ background: color, color: isDarkColor(color) ? "#ffffff" : "#1b1e28" }}>
                    {name}
                  </span>
                );
              })}
            </div>
          )}
        </div>
        {card && gauges && (
          <div className="flex items-center gap-2 border-t border-black/10 px-2 py-1 text-[10px]" data-step-card="">
            <span className="min-w-0 flex-1 truncate">
              <span className="font-semibold">{card.name}</span> <span className="opacity-60">{card.categoryName}</span>
            </span>
            <Gauge level={gauges.pace} color={gaugeColors.pace} title="Pace" />
            <Gauge level={gauges.load} color={gaugeColors.load} title="Cognitive load" />
            <Gauge level={gauges.power} color={gaugeColors.power} title="Power and suspense" />
          </div>
        )}
      </div>
      {onUpdateArcNote && <ArcNoteEditor slotIdx={slot} arcNote={arcNote} cardW={cardWidth} onUpdate={onUpdateArcNote} />}
    </div>
  );
});

function ChainStrip({ kind, type, steps, guideCurve }: { kind: ArcKind; type: string; steps: readonly ChainStep[]; guideCurve?: SlotValues<number> | null }) {
  const width = stripWidth(steps.length);
  const points = steps.map((step, i) => ({ x: stepX(i), y: stepY(guideCurve?.[step.slot]) }));
  const typeColor = arcTypeColor(kind, type);
  return (
    <svg width={width} height={stripHeight + 14} viewBox={`0 -14 ${width} ${stripHeight + 14}`} data-chain-strip="" className="block">
      {steps.map((_, i) => (
        <line key={i} x1={stepPitch * i} x2={stepPitch * i} y1={0} y2={stripHeight} stroke="rgba(255,255,255,0.08)" />
      ))}
      {steps.length >= 2 && <path d={chainCurve(points)} fill="none" stroke={typeColor} strokeOpacity={0.5} strokeWidth={2} />}
      {steps.map((step, i) => {
        const { color } = roleLook(kind, type, step.role);
        return (
          <g key={i}>
            <text x={points[i].x} y={-4} textAnchor="middle" fontSize={10} fill="rgba(255,255,255,0.55)">
              {String(i + 1).padStart(2, "0")}
            </text>
            <circle cx={points[i].x} cy={points[i].y} r={6} fill={color} fillOpacity={0.18} />
            <circle cx={points[i].x} cy={points[i].y} r={3.5} fill={color} data-step-dot={step.slot} />
          </g>
        );
      })}
    </svg>
  );
}

function ArcChainView({ kind, item, planners, guideCurve, onClose, ...board }: ChainBoardProps & BoardNames & { kind: ArcKind; item: ArcItem | null | undefined }) {
  if (!item) return null;
  const steps = chainSteps(kind, item);
  const pill = statusPill(kind, item.status);
  const typeColor = arcTypeColor(kind, item.type);
  const boardNames =
    kind !== "kn" && planners && planners.length > 1
      ? (item.plannerIds ?? []).map((id) => planners.find((p) => p.id === id)?.name).filter((name): name is string => !!name)
      : [];
  return createPortal(
    <DialogFrame
      onCancel={onClose}
      label={itemText(kind, item) || "Arc path"}
      closeOnOutside={false}
      backdropClassName="fixed inset-0 z-[46] flex items-center justify-center bg-black/50 backdrop-blur-sm"
      className="flex flex-col rounded-2xl bg-slate-900 text-slate-100 shadow-2xl"
      style={{ width: "90vw", minWidth: 520, ...(kind === "sq" ? {} : { maxHeight: "85vh", overflowY: "auto" }) }}
      backdropProps={{ "data-chain-backdrop": "", onClick: onClose }}
      dialogProps={{ "data-chain-view": kind, onClick: (event) => event.stopPropagation() }}
    >
      <div className="flex flex-wrap items-center gap-2 border-b border-white/10 px-4 py-3">
        <span className="rounded px-1.5 py-0.5 text-[10px] font-bold text-white" style={{ background: typeColor }}>
          {arcTypeLabel(kind, item.type)}
        </span>
        <h2 className="min-w-0 flex-1 text-[14px] font-semibold">{itemText(kind, item)}</h2>
        <span data-chain-status="" className="rounded-full px-2 py-0.5 text-[10px] font-semibold" style={{ color: pill.color, border: `1px solid ${pill.color}` }}>
          {pill.text}
        </span>
        <span className="text-[11px] opacity-70">{sceneCountText(steps.length)}</span>
        {boardNames.map((name) => (
          <span key={name} className="rounded-full bg-white/10 px-2 text-[10px]">
            {name}
          </span>
        ))}
        <button type="button" aria-label="Close" className="px-1 text-[14px] opacity-70 hover:opacity-100" onClick={onClose}>
          ✕
        </button>
      </div>
      {steps.length === 0 ? (
        <div className="px-4 py-10 text-center text-[12px] opacity-70">{emptyChainTexts[kind]}</div>
      ) : (
        <div className="overflow-x-auto px-4 py-4">
          <ChainStrip kind={kind} type={item.type} steps={steps} guideCurve={guideCurve} />
          <div className="mt-2 flex items-start" style={{ gap: stepPitch - cardWidth }}>
            {steps.map((step, i) => (
              <StepCard key={i} kind={kind} type={item.type} step={step} arcNote={item.arcNotes?.[String(step.slot)] ?? null} {...board} />
            ))}
          </div>
        </div>
      )}
    </DialogFrame>,
    document.body,
  );
}

export type ChainViewBoardProps = ChainBoardProps;

export function StoryQuestionPath({ question, ...rest }: ChainBoardProps & BoardNames & { question: StoryQuestion | null | undefined }) {
  return <ArcChainView kind="sq" item={question} {...rest} />;
}

export function PlantPayoffPath({ question, ...rest }: ChainBoardProps & BoardNames & { question: PlantPayoff | null | undefined }) {
  return <ArcChainView kind="pp" item={question} {...rest} />;
}

export function KnowledgePath({ item, ...rest }: ChainBoardProps & { item: KnowledgeItem | null | undefined }) {
  return <ArcChainView kind="kn" item={item} {...rest} />;
}
