// The colours of the card library: technique categories in their eight
// lens families, psychology levels and intensities, and the pacing levels
// the cards' dots show.

import { demandLevel, speedLevel, tensionLevel, type Level } from "../../planner/records/codecs/pacingLevels";
import { cardHexColor } from "../../planner/records/cardColor";
import { normaliseCard } from "../../planner/records/cardRecord";
import type { PsychCard, Technique } from "./cardRecords";

const fallbackColor = "#94a3b8";

const lensFamilies: readonly { name: string; short: string; color: string; categories: readonly string[] }[] = [
  {
    name: "Structural Forces",
    short: "Structural",
    color: "#f97316",
    categories: ["Plot Mechanics", "Revelation and Logic", "Time Manipulation", "Narrative Framing", "Theme Integration", "Symbolic Logic and Meaning", "Narrative Authority", "Point of View Control", "Narrative Energy"],
  },
  { name: "Language and Sound", short: "Language", color: "#7c3aed", categories: ["Story Rhythm", "Pattern and Echo", "Metaphor Craft", "Dialogue Craft", "Prose and Language", "Voice and Style", "Humour Techniques"] },
  { name: "Atmosphere and Mood", short: "Atmosphere", color: "#16a34a", categories: ["Worldbuilding Delivery", "Symbolism", "Motif Craft", "Tone and Mood", "Atmosphere", "Sensory Immersion"] },
  { name: "Scene Function", short: "Scene", color: "#6b7280", categories: ["Scene Construction", "Scene Transitions", "Scene Energy", "Conflict Systems"] },
  {
    name: "Reader Experience",
    short: "Reader Experience",
    color: "#2563eb",
    categories: ["Stakes Design", "Mystery and Obfuscation", "Dramatic Irony and Knowledge", "Tension and Suspense", "Pacing Control", "Foreshadowing and Revelation", "Reader Psychology / Perception", "Irony", "Information Management"],
  },
  { name: "Character Mind and Body", short: "Character", color: "#ec4899", categories: ["Character Formation", "Character Psychology"] },
  { name: "Emotional Architecture", short: "Emotion", color: "#dc2626", categories: ["Relationship Dynamics", "Power Dynamics", "Intimacy Mechanics", "Emotional Flow Design", "Emotional Beats", "Interaction Dynamics"] },
  { name: "Narrative Architecture", short: "Narrative", color: "#92400e", categories: ["Prose & Texture", "Psychological / Internal", "Thematic Engine"] },
];

const categoryColors = new Map(lensFamilies.flatMap((family) => family.categories.map((category) => [category, family.color] as const)));

export function getLensColor(category: string | null | undefined): string {
  return (category && categoryColors.get(category)) || fallbackColor;
}

export function getLensFamilyColor(family: string | null | undefined): string {
  return lensFamilies.find((f) => f.name === family)?.color ?? fallbackColor;
}

export function familyShortName(family: string): string {
  return lensFamilies.find((f) => f.name === family)?.short ?? family;
}

/**
 * A technique's colour: its own only as #rrggbb, else its category's. Alpha
 * bytes are appended to it in styles, so nothing else may pass.
 */
export function techniqueColor(technique: Pick<Technique, "lensColor" | "categoryName">): string {
  return cardHexColor(technique.lensColor) ?? getLensColor(technique.categoryName);
}

export const psychLevels: readonly { level: string; color: string; display: string }[] = [
  { level: "Anchor", color: "#7c3aed", display: "The Seed" },
  { level: "Mid-Level", color: "#0369a1", display: "In Motion" },
  { level: "Terminal", color: "#b91c1c", display: "Breaking Point" },
  { level: "Counterweight", color: "#065f46", display: "The Turn" },
];

export function levelColor(level: string): string {
  return psychLevels.find((l) => l.level === level)?.color ?? "#475569";
}

export function levelDisplayName(level: string): string {
  return psychLevels.find((l) => l.level === level)?.display ?? level;
}

const intensityColors: Readonly<Record<string, string>> = { Latent: "#94a3b8", Active: "#f59e0b", Consuming: "#f97316", Erupting: "#ef4444" };

export function intensityColor(intensity: string): string {
  return Object.hasOwn(intensityColors, intensity) ? intensityColors[intensity] : fallbackColor;
}

export interface PacingLevels {
  speed: Level;
  demand: Level;
  tension: Level;
}

export function techniquePacing(technique: Pick<Technique, "id" | "name" | "pacingDelta" | "cognitiveLoad" | "powerSuspense">): PacingLevels {
  const card = normaliseCard(technique);
  return { speed: speedLevel(card), demand: demandLevel(card), tension: tensionLevel(card) };
}

/** A psychology card's powers (1 to 9) in thirds. */
export function psychPacing(card: PsychCard): PacingLevels {
  const third = (value: number | null): Level => (value === null || value <= 0 ? 0 : value <= 3 ? 1 : value <= 6 ? 2 : 3);
  return { speed: third(card.powerLogic), demand: third(card.powerEmpathy), tension: third(card.powerSuspense) };
}
