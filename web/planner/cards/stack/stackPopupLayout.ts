// The stack popup's measures: its width for a number of cards, and the wave
// chart's points for the cards' Speed, Weight and Tension.

import type { TechniqueCard } from "../../records/cardRecord";
import type { WavePoint } from "../../records/wavePath";

export const popupCardWidth = 200;
export const waveChartHeight = 140;

/** 200 px a card and 40 more, at least 480, at most 96 % of the window or 1400 px; the cards scroll sideways beyond. */
export function stackPopupWidth(cardCount: number, windowWidth: number): number {
  const wanted = Math.max(popupCardWidth * cardCount + 40, 480);
  return Math.min(wanted, windowWidth * 0.96, 1400);
}

const speedHeights: Record<string, number> = { Acceleration: 16, Static: 56, Deceleration: 96 };
const weightHeights: Record<string, number> = { High: 16, Medium: 56, Low: 96 };

function tensionHeight(value: number | null | undefined): number | null {
  if (typeof value !== "number" || !Number.isFinite(value)) return null;
  return value <= 2 ? 96 : value === 3 ? 56 : 16;
}

export interface WaveSeries {
  speed: WavePoint[];
  weight: WavePoint[];
  tension: WavePoint[];
}

/** One point a card in each series that has its value, at the middle of the card's column; the lines are nudged apart. */
export function waveChartPoints(cards: readonly Pick<TechniqueCard, "pacingDelta" | "cognitiveLoad" | "powerSuspense">[]): WaveSeries {
  const series: WaveSeries = { speed: [], weight: [], tension: [] };
  cards.forEach((card, index) => {
    const x = popupCardWidth * index + popupCardWidth / 2;
    const speed = card.pacingDelta ? speedHeights[card.pacingDelta] : undefined;
    if (speed !== undefined) series.speed.push({ x, y: speed - 3 });
    const weight = card.cognitiveLoad ? weightHeights[card.cognitiveLoad] : undefined;
    if (weight !== undefined) series.weight.push({ x, y: weight });
    const tension = tensionHeight(card.powerSuspense);
    if (tension !== null) series.tension.push({ x, y: tension + 3 });
  });
  return series;
}

/** The area under the Speed line down to the chart's bottom; none with fewer than two points. */
export function speedFillPath(points: readonly WavePoint[], line: string): string | null {
  if (points.length < 2) return null;
  return `${line} L ${points[points.length - 1].x} ${waveChartHeight} L ${points[0].x} ${waveChartHeight} Z`;
}
