// The sprint's dot-matrix clocks, drawn from a 5 × 7 font: a small one for
// the sprint bar and a large one over the top-right corner of the story wave.

import type { SprintPhase } from "./sprintTimer";
import type { SprintQuote } from "./sprintQuotes";

const font: Record<string, readonly string[]> = {
  "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
  "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
  "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
  "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
  "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
  "5": ["11111", "10000", "10000", "11110", "00001", "00001", "11110"],
  "6": ["01110", "10000", "10000", "11110", "10001", "10001", "01110"],
  "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
  "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
  "9": ["01110", "10001", "10001", "01111", "00001", "00001", "01110"],
  ":": ["00", "00", "01", "00", "01", "00", "00"],
};

/** Minutes and seconds, two digits each (more minute digits past 99). */
export function clockText(seconds: number): string {
  const s = Math.max(0, Math.floor(seconds));
  return `${String(Math.floor(s / 60)).padStart(2, "0")}:${String(s % 60).padStart(2, "0")}`;
}

interface Look {
  dot: number;
  radius: number;
  pitch: number;
  /** Subtracted from columns × pitch for a glyph's width. */
  trim: number;
  gap: number;
}

const small: Look = { dot: 4, radius: 1, pitch: 6, trim: 2, gap: 5 };
const large: Look = { dot: 11, radius: 2, pitch: 15, trim: 4, gap: 10 };

export interface ClockTone {
  phase: SprintPhase;
  paused: boolean;
}

function clockColors({ phase, paused }: ClockTone, size: "small" | "large"): { lit: string; unlit: string } {
  if (phase === "work") return { lit: paused ? "rgba(160,175,200,0.60)" : "rgba(210,225,248,0.92)", unlit: "rgba(255,255,255,0.07)" };
  if (phase === "break") return { lit: "rgba(14,165,233,0.90)", unlit: "rgba(14,165,233,0.08)" };
  return size === "small"
    ? { lit: "rgba(100,112,130,0.40)", unlit: "rgba(255,255,255,0.03)" }
    : { lit: "rgba(100,112,130,0.22)", unlit: "rgba(255,255,255,0.022)" };
}

function Glyphs({ text, look, colors, y }: { text: string; look: Look; colors: { lit: string; unlit: string }; y: number }) {
  const dots = [];
  let x = 0;
  for (const [g, char] of [...text].entries()) {
    const rows = font[char];
    if (!rows) continue;
    for (const [r, row] of rows.entries()) {
      for (const [c, bit] of [...row].entries()) {
        dots.push(
          <rect
            key={`${g}-${r}-${c}`}
            x={x + c * look.pitch}
            y={y + r * look.pitch}
            width={look.dot}
            height={look.dot}
            rx={look.radius}
            fill={bit === "1" ? colors.lit : colors.unlit}
            data-lit={bit === "1" || undefined}
          />,
        );
      }
    }
    x += rows[0].length * look.pitch - look.trim + look.gap;
  }
  return <>{dots}</>;
}

function glyphsWidth(text: string, look: Look): number {
  const widths = [...text].map((char) => (font[char]?.[0].length ?? 0) * look.pitch - look.trim);
  return widths.reduce((a, b) => a + b, 0) + look.gap * Math.max(0, widths.length - 1);
}

export function PixelClock({ seconds, tone }: { seconds: number; tone: ClockTone }) {
  const text = clockText(seconds);
  const width = glyphsWidth(text, small);
  const height = 7 * small.pitch - small.trim;
  return (
    <svg data-pixel-clock role="timer" aria-label={text} width={width} height={40} viewBox={`0 0 ${width} 40`}>
      <Glyphs text={text} look={small} colors={clockColors(tone, "small")} y={(40 - height) / 2} />
    </svg>
  );
}

export function PixelClockOverlay({
  seconds,
  tone,
  quote,
  arcH = 140,
}: {
  seconds: number;
  tone: ClockTone;
  quote: SprintQuote;
  arcH?: number;
}) {
  const text = clockText(seconds);
  const digitsWidth = glyphsWidth(text, large);
  const height = 7 * large.pitch - large.trim;
  const width = digitsWidth + 20;
  return (
    <div data-pixel-clock-overlay className="pointer-events-none absolute" style={{ top: 0, right: 10, width, height: arcH }}>
      <svg role="timer" aria-label={text} width={width} height={arcH} viewBox={`0 0 ${width} ${arcH}`}>
        <g transform="translate(10 0)">
          <Glyphs text={text} look={large} colors={clockColors(tone, "large")} y={(arcH - height) / 2} />
        </g>
      </svg>
      {tone.phase === "break" && (
        <div
          data-sprint-quote
          className="absolute right-0 bottom-0 overflow-hidden text-right text-ellipsis whitespace-nowrap italic"
          style={{ fontSize: 8.5, color: "rgba(14,165,233,0.45)", maxWidth: 480 }}
        >
          {`\u201c${quote.text}\u201d — ${quote.author}`}
        </div>
      )}
    </div>
  );
}
