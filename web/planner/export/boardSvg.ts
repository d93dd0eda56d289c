// The picture exports of the active board: the page layout of cards in
// tracks with a three-channel wave under each track (an SVG file or a
// landscape print page), and the single-row wave picture of the whole board.

import { cardHexColor } from "../records/cardColor";
import type { TechniqueCard } from "../records/cardRecord";
import { speedCurveY, tensionCurveY, weightCurveY } from "../records/palettes";
import { escapeXmlAttr } from "../records/textFormat";
import { smoothPath, type WavePoint } from "../records/wavePath";
import { actNamesOf, actOfSlot } from "../records/boardIndexes";
import { britishDate, twoDigits } from "./exportRules";
import type { ExportScene } from "./exportScenes";
import { printScript } from "./dataSheet";
import { counted } from "../text/counted";

/** The style sheet address that serves the Marcellus typeface; the exported pages only link it. */
const webFontCssUrl = import.meta.env.VITE_WEB_FONT_URL || "https://fonts.googleapis.com/css2?family=Marcellus&display=swap";

export interface BoardPageLayout {
  paper: "A4" | "A3";
  pageWidthPx: number;
  pageHeightPx: number;
  cardsPerTrack: number;
  tracksPerPage: number;
  marginPx: number;
}

export const a4Layout: BoardPageLayout = { paper: "A4", pageWidthPx: 1123, pageHeightPx: 794, cardsPerTrack: 8, tracksPerPage: 2, marginPx: 32 };
export const a3Layout: BoardPageLayout = { paper: "A3", pageWidthPx: 1587, pageHeightPx: 1123, cardsPerTrack: 12, tracksPerPage: 3, marginPx: 32 };

const esc = escapeXmlAttr;
const channelColors = { speed: "#0ea5e9", weight: "#f59e0b", tension: "#ef4444" };
const dotColor = (pacing: string) => (pacing === "Acceleration" ? "#16a34a" : pacing === "Static" ? "#d97706" : "#0ea5e9");
const font = "Inter, system-ui, sans-serif";
const titleFont = "Marcellus, Georgia, serif";

/** Lines of at most floor(width / (0.55 × size)) characters; a word or the last line that does not fit ends in "…". */
export function wrapWords(text: string, width: number, fontSize: number, maxLines: number): string[] {
  const perLine = Math.floor(width / (0.55 * fontSize));
  if (perLine < 1) return [];
  const cut = (s: string) => `${s.slice(0, Math.max(0, perLine - 1))}…`;
  const lines: string[] = [];
  let line = "";
  const words = text.split(/\s+/).filter(Boolean);
  for (let i = 0; i < words.length; i++) {
    const word = words[i].length > perLine ? cut(words[i]) : words[i];
    const next = line ? `${line} ${word}` : word;
    if (next.length <= perLine) {
      line = next;
      continue;
    }
    lines.push(line);
    if (lines.length === maxLines) {
      lines[maxLines - 1] = cut(lines[maxLines - 1]);
      return lines;
    }
    line = word;
  }
  if (line) {
    if (lines.length === maxLines) lines[maxLines - 1] = cut(lines[maxLines - 1]);
    else lines.push(line);
  }
  return lines;
}

function textLines(lines: string[], x: number, y: number, step: number, attrs: string): string {
  return lines.map((line, i) => `<text x="${x}" y="${y + i * step}" ${attrs}>${esc(line)}</text>`).join("");
}

interface ChannelPoints {
  speed: (WavePoint & { has: boolean })[];
  weight: (WavePoint & { has: boolean })[];
  tension: (WavePoint & { has: boolean })[];
}

function channelPoints(cards: { x: number; card: TechniqueCard | null }[]): ChannelPoints {
  const points: ChannelPoints = { speed: [], weight: [], tension: [] };
  for (const { x, card } of cards) {
    const pacing = card?.pacingDelta ?? null;
    const load = card?.cognitiveLoad ?? null;
    const tension = card?.powerSuspense ?? null;
    points.speed.push({ x, y: pacing ? speedCurveY[pacing] : 56, has: !!pacing });
    points.weight.push({ x, y: load ? weightCurveY[load] : 56, has: !!load });
    points.tension.push({ x, y: tensionCurveY(tension), has: !!tension });
  }
  return points;
}

function curve(points: WavePoint[], stroke: string, width: number): string {
  if (points.length < 2) return "";
  return `<path d="${smoothPath(points)}" fill="none" stroke="${stroke}" stroke-width="${width}" stroke-linecap="round" stroke-linejoin="round"/>`;
}

function dots(points: (WavePoint & { has: boolean })[], fill: string, r: number): string {
  return points.filter((p) => p.has).map((p) => `<circle cx="${p.x}" cy="${p.y}" r="${r}" fill="${fill}" stroke="#fff" stroke-width="1.5"/>`).join("");
}

function fontImport(): string {
  return `<style>@import url("${esc(webFontCssUrl)}");</style>`;
}

function trackCard(scene: ExportScene, x: number, l: number, c: number, u: number): string {
  const card = scene.slot;
  if (!card) {
    if (!scene.title) return `<rect x="${x + 1}" y="${l}" width="${c - 2}" height="${u}" rx="3" fill="#f4f5f7" stroke="#e2e8f0" stroke-dasharray="3 3"/>`;
    const lines = wrapWords(scene.title, c - 16, 9, 3);
    return `<rect x="${x + 1}" y="${l}" width="${c - 2}" height="${u}" rx="3" fill="#f8f9fb" stroke="#cbd5e1" stroke-dasharray="3 3"/>${textLines(lines, x + c / 2, l + 18, 11, 'font-size="9" font-weight="bold" fill="#2c3e50" text-anchor="middle"')}`;
  }
  const colour = cardHexColor(card.lensColor) ?? "#94a3b8";
  const inner = c - 16;
  let body = "";
  let y: number;
  if (scene.title) {
    const title = wrapWords(scene.title, inner, 9, 3);
    body += textLines(title, x + 10, l + 14, 11, 'font-size="9" font-weight="bold" fill="#2c3e50"');
    y = l + 14 + title.length * 11 + 4;
    const name = wrapWords(card.name, inner, 10, 2);
    body += textLines(name, x + 10, y, 12, 'font-size="10" font-weight="600" fill="#334155"');
    y += name.length * 12;
  } else {
    const name = wrapWords(card.name, inner, 10, 3);
    body += textLines(name, x + 10, l + 16, 12, 'font-size="10" font-weight="600" fill="#334155"');
    y = l + 16 + name.length * 12;
  }
  body += textLines(wrapWords(card.categoryName, inner, 7.5, 2), x + 10, y, 10, 'font-size="7.5" fill="#7f8c8d"');
  if (card.pacingDelta) body += `<circle cx="${x + c - 8}" cy="${l + u - 8}" r="4" fill="${dotColor(card.pacingDelta)}" opacity="0.85"/>`;
  return `<rect x="${x + 1}" y="${l}" width="${c - 2}" height="${u}" rx="3" fill="#fff" stroke="#e2e8f0"/><rect x="${x + 1}" y="${l}" width="4" height="${u}" fill="${colour}"/>${body}`;
}

/** The cards of the board in tracks of the layout's width, each with its wave band. */
export function exportBoardSvg(
  scenes: readonly ExportScene[],
  actMarkers: readonly number[],
  actLabels: readonly string[] | null,
  boardName: string,
  layout: BoardPageLayout,
  date: string = britishDate(),
): string {
  const m = layout.marginPx;
  const d = layout.pageWidthPx - 2 * m;
  const c = d / layout.cardsPerTrack;
  const u = 1.35 * c;
  const p = 28 + u + 72 + 16;
  const tracks = Math.ceil(scenes.length / layout.cardsPerTrack);
  const width = layout.pageWidthPx;
  const height = Math.max(layout.pageHeightPx, 52 + tracks * p + m);
  const names = actNamesOf(actMarkers, actLabels);
  const out: string[] = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="${height}" viewBox="0 0 ${width} ${height}" font-family="${font}" style="background:#fff">`,
    fontImport(),
    `<rect width="${width}" height="${height}" fill="#fff"/>`,
    `<text x="${m}" y="${m + 16}" font-size="14" font-weight="bold" fill="#2c3e50" font-family="${titleFont}">${esc(boardName)}</text>`,
    `<text x="${m}" y="${m + 30}" font-size="9" fill="#7f8c8d">${counted(scenes.length, "scene")}</text>`,
    `<text x="${width - m}" y="${m + 16}" font-size="9" fill="#7f8c8d" text-anchor="end">${esc(date)}</text>`,
  ];
  const legend: [string, string, number][] = [["Speed", channelColors.speed, 160], ["Weight", channelColors.weight, 110], ["Tension", channelColors.tension, 60]];
  for (const [label, colour, offset] of legend) {
    const x = width - m - offset;
    out.push(`<circle cx="${x}" cy="${m + 42}" r="3" fill="${colour}"/><text x="${x + 5}" y="${m + 44.5}" font-size="7.5" fill="#7f8c8d">${label}</text>`);
  }
  for (let k = 0; k < tracks; k++) {
    const first = k * layout.cardsPerTrack;
    const trackScenes = scenes.slice(first, first + layout.cardsPerTrack);
    const last = first + trackScenes.length - 1;
    const s = 52 + k * p + m;
    const l = s + 28;
    const w = l + u + 8;
    trackScenes.forEach((scene, position) => {
      const x = m + position * c;
      out.push(`<text x="${x + c / 2}" y="${s + 22}" font-size="7.5" font-family="monospace" fill="#94a3b8" text-anchor="middle">${twoDigits(scene.index + 1)}</text>`);
      out.push(trackCard(scene, x, l, c, u));
    });
    actMarkers.forEach((marker, n) => {
      // Markers sharing a slot draw one line, named for the act that begins there.
      if (marker <= first || marker > last + 1 || actMarkers[n - 1] === marker) return;
      const x = m + (marker - first) * c;
      out.push(`<line data-act-marker="${marker}" x1="${x}" y1="${l}" x2="${x}" y2="${l + u + 72}" stroke="rgba(91,106,191,0.55)" stroke-width="1.5" stroke-dasharray="3 3"/>`);
      out.push(`<text x="${x + 3}" y="${l - 4}" font-size="7" font-weight="bold" fill="#5b6abf" font-family="${titleFont}">${esc(names[actOfSlot(actMarkers, marker)])}</text>`);
    });
    out.push(`<rect x="${m}" y="${w}" width="${d}" height="72" rx="4" fill="#f0f2f7"/>`);
    out.push(`<line x1="${m}" y1="${w + 56}" x2="${m + d}" y2="${w + 56}" stroke="#cbd5e1" stroke-dasharray="2 3"/>`);
    out.push(`<text x="${m + 4}" y="${w + 24}" font-size="6.5" fill="#94a3b8">HIGH</text><text x="${m + 4}" y="${w + 94}" font-size="6.5" fill="#94a3b8">LOW</text>`);
    const points = channelPoints(trackScenes.map((scene, position) => ({ x: m + position * c + c / 2, card: scene.slot })).filter((point) => point.card !== null));
    out.push(
      `<g transform="translate(0 ${w})">`,
      curve(points.speed, "rgba(14,165,233,0.75)", 2),
      curve(points.weight, "rgba(245,158,11,0.65)", 1.5),
      curve(points.tension, "rgba(239,68,68,0.65)", 1.5),
      dots(points.speed, channelColors.speed, 3),
      dots(points.weight, channelColors.weight, 2.5),
      dots(points.tension, channelColors.tension, 2.5),
      "</g>",
    );
  }
  out.push("</svg>");
  return out.join("");
}

/** The landscape print page of a track picture, printing itself once loaded. */
export function boardPrintHtml(svg: string, boardName: string, layout: BoardPageLayout): string {
  return [
    "<!doctype html>",
    `<html lang="en"><head><meta charset="utf-8"><title>${esc(boardName)}</title>`,
    `<link rel="stylesheet" href="${esc(webFontCssUrl)}">`,
    `<style>@page{size:${layout.paper} landscape;margin:0}html,body{margin:0;background:#fff}svg{display:block;width:100%;height:auto}</style>`,
    `</head><body>${svg}${printScript}</body></html>`,
  ].join("");
}

const pacingGlyph = (pacing: string | null) =>
  pacing === "Acceleration" ? ["▲", "#0ea5e9"] : pacing === "Deceleration" ? ["▼", "#f59e0b"] : ["—", "#94a3b8"];

/** Words wrapped to lines of `perLine` characters without cutting any, at most `maxLines`. */
function wrapWhole(text: string, perLine: number, maxLines: number): string[] {
  const lines: string[] = [];
  let line = "";
  for (const word of text.split(/\s+/).filter(Boolean)) {
    const next = line ? `${line} ${word}` : word;
    if (next.length <= perLine || !line) line = next;
    else {
      lines.push(line);
      line = word;
    }
  }
  if (line) lines.push(line);
  return lines.slice(0, maxLines);
}

/** One 200 px column per displayed slot: the cards above a wave band with all three channels. */
export function waveSvg(scenes: readonly ExportScene[], actMarkers: readonly number[], actLabels: readonly string[] | null): string {
  const width = 200 * scenes.length;
  const out: string[] = [
    `<svg xmlns="http://www.w3.org/2000/svg" width="${width}" height="344" viewBox="0 0 ${width} 344" font-family="${font}">`,
    fontImport(),
    `<rect width="${width}" height="344" fill="#f0f2f6"/>`,
  ];
  for (const scene of scenes) {
    const x = 200 * scene.index + 3;
    out.push(`<text x="${200 * scene.index + 100}" y="14" font-size="8" font-family="monospace" fill="#94a3b8" text-anchor="middle">${twoDigits(scene.index + 1)}</text>`);
    const card = scene.slot;
    if (!card) {
      const fill = scene.title ? "#f8f9fb" : "#f4f5f7";
      out.push(`<rect x="${x}" y="20" width="194" height="160" rx="8" fill="${fill}" stroke="#cbd5e1" stroke-dasharray="4 3"/>`);
      if (scene.title) {
        const perLine = Math.floor((x + 186 - (x + 6)) / 5.5) + 2;
        out.push(textLines(wrapWhole(scene.title, perLine, 6), x + 6, 36, 13, 'font-size="8.5" font-weight="bold" fill="#2c3e50"'));
      }
      continue;
    }
    const colour = cardHexColor(card.lensColor);
    out.push(`<rect x="${x}" y="20" width="194" height="160" rx="8" fill="#fff" stroke="#e2e8f0"/>`);
    if (colour) out.push(`<rect x="${x}" y="20" width="4" height="160" fill="${colour}" opacity="0.7"/>`);
    const start = colour ? x + 10 : x + 6;
    const perLine = Math.floor((x + 186 - start) / 5.5);
    if (scene.stacks.length > 0) out.push(`<text x="${x + 188}" y="32" font-size="8" fill="#64748b" text-anchor="end">×${scene.stacks.length + 1}</text>`);
    if (scene.title) out.push(textLines(wrapWhole(scene.title, perLine, 3), start, 36, 12, 'font-size="8.5" font-weight="bold" fill="#2c3e50"'));
    out.push(textLines(wrapWhole(card.name, perLine + 2, 2), start, scene.title ? 76 : 40, 13, 'font-size="10" font-weight="bold" font-family="Georgia, serif" fill="#334155"'));
    out.push(`<text x="${start}" y="168" font-size="7.5" fill="#7f8c8d">${esc(card.categoryName.slice(0, 28))}</text>`);
    const [glyph, glyphColour] = pacingGlyph(card.pacingDelta);
    out.push(`<text x="${x + 186}" y="172" font-size="10" fill="${glyphColour}" text-anchor="end">${glyph}</text>`);
  }
  for (const marker of actMarkers) {
    out.push(`<line x1="${200 * marker}" y1="20" x2="${200 * marker}" y2="180" stroke="rgba(91,106,191,0.4)" stroke-width="1.5" stroke-dasharray="4 3"/>`);
  }
  const names = actNamesOf(actMarkers, actLabels);
  const bounds = [0, ...actMarkers, scenes.length];
  const band: string[] = [
    `<rect width="${width}" height="140" fill="rgba(44,62,80,0.022)"/>`,
    `<line x1="0" y1="56" x2="${width}" y2="56" stroke="#cbd5e1" stroke-dasharray="2 3"/>`,
    '<text x="6" y="25" font-size="6.5" fill="#94a3b8">HIGH</text><text x="6" y="93" font-size="6.5" fill="#94a3b8">LOW</text>',
    ...actMarkers.map((marker) => `<line x1="${200 * marker}" y1="0" x2="${200 * marker}" y2="140" stroke="rgba(91,106,191,0.4)" stroke-width="1.5" stroke-dasharray="4 3"/>`),
  ];
  for (let a = 0; a + 1 < bounds.length; a++) {
    if (bounds[a + 1] <= bounds[a]) continue;
    const mid = ((bounds[a] + bounds[a + 1]) / 2) * 200;
    band.push(`<text x="${mid}" y="135" font-size="7" font-weight="bold" letter-spacing="1.5" fill="rgba(44,62,80,0.35)" text-anchor="middle">${esc(names[actOfSlot(actMarkers, bounds[a])])}</text>`);
  }
  const points = channelPoints(scenes.map((scene) => ({ x: 200 * scene.index + 100, card: scene.slot })));
  if (points.speed.length >= 2) {
    const line = smoothPath(points.speed);
    const lastX = points.speed[points.speed.length - 1].x;
    band.push(`<path d="${line} L ${lastX} 140 L ${points.speed[0].x} 140 Z" fill="rgba(14,165,233,0.05)"/>`);
  }
  band.push(
    curve(points.speed, "rgba(14,165,233,0.80)", 2),
    curve(points.weight, "rgba(245,158,11,0.70)", 1.5),
    curve(points.tension, "rgba(239,68,68,0.70)", 1.5),
    dots(points.speed, channelColors.speed, 4.5),
    dots(points.weight, channelColors.weight, 3.5),
    dots(points.tension, channelColors.tension, 3.5),
  );
  out.push(`<g transform="translate(0 188)">${band.join("")}</g>`);
  const legend: [string, string, number][] = [["Speed", channelColors.speed, 0], ["Weight", channelColors.weight, 52], ["Tension", channelColors.tension, 108]];
  for (const [label, colour, offset] of legend) {
    const x = width - 168 + offset;
    out.push(`<circle cx="${x}" cy="324" r="3" fill="${colour}"/><text x="${x + 5}" y="326.5" font-size="7.5" fill="#7f8c8d">${label}</text>`);
  }
  out.push("</svg>");
  return out.join("");
}
