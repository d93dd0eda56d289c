// The plain-text and OPML exports of one board or of every board.

import type { TechniqueCard } from "../records/cardRecord";
import { escapeXmlText } from "../records/textFormat";
import { actNamesOf, actOfSlot } from "../records/boardIndexes";
import { noteParagraphs } from "../text/noteText";
import {
  cardList,
  escapeMarkup,
  isListCard,
  listLines,
  listProgress,
  listTypeLabel,
  noteText,
  pacingMark,
  twoDigits,
} from "./exportRules";
import type { ExportScene, ExportStackedCard, ExportThread } from "./exportScenes";
import { appendAll } from "../records/lists";

const rule = (char: string, n: number) => char.repeat(n);

function measureLines(card: TechniqueCard, indent: string): string[] {
  const lines = [`${indent}Category:   ${card.categoryName}`];
  if (card.pacingDelta) lines.push(`${indent}Pacing:     ${pacingMark(card.pacingDelta)} ${card.pacingDelta}`);
  const tension = card.powerSuspense ? `  ·  Tension: ${card.powerSuspense}/5` : "";
  if (card.cognitiveLoad || tension) lines.push(`${indent}Weight:     ${card.cognitiveLoad ?? "—"}${tension}`);
  return lines;
}

function detailLines(item: { status: string; location: string; chars: string[] }, indent: string): string[] {
  const lines: string[] = [];
  if (item.status) lines.push(`${indent}Status:     ${item.status}`);
  if (item.location) lines.push(`${indent}Location:   ${item.location}`);
  if (item.chars.length > 0) lines.push(`${indent}Characters: ${item.chars.join(", ")}`);
  return lines;
}

function listTextLines(card: TechniqueCard | null, note: string): string[] | null {
  const list = cardList(card, note);
  if (!list) return null;
  const lines = [`${listTypeLabel(list.t)}:`, ...listLines(list).map((line) => `  ${line.mark}${line.text}`)];
  const progress = listProgress(list);
  if (progress) lines.push(`  Progress: ${progress}`);
  return lines;
}

export function stackedCardLabel(stacked: ExportStackedCard, n: number): string {
  if (stacked.title) return stacked.title;
  if (stacked.slot) return `${stacked.slot.name} [${stacked.slot.techniqueNumber}]`;
  return `Sub-card ${n}`;
}

/** The scene's lines, headed by its act's name when it opens the export or an act. */
function sceneText(scene: ExportScene, previous: ExportScene | undefined, thread: ExportThread, names: readonly string[]): string[] {
  const lines: string[] = [];
  const act = actOfSlot(thread.actMarkers, scene.index);
  if (!previous) lines.push(rule("═", 60), names[act].toUpperCase(), rule("═", 60), "");
  else if (act !== actOfSlot(thread.actMarkers, previous.index)) lines.push("", rule("═", 60), names[act].toUpperCase(), rule("═", 60), "");
  lines.push(`SCENE ${twoDigits(scene.index + 1)}${scene.title ? ` — ${scene.title}` : ""}`);
  const card = scene.slot;
  if (!card && !scene.title) {
    lines.push("— empty —", "", rule("─", 40), "");
    return lines;
  }
  const list = isListCard(card);
  if (card && !list) appendAll(lines, [`Technique:  ${card.name} [${card.techniqueNumber}]`, ...measureLines(card, "")]);
  else if (!card) lines.push("[No technique assigned]");
  if (!list) {
    appendAll(lines, detailLines(scene, ""));
    const { goal, conflict, outcome } = scene.purpose;
    if (goal || conflict || outcome) {
      lines.push("", "Scene Purpose:");
      if (goal) lines.push(`  Goal:     ${goal}`);
      if (conflict) lines.push(`  Conflict: ${conflict}`);
      if (outcome) lines.push(`  Outcome:  ${outcome}`);
    }
  }
  const listText = listTextLines(card, scene.note);
  const synopsis = noteText(scene.note);
  if (listText) appendAll(lines, ["", ...listText]);
  else if (synopsis) lines.push("", "Synopsis:", synopsis);
  if (scene.stacks.length > 0) {
    lines.push("", "Stacked Techniques:");
    scene.stacks.forEach((stacked, j) => {
      lines.push(`  ${j + 1}. ${stackedCardLabel(stacked, j + 1)}`);
      if (stacked.slot) appendAll(lines, measureLines(stacked.slot, "     "));
      if (!isListCard(stacked.slot)) appendAll(lines, detailLines(stacked, "     "));
      const stackedList = listTextLines(stacked.slot, stacked.note);
      const note = noteText(stacked.note);
      if (stackedList) appendAll(lines, stackedList.map((line) => `     ${line}`));
      else if (note) lines.push(`     Notes:      ${note}`);
    });
  }
  lines.push("", rule("─", 40), "");
  return lines;
}

function scenesText(thread: ExportThread): string[] {
  const names = actNamesOf(thread.actMarkers, thread.actLabels);
  return thread.scenes.flatMap((scene, at) => sceneText(scene, thread.scenes[at - 1], thread, names));
}

export function boardText(thread: ExportThread, date: string): string {
  const lines = [thread.name.toUpperCase(), `Story Arc Export · ${date}`, rule("─", 60), ""];
  if (thread.notes.trim()) lines.push("Story Notes:", thread.notes.trim(), "", rule("─", 60), "");
  appendAll(lines, scenesText(thread));
  return lines.join("\n");
}

export function projectText(threads: readonly ExportThread[], date: string): string {
  const lines = [(threads[0]?.name ?? "").toUpperCase(), `Full Project Export · ${date}`, rule("═", 60), ""];
  threads.forEach((thread, n) => {
    lines.push(rule("█", 60), `THREAD ${n + 1}: ${thread.name.toUpperCase()}`, rule("█", 60), "");
    if (thread.notes.trim()) lines.push("Thread Notes:", thread.notes.trim(), "", rule("─", 60), "");
    appendAll(lines, scenesText(thread));
  });
  return lines.join("\n");
}

// OPML

const motivationLabels: Readonly<Record<string, string>> = {
  what: "Want",
  need: "Need",
  fear: "Fear",
  lie: "Lie",
  ghosts: "Ghosts / Wounds",
  strategy: "Strategy",
  stakes: "Stakes",
  threshold: "Threshold",
  "facing-lie": "Facing the Lie",
  trajectory: "Trajectory",
};

interface Outline {
  text: string;
  note: string;
  children: Outline[];
}

/** An attribute value that every XML reader gives back as written: line breaks kept as character references. */
function opmlAttr(value: string): string {
  return escapeMarkup(value).replace(/\r\n|\r|\n/g, "&#10;");
}

function outlineLines(outline: Outline, level: number): string[] {
  const pad = "  ".repeat(level);
  const note = outline.note ? ` _note="${opmlAttr(outline.note)}"` : "";
  const open = `${pad}<outline text="${opmlAttr(outline.text)}"${note}`;
  if (outline.children.length === 0) return [`${open}/>`];
  return [`${open}>`, ...outline.children.flatMap((child) => outlineLines(child, level + 1)), `${pad}</outline>`];
}

function cardNoteParts(card: TechniqueCard | null, item: { note: string; status: string; location: string; chars: string[] }, extra: string[]): string[] {
  const list = cardList(card, item.note);
  if (list) {
    const parts = [`[${listTypeLabel(list.t)}]`, ...listLines(list).map((line) => `${line.mark}${line.text}`)];
    const progress = listProgress(list);
    if (progress) parts.push(`Progress: ${progress}`);
    return parts;
  }
  const parts: string[] = [];
  // Paragraphs apart by a blank line, as outline readers split a note.
  const paragraphs = noteParagraphs(item.note);
  if (paragraphs.length > 0) parts.push(paragraphs.join("\n\n"));
  if (item.chars.length > 0) parts.push(`Characters: ${item.chars.join(", ")}`);
  if (item.location) parts.push(`Location: ${item.location}`);
  appendAll(parts, extra);
  if (card) {
    const measures: string[] = [];
    if (card.pacingDelta) measures.push(`Speed: ${pacingMark(card.pacingDelta)} ${card.pacingDelta}`);
    if (card.cognitiveLoad) measures.push(`Weight: ${card.cognitiveLoad}`);
    if (card.powerSuspense) measures.push(`Tension: ${card.powerSuspense}/5`);
    if (measures.length > 0) parts.push(measures.join("  ·  "));
    parts.push(`${card.name} [${card.techniqueNumber}]  ·  ${card.categoryName}`);
  }
  if (item.status) parts.push(`Status: ${item.status}`);
  return parts;
}

function sceneOutline(scene: ExportScene): Outline {
  const { goal, conflict, outcome } = scene.purpose;
  const extra: string[] = [];
  if (goal) extra.push(`Goal: ${goal}`);
  if (conflict) extra.push(`Conflict: ${conflict}`);
  if (outcome) extra.push(`Outcome: ${outcome}`);
  for (const [name, motivations] of Object.entries(scene.charMotivations)) {
    const described = motivations.map((m) => `${Object.hasOwn(motivationLabels, m.type) ? motivationLabels[m.type] : m.type}: ${m.text}`);
    extra.push(`${name}: ${described.join("  ·  ")}`);
  }
  return {
    text: `${twoDigits(scene.index + 1)} — ${scene.title || scene.slot?.name || "(empty)"}`,
    note: cardNoteParts(scene.slot, scene, extra).join("\n\n"),
    children: scene.stacks.map((stacked, j) => ({
      text: stackedCardLabel(stacked, j + 1),
      note: cardNoteParts(stacked.slot, stacked, []).join("\n\n"),
      children: [],
    })),
  };
}

/** One outline per act that holds scenes. */
function actOutlines(thread: ExportThread): Outline[] {
  const names = actNamesOf(thread.actMarkers, thread.actLabels);
  const scenesOfAct = names.map((): ExportScene[] => []);
  for (const scene of thread.scenes) scenesOfAct[actOfSlot(thread.actMarkers, scene.index)].push(scene);
  return scenesOfAct.flatMap((scenes, act) => (scenes.length > 0 ? [{ text: names[act], note: "", children: scenes.map(sceneOutline) }] : []));
}

function opmlDocument(title: string, outlines: Outline[]): string {
  return [
    '<?xml version="1.0" encoding="UTF-8"?>',
    '<opml version="2.0">',
    "  <head>",
    `    <title>${escapeXmlText(title)}</title>`,
    "  </head>",
    "  <body>",
    ...outlines.flatMap((outline) => outlineLines(outline, 2)),
    "  </body>",
    "</opml>",
  ].join("\n");
}

export function boardOpml(thread: ExportThread): string {
  const notes: Outline[] = thread.notes.trim() ? [{ text: "Story Notes", note: thread.notes, children: [] }] : [];
  return opmlDocument(thread.name, [...notes, ...actOutlines(thread)]);
}

export function projectOpml(threads: readonly ExportThread[]): string {
  return opmlDocument(
    threads[0]?.name ?? "",
    threads.map((thread) => ({ text: thread.name, note: thread.notes.trim() ? thread.notes : "", children: actOutlines(thread) })),
  );
}
