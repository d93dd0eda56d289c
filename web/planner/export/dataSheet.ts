// The printable data sheet of the active board: an A4 portrait page with a
// three-column grid of scene cards that prints itself once loaded.

import { cardHexColor } from "../records/cardColor";
import type { TechniqueCard } from "../records/cardRecord";
import { actNamesOf, actOfSlot } from "../records/boardIndexes";
import { escapeMarkup as esc, noteText, pacingMark, twoDigits } from "./exportRules";
import type { ExportScene, ExportThread } from "./exportScenes";
import { stackedCardLabel } from "./textExports";
import { counted } from "../text/counted";

export const printScript = '<script>window.addEventListener("load",function(){setTimeout(function(){window.print()},350)});</script>';

const pacingColor = (pacing: string) => (pacing === "Acceleration" ? "#16a34a" : pacing === "Static" ? "#d97706" : "#0ea5e9");

const styles = `@page{size:A4 portrait;margin:18mm}
body{font-family:system-ui,-apple-system,"Segoe UI",sans-serif;color:#1e293b;margin:0;font-size:10px}
h1{font-size:20px;margin:0 0 4px}.sub{color:#64748b;margin-bottom:12px}
.notes{border:1px solid #e2e8f0;border-radius:6px;padding:8px;margin-bottom:12px;white-space:pre-wrap}
.grid{display:grid;grid-template-columns:repeat(3,1fr);gap:8px}
.act{grid-column:1/-1;font-weight:700;text-transform:uppercase;letter-spacing:1px;color:#5b6abf;border-bottom:1px solid #c7d2fe;padding:6px 0 2px}
.card{border:1px solid #e2e8f0;border-radius:6px;padding:6px 8px;break-inside:avoid}
.dashed{border-style:dashed}.faint{opacity:.5}
.num{font-family:ui-monospace,monospace;color:#94a3b8}.title{font-weight:700}.name{font-weight:600}.meta{color:#64748b}
.tag{display:inline-block;background:#f1f5f9;border-radius:3px;padding:0 4px;margin:2px 2px 0 0}
.purpose{background:#f8fafc;border-radius:4px;padding:4px;margin-top:4px}.note{white-space:pre-wrap;margin-top:4px}
.stack{border-top:1px dotted #cbd5e1;margin-top:4px;padding-top:2px}.stack .note{font-style:italic}`;

function tags(scene: { status: string; location: string; chars: string[] }): string {
  const parts: string[] = [];
  if (scene.status) parts.push(scene.status);
  if (scene.location) parts.push(`📍 ${scene.location}`);
  if (scene.chars.length > 0) parts.push(`👥 ${scene.chars.join(", ")}`);
  return parts.length ? `<div>${parts.map((p) => `<span class="tag">${esc(p)}</span>`).join("")}</div>` : "";
}

function purposeBox(scene: ExportScene): string {
  const rows = (["goal", "conflict", "outcome"] as const)
    .filter((key) => scene.purpose[key])
    .map((key) => `<div><b>${key[0].toUpperCase()}${key.slice(1)}</b> ${esc(scene.purpose[key])}</div>`);
  return rows.length ? `<div class="purpose">${rows.join("")}</div>` : "";
}

function pacingLine(card: TechniqueCard): string {
  const pacing = card.pacingDelta
    ? `<span style="color:${pacingColor(card.pacingDelta)}">${pacingMark(card.pacingDelta)} ${esc(card.pacingDelta)}</span> `
    : "";
  const tension = card.powerSuspense ? ` · Tension: ${card.powerSuspense}/5` : "";
  return `<div>${pacing}Weight: ${esc(card.cognitiveLoad ?? "—")}${tension}</div>`;
}

function noteBlock(note: string): string {
  const text = noteText(note);
  return text ? `<div class="note">${esc(text)}</div>` : "";
}

function stacksBlock(scene: ExportScene): string {
  return scene.stacks
    .map((stacked, j) => {
      const meta = [stacked.slot?.categoryName, stacked.slot?.pacingDelta, stacked.location && `📍 ${stacked.location}`, stacked.chars.length && `👥 ${stacked.chars.join(", ")}`]
        .filter((part): part is string => typeof part === "string" && part !== "")
        .join("  ·  ");
      return `<div class="stack"><div class="name">${esc(stackedCardLabel(stacked, j + 1))}</div>${meta ? `<div class="meta">${esc(meta)}</div>` : ""}${noteBlock(stacked.note)}</div>`;
    })
    .join("");
}

function sceneCard(scene: ExportScene): string {
  const number = `<span class="num">${twoDigits(scene.index + 1)}</span>`;
  const title = scene.title ? `<div class="title">${esc(scene.title)}</div>` : "";
  const card = scene.slot;
  if (!card && !scene.title) return `<div class="card dashed faint">${number}<div class="meta">— empty —</div></div>`;
  const rest = `${tags(scene)}${purposeBox(scene)}${noteBlock(scene.note)}${stacksBlock(scene)}`;
  if (!card) return `<div class="card dashed">${number}${title}<div class="meta">No technique assigned</div>${rest}</div>`;
  const colour = cardHexColor(card.lensColor) ?? "#94a3b8";
  return `<div class="card" style="border-left:3px solid ${colour}">${number}${title}<div class="name">${esc(card.name)}</div><div class="meta">${esc(`${card.techniqueNumber} · ${card.categoryName}`)}</div>${pacingLine(card)}${rest}</div>`;
}

export function dataSheetHtml(thread: ExportThread, date: string): string {
  const names = actNamesOf(thread.actMarkers, thread.actLabels);
  const cells: string[] = [];
  let act: number | null = null;
  for (const scene of thread.scenes) {
    const sceneAct = actOfSlot(thread.actMarkers, scene.index);
    if (sceneAct !== act) cells.push(`<div class="act">${esc(names[sceneAct])}</div>`);
    act = sceneAct;
    cells.push(sceneCard(scene));
  }
  const notes = thread.notes.trim() ? `<div class="notes">${esc(thread.notes.trim())}</div>` : "";
  return [
    "<!doctype html>",
    `<html lang="en"><head><meta charset="utf-8"><title>${esc(thread.name)}</title><style>${styles}</style></head><body>`,
    `<h1>${esc(thread.name)}</h1>`,
    `<div class="sub">${esc(`Story Arc · ${counted(thread.scenes.length, "scene")} · ${date}`)}</div>`,
    notes,
    `<div class="grid">${cells.join("")}</div>`,
    printScript,
    "</body></html>",
  ].join("");
}
