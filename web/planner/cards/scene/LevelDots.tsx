import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import type { TechniqueCard } from "../../records/cardRecord";
import {
  cognitiveLoadForLevel,
  demandLevel,
  levelDotColors,
  pacingDeltaForLevel,
  powerSuspenseForLevel,
  speedLevel,
  tensionLevel,
  type Level,
} from "../../records/codecs/pacingLevels";
import { useOutsidePress } from "../widgets/useOutsidePress";

type Column = "speed" | "demand" | "tension";

const columns: readonly { key: Column; label: string; letter: string }[] = [
  { key: "speed", label: "Speed", letter: "S" },
  { key: "demand", label: "Demand", letter: "D" },
  { key: "tension", label: "Tension", letter: "T" },
];

function levelsOf(card: TechniqueCard): Record<Column, Level> {
  return { speed: speedLevel(card), demand: demandLevel(card), tension: tensionLevel(card) };
}

/** The card with one column set to `level`; the others keep their values. */
function withLevel(card: TechniqueCard, column: Column, level: Level): TechniqueCard {
  if (column === "speed") return { ...card, pacingDelta: pacingDeltaForLevel(level) };
  if (column === "demand") return { ...card, cognitiveLoad: cognitiveLoadForLevel(level) };
  return { ...card, powerSuspense: powerSuspenseForLevel(level) };
}

function DotColumn({ level, color, neutral }: { level: Level; color: string; neutral: string }) {
  return (
    <span className="flex flex-col gap-[2px]">
      {[3, 2, 1].map((n) => (
        <span key={n} className="h-1.5 w-1.5 rounded-full" style={{ background: level >= n ? color : neutral }} />
      ))}
    </span>
  );
}

interface LevelDotsProps {
  card: TechniqueCard;
  editable: boolean;
  onDark: boolean;
  /** The card's current record when an edit is made. */
  currentCard: () => TechniqueCard | null;
  onChange: (card: TechniqueCard) => void;
}

/** Speed, Demand and Tension as three columns of dots; editable on blank and built-in cards. */
export function LevelDots({ card, editable, onDark, currentCard, onChange }: LevelDotsProps) {
  const [editorAt, setEditorAt] = useState<{ left: number; top: number } | null>(null);
  const dots = useRef<HTMLButtonElement>(null);
  const editor = useRef<HTMLDivElement>(null);
  useOutsidePress([dots, editor], editorAt !== null, () => setEditorAt(null));
  const levels = levelsOf(card);
  const neutral = onDark ? "rgba(255,255,255,0.18)" : "rgba(100,116,139,0.25)";
  const shown = columns.filter((column) => editable || levels[column.key] > 0);
  if (shown.length === 0) return null;

  const content = shown.map((column) => (
    <DotColumn key={column.key} level={levels[column.key]} color={levelDotColors[column.key]} neutral={neutral} />
  ));
  if (!editable) {
    return (
      <span className="flex gap-1" data-level-dots>
        {content}
      </span>
    );
  }
  const choose = (column: Column, level: Level) => {
    const latest = currentCard() ?? card;
    const current = levelsOf(latest)[column];
    onChange(withLevel(latest, column, current === level ? 0 : level));
  };
  return (
    <>
      <button
        ref={dots}
        type="button"
        data-level-dots
        title="Speed / Demand / Tension — click to edit"
        className="flex gap-1"
        onMouseDown={(event) => event.stopPropagation()}
        onClick={(event) => {
          event.stopPropagation();
          if (editorAt) return setEditorAt(null);
          const rect = dots.current!.getBoundingClientRect();
          setEditorAt({ left: Math.max(8, rect.left - 60), top: Math.max(8, rect.top - 195) });
        }}
      >
        {content}
      </button>
      {editorAt &&
        createPortal(
          <div
            ref={editor}
            data-level-editor
            className="fixed z-[1000] rounded-lg border border-card-border bg-popup p-2 text-[10px] text-foreground shadow-xl"
            style={editorAt}
            onMouseDown={(event) => event.stopPropagation()}
            onClick={(event) => event.stopPropagation()}
          >
            <div className="mb-1 flex gap-2">
              {columns.map((column) => (
                <span key={column.key} className="flex items-center gap-1">
                  <span className="h-1.5 w-1.5 rounded-full" style={{ background: levelDotColors[column.key] }} />
                  {column.label}
                </span>
              ))}
            </div>
            <div className="flex justify-center gap-3">
              {columns.map((column) => (
                <div key={column.key} className="flex flex-col items-center gap-1">
                  <span className="font-semibold">{column.letter}</span>
                  {([3, 2, 1] as const).map((level) => (
                    <button
                      key={level}
                      type="button"
                      title={`${column.letter} = ${level}`}
                      className="h-4 w-4 rounded-full border"
                      style={{
                        background: levels[column.key] >= level ? levelDotColors[column.key] : "transparent",
                        borderColor: levelDotColors[column.key],
                      }}
                      onClick={() => choose(column.key, level)}
                    />
                  ))}
                </div>
              ))}
            </div>
          </div>,
          document.body,
        )}
    </>
  );
}
