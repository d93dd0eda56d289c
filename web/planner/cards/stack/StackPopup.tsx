// Every card of one slot side by side, the primary first, under a wave chart
// of their Speed, Weight and Tension. Cards are reordered by dragging one
// onto another; every edit is reported by stack position (-1 the primary).

import { useState, type DragEvent } from "react";
import { createPortal } from "react-dom";
import { DialogFrame } from "../../../platform/DialogFrame";
import { useBeatWriter } from "../../store/beatWriterContext";
import type { TechniqueCard } from "../../records/cardRecord";
import { smoothPath } from "../../records/wavePath";
import { parseListNote } from "../../records/codecs/listNote";
import { isScenePurposeSet, type ScenePurpose } from "../../records/codecs/scenePurpose";
import { CharacterChips } from "../scene/CharacterChips";
import { parseTimeCraftNote, withTimeCraftNotes } from "../../records/codecs/timeCraftNote";
import { flushPendingCardEdits } from "../../store/pendingCardEdits";
import { kindName, sceneKind } from "../scene/cardKinds";
import { ChapterTagPicker } from "../widgets/ChapterTagPicker";
import { StagePill } from "../widgets/StagePill";
import { cycleColumns, cycled, type CycleColumn } from "./stackCycles";
import { PurposeDialog } from "./PurposeDialog";
import { FormattedNoteField } from "./FormattedNoteField";
import { stackNoteView } from "./stackNotes";
import { popupCardWidth, speedFillPath, stackPopupWidth, waveChartHeight, waveChartPoints } from "./stackPopupLayout";
import { counted } from "../../text/counted";

export interface StackPopupCard {
  tech: TechniqueCard;
  isPrimary: boolean;
  stackIndex: number;
  title: string | null;
  note: string | null;
  status: string | null;
}

export interface StackPopupProps {
  slotIndex: number;
  beatTitle: string | null;
  cards: readonly StackPopupCard[];
  slotChapterTag: string | null;
  stackChapterTagList: readonly (string | null)[];
  stackChapterExcludeList: readonly (boolean | null)[];
  allChapterNames?: readonly string[];
  usedChapterTagNames?: () => readonly string[];
  chapterColorMap?: { readonly [chapter: string]: string };
  suppressEscape?: boolean;
  onTitleChange: (position: number, text: string) => void;
  onNoteChange: (position: number, text: string) => void;
  onSetStatus: (position: number, stage: string | null) => void;
  onRemove: (position: number) => void;
  onDuplicate: (position: number) => void;
  onTechChange: (position: number, card: TechniqueCard) => void;
  onChapterTagChange: (position: number, name: string | null) => void;
  onExcludeChange: (position: number, excluded: boolean) => void;
  onReorder: (from: number, to: number) => void;
  /** The slot's purpose, edited from the "Motivations" dialog when `onPurposeChange` is given. */
  slotPurpose?: unknown;
  onPurposeChange?: (purpose: ScenePurpose) => void;
  /** Characters: the slot's for the primary, each stacked card's own. */
  slotChars?: readonly string[];
  slotPovChar?: string | null;
  stackCharsList?: readonly (readonly string[] | null)[];
  stackPovCharList?: readonly (string | null)[];
  allChars?: readonly string[];
  charColors?: { readonly [name: string]: string };
  onCharsChange?: (chars: string[]) => void;
  onStackCharsChange?: (position: number, chars: string[]) => void;
  onSlotPovCharChange?: (name: string | null) => void;
  onStackPovCharChange?: (position: number, name: string | null) => void;
  onOpenTech?: (id: number) => void;
  onCardDragStart?: (event: DragEvent<HTMLElement>, card: StackPopupCard, position: number) => void;
  /** Out of sight and out of the pointer's way, but still there: a card dragged out of it ends its drag here. */
  hidden?: boolean;
  /** A drag from the popup has left its cards for the page around it. */
  onDragOutside?: () => void;
  onClose: () => void;
}

const seriesStyle = {
  speed: { line: "rgba(14,165,233,0.75)", dot: "#0ea5e9" },
  weight: { line: "rgba(245,158,11,0.65)", dot: "#f59e0b" },
  tension: { line: "rgba(239,68,68,0.65)", dot: "#ef4444" },
} as const;

function WaveChart({ cards }: { cards: readonly StackPopupCard[] }) {
  const width = popupCardWidth * cards.length;
  const series = waveChartPoints(cards.map((card) => card.tech));
  const speedLine = smoothPath(series.speed);
  const fill = speedFillPath(series.speed, speedLine);
  return (
    <svg data-wave-chart width={width} height={waveChartHeight} className="block">
      {cards.map((_, index) => (
        <g key={index}>
          <line x1={index * popupCardWidth} x2={index * popupCardWidth} y1={0} y2={waveChartHeight} stroke="rgba(148,163,184,0.3)" />
          <text x={index * popupCardWidth + popupCardWidth / 2} y={12} fontSize={9} textAnchor="middle" className="wave-label">
            {String(index + 1).padStart(2, "0")}
          </text>
        </g>
      ))}
      {fill && <path d={fill} fill="rgba(14,165,233,0.06)" />}
      {(Object.keys(seriesStyle) as (keyof typeof seriesStyle)[]).map((name) => (
        <g key={name} data-series={name}>
          <path d={smoothPath(series[name])} fill="none" stroke={seriesStyle[name].line} strokeWidth={1.5} />
          {series[name].map((point) => (
            <circle key={point.x} cx={point.x} cy={point.y} r={2.5} fill={seriesStyle[name].dot} />
          ))}
        </g>
      ))}
    </svg>
  );
}

export function StackPopup(props: StackPopupProps) {
  const { cards, onClose } = props;
  const [dragFrom, setDragFrom] = useState<number | null>(null);
  const [over, setOver] = useState<number | null>(null);
  const [purposeOpen, setPurposeOpen] = useState(false);
  const count = cards.length;
  const width = stackPopupWidth(count, window.innerWidth);

  return createPortal(
    <>
      <DialogFrame
        onCancel={onClose}
        label={`Scene ${String(props.slotIndex + 1).padStart(2, "0")}`}
        closeOnEscape={!props.suppressEscape}
        backdropClassName="fixed inset-0 z-50 flex items-center justify-center bg-black/40 backdrop-blur-sm"
        backdropStyle={props.hidden ? { visibility: "hidden", pointerEvents: "none" } : undefined}
        backdropProps={{
          "data-stack-popup-backdrop": true,
          onDragEnter: (event) => {
            if (event.target === event.currentTarget) props.onDragOutside?.();
          },
        }}
        className="flex max-h-[92vh] flex-col rounded-xl bg-white text-slate-800 shadow-2xl"
        style={{ width }}
        dialogProps={{ "data-stack-popup": true }}
      >
        <div className="flex items-center gap-2 border-b px-4 py-2 text-sm">
          <span className="font-semibold">{`Scene ${String(props.slotIndex + 1).padStart(2, "0")}`}</span>
          {props.beatTitle && <span className="truncate opacity-80">{props.beatTitle}</span>}
          <span className="text-xs text-muted">{counted(count, "technique")}</span>
          <span className="flex-1 text-right text-[10px] text-muted">drag to reorder · drag out to track</span>
          <button type="button" aria-label="Close" onClick={onClose}>
            ✕
          </button>
        </div>
        <div className="overflow-x-auto px-5 pb-4">
          <WaveChart cards={cards} />
          <div className="flex" style={{ width: popupCardWidth * count }}>
            {cards.map((card, position) => (
              <div
                key={card.tech.uid ?? position}
                data-popup-card={position}
                draggable
                className={`p-1 ${over === position && dragFrom !== position ? "rounded-lg ring-2 ring-indigo-400" : ""}`}
                style={{ width: popupCardWidth }}
                onDragStart={(event) => {
                  flushPendingCardEdits();
                  setDragFrom(position);
                  if (!card.isPrimary) props.onCardDragStart?.(event, card, card.stackIndex);
                }}
                onDragOver={(event) => {
                  if (dragFrom === null) return;
                  event.preventDefault();
                  setOver(position);
                }}
                onDrop={(event) => {
                  event.preventDefault();
                  if (dragFrom !== null && dragFrom !== position) props.onReorder(dragFrom, position);
                  setDragFrom(null);
                  setOver(null);
                }}
                onDragEnd={() => {
                  setDragFrom(null);
                  setOver(null);
                }}
              >
                <PopupCard {...props} card={card} onOpenPurpose={() => setPurposeOpen(true)} />
              </div>
            ))}
          </div>
        </div>
      </DialogFrame>
      {purposeOpen && props.onPurposeChange && (
        <PurposeDialog
          beatTitle={props.beatTitle}
          purpose={props.slotPurpose}
          onPurposeChange={props.onPurposeChange}
          onClose={() => setPurposeOpen(false)}
        />
      )}
    </>,
    document.body,
  );
}

/** The card's characters as the chips edit them: the slot's for the primary, its own for a stacked card. */
function popupCharacters(props: StackPopupProps, card: StackPopupCard) {
  if (card.isPrimary) {
    const chars = props.slotChars ?? [];
    return { chars, povChar: props.slotPovChar ?? null, onCharsChange: props.onCharsChange, onPovCharChange: props.onSlotPovCharChange };
  }
  const j = card.stackIndex;
  return {
    chars: props.stackCharsList?.[j] ?? [],
    povChar: props.stackPovCharList?.[j] ?? null,
    onCharsChange: props.onStackCharsChange && ((chars: string[]) => props.onStackCharsChange?.(j, chars)),
    onPovCharChange: props.onStackPovCharChange && ((name: string | null) => props.onStackPovCharChange?.(j, name)),
  };
}

function PopupCard(props: StackPopupProps & { card: StackPopupCard; onOpenPurpose: () => void }) {
  const { card } = props;
  const { openBeatWriter } = useBeatWriter();
  const characters = popupCharacters(props, card);
  const position = card.isPrimary ? -1 : card.stackIndex;
  const kind = sceneKind(card.tech);
  const noteView = stackNoteView(kind, card.note);
  const ownTag = card.isPrimary ? props.slotChapterTag : (props.stackChapterTagList[card.stackIndex] ?? null);
  const excluded = !card.isPrimary && props.stackChapterExcludeList[card.stackIndex] === true;
  const follows = !card.isPrimary && !ownTag && !excluded && !!props.slotChapterTag;
  const shownTag = excluded ? null : ownTag ?? (follows ? props.slotChapterTag : null);
  const technique = kind === "technique" || kind === "psychology";

  const noteField = () => {
    if (noteView === "list") {
      const text = (parseListNote(card.note)?.i ?? []).map((item) => `• ${item.x}`).join("\n");
      return (
        <div data-readonly-note title="List note — edit it on the card" className="line-clamp-5 whitespace-pre-line text-[11px] opacity-80">
          {text}
        </div>
      );
    }
    if (noteView === "formatted") {
      return <FormattedNoteField note={card.note ?? ""} onChange={(note) => props.onNoteChange(position, note)} className="text-[11px]" />;
    }
    const value = noteView === "timeCraft" ? parseTimeCraftNote(card.note).notes : (card.note ?? "");
    return (
      <textarea
        aria-label="Notes"
        rows={3}
        className="w-full resize-none bg-transparent text-[11px] outline-none"
        placeholder="stack notes…"
        value={value}
        onChange={(event) =>
          props.onNoteChange(position, noteView === "timeCraft" ? (withTimeCraftNotes(card.note, event.target.value) ?? "") : event.target.value)
        }
      />
    );
  };

  return (
    <div
      className="flex flex-col gap-1 rounded-lg border border-slate-200 p-2 text-xs"
      style={{ minHeight: (popupCardWidth * 4) / 3 - 8, background: `linear-gradient(to top, ${card.tech.lensColor}22, transparent 60%)` }}
    >
      {shownTag && (
        <div className="flex items-center gap-1 text-[10px]">
          <span
            data-chapter-ribbon
            className="truncate font-semibold"
            title={follows ? `Follows primary chapter: ${shownTag} — click to assign independently` : `Chapter: ${shownTag} — click to change`}
          >
            {shownTag}
          </span>
        </div>
      )}
      {excluded ? (
        <div className="flex items-center justify-between rounded bg-red-600 px-1 text-[10px] text-white">
          <span>Not in Manuscript</span>
          <button type="button" onClick={() => props.onExcludeChange(position, false)}>
            + Add back
          </button>
        </div>
      ) : (
        !card.isPrimary &&
        shownTag && (
          <button type="button" className="self-start text-[10px] text-muted hover:text-foreground" onClick={() => props.onExcludeChange(position, true)}>
            − Exclude from chapter
          </button>
        )
      )}
      {!excluded && (
        <div className="flex items-center gap-1">
          <ChapterTagPicker
            currentTag={ownTag}
            onSelect={(name) => props.onChapterTagChange(position, name)}
            allChapterNames={props.allChapterNames}
            usedChapterTagNames={props.usedChapterTagNames}
            chapterColorMap={props.chapterColorMap}
          />
          {!card.isPrimary && ownTag && (
            <button type="button" className="text-[9px] text-muted underline" onClick={() => props.onChapterTagChange(position, null)}>
              Reset — follow primary chapter
            </button>
          )}
        </div>
      )}
      <div className="flex items-center gap-1 text-[9px]">
        {card.isPrimary && <span className="font-semibold uppercase text-muted">Primary</span>}
        <span className="flex-1" />
        <StagePill status={card.status} onSet={(stage) => props.onSetStatus(position, stage)} variant="block" />
        <button type="button" title="Duplicate card" className="text-[12px] leading-none" onClick={() => props.onDuplicate(position)}>
          ⧉
        </button>
        {!card.isPrimary && (
          <button type="button" title="Delete from track" onClick={() => props.onRemove(position)}>
            ✕
          </button>
        )}
      </div>
      <input
        aria-label="Title"
        className="w-full bg-transparent font-semibold outline-none"
        placeholder="beat title…"
        value={card.title ?? ""}
        onChange={(event) => props.onTitleChange(position, event.target.value)}
      />
      {noteField()}
      {noteView !== "list" && (
        <button
          type="button"
          className="self-start rounded border px-1 text-[9px]"
          onClick={() => {
            flushPendingCardEdits();
            openBeatWriter({ slotIdx: props.slotIndex, stackIdx: position });
          }}
        >
          Open in beat writer
        </button>
      )}
      {props.onPurposeChange && (
        <button type="button" className="self-start rounded border px-1 text-[9px]" onClick={props.onOpenPurpose}>
          Motivations
          {isScenePurposeSet(props.slotPurpose) && <span data-purpose-set className="ml-1 inline-block h-1.5 w-1.5 rounded-full bg-emerald-500" />}
        </button>
      )}
      {characters.onCharsChange && (
        <CharacterChips
          host={() => ({ ...characters, primaryChars: characters.chars })}
          chars={characters.chars}
          primaryChars={characters.chars}
          povChar={characters.povChar}
          allChars={props.allChars ?? []}
          charColors={props.charColors}
        />
      )}
      <div className="mt-auto flex flex-wrap items-end justify-end gap-1 text-[9px]">
        <div className="min-w-0 basis-full">
          {technique ? (
            <button type="button" className="block max-w-full truncate font-semibold hover:underline" title={card.tech.name} onClick={() => props.onOpenTech?.(card.tech.id)}>
              🎓 {card.tech.name}
            </button>
          ) : (
            <div className="truncate font-semibold" title={kind === "noteList" ? "List Card" : kindName(kind, card.tech)}>
              {kind === "noteList" ? "List Card" : kindName(kind, card.tech)}
            </div>
          )}
          {kind === "technique" && <div className="text-muted">{card.tech.techniqueNumber}</div>}
          <div className="truncate text-muted" title={card.tech.categoryName}>
            {card.tech.categoryName}
          </div>
        </div>
        <span className="flex gap-1">
          {(Object.keys(cycleColumns) as CycleColumn[]).map((column) => (
            <button
              key={column}
              type="button"
              title={`${cycleColumns[column].label} — click to cycle`}
              className="rounded border px-1"
              onClick={() => props.onTechChange(position, cycled(card.tech, column))}
            >
              {cycleColumns[column].label}
              {" " + "●".repeat(cycleColumns[column].level(card.tech))}
            </button>
          ))}
        </span>
      </div>
    </div>
  );
}
