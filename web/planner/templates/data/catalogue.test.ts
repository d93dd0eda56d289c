// The catalogue against what it is given (the names, counts, lengths and
// genres in catalogue.fixture.json) and against the form its written
// content must keep: beat lines of a label, an em dash and what happens,
// genres from the category's own list, no text repeated between templates.

import { describe, expect, it } from "vitest";
import given from "./catalogue.fixture.json";
import type { SceneCategorySource, TropeCategorySource } from "./catalogueSource";
import { comedyScenes } from "./scenes/comedyScenes";
import { dramaScenes } from "./scenes/dramaScenes";
import { fantasyScenes } from "./scenes/fantasyScenes";
import { mysteryScenes } from "./scenes/mysteryScenes";
import { romanceScenes } from "./scenes/romanceScenes";
import { sciFiScenes } from "./scenes/sciFiScenes";
import { thrillerScenes } from "./scenes/thrillerScenes";
import { templateKey } from "../templateSearch";
import { storyTemplates } from "./storyTemplates";
import { storyTropes } from "./storyTropes";

interface GivenCategory {
  heading: string;
  genres?: string[];
  names: string[];
  oddLength?: string[];
}

const givenScenes: GivenCategory[] = given.scenes;
const givenTropes: GivenCategory[] = given.tropes;

const beatLine = /^[^—\s][^—]{0,38}[^—\s] — [^—\s].{14,}$/u;
const placeholder = /\b(todo|tbd|lorem|ipsum|placeholder|fixme)\b|^(beat|scene|step) \d+$|\?\?\?/i;

function textProblems(where: string, text: string): string[] {
  if (!text.trim()) return [`${where}: empty`];
  return placeholder.test(text) ? [`${where}: placeholder "${text}"`] : [];
}

function beatProblems(where: string, beats: readonly string[]): string[] {
  return beats.flatMap((line, n) => [
    ...(beatLine.test(line) ? [] : [`${where} beat ${n + 1}: not "Label — what happens": "${line}"`]),
    ...textProblems(`${where} beat ${n + 1}`, line),
  ]);
}

function sceneBatchProblems(batch: readonly SceneCategorySource[]): string[] {
  return batch.flatMap((category) => {
    const known = givenScenes.find((g) => g.heading === category.heading);
    if (!known) return [`unknown category ${category.heading}`];
    const allowed = new Set(known.genres);
    const problems: string[] = [];
    const names = category.templates.map((t) => t.name);
    if (JSON.stringify(names) !== JSON.stringify(known.names)) problems.push(`${category.heading}: names ${JSON.stringify(names)}`);
    const used = new Set<string>();
    for (const t of category.templates) {
      const where = `${category.heading} / ${t.name}`;
      const length = known.oddLength?.includes(t.name) ? 4 : 5;
      if (t.beats.length !== length) problems.push(`${where}: ${t.beats.length} beats, not ${length}`);
      if (t.acts.length !== length - 2) problems.push(`${where}: ${t.acts.length} act labels`);
      for (const label of t.acts) problems.push(...textProblems(`${where} act label`, label));
      if (t.genres.length < 1 || t.genres.length > 3 || new Set(t.genres).size !== t.genres.length) problems.push(`${where}: genres ${t.genres}`);
      for (const g of t.genres) {
        if (!allowed.has(g)) problems.push(`${where}: genre ${g} not in its category`);
        used.add(g);
      }
      if (t.subgenre && !t.genres.includes("Romance")) problems.push(`${where}: a sub-genre without Romance`);
      problems.push(...beatProblems(where, t.beats));
    }
    const missing = [...allowed].filter((g) => !used.has(g));
    if (missing.length) problems.push(`${category.heading}: no template of ${missing.join(", ")}`);
    return problems;
  });
}

function tropeProblems(categories: readonly TropeCategorySource[]): string[] {
  return categories.flatMap((category) => {
    const known = givenTropes.find((g) => g.heading === category.heading);
    if (!known) return [`unknown category ${category.heading}`];
    const problems: string[] = [];
    const names = category.tropes.map((t) => t.name);
    if (JSON.stringify(names) !== JSON.stringify(known.names)) problems.push(`${category.heading}: names ${JSON.stringify(names)}`);
    for (const t of category.tropes) {
      const where = `${category.heading} / ${t.name}`;
      const length = known.oddLength?.includes(t.name) ? 7 : 6;
      if (t.beats.length !== length) problems.push(`${where}: ${t.beats.length} beats, not ${length}`);
      const wave = t.guideWave.split(" ").map(Number);
      if (wave.length !== t.beats.length || wave.some((v) => !(v >= 0 && v <= 1))) problems.push(`${where}: guide wave "${t.guideWave}"`);
      const [second, third] = t.actMarkers;
      if (!(second > 0 && third > second && third < t.beats.length)) problems.push(`${where}: act markers ${t.actMarkers}`);
      for (const label of [...t.acts, t.description]) problems.push(...textProblems(where, label));
      problems.push(...beatProblems(where, t.beats));
    }
    return problems;
  });
}

const sceneBatches: [string, readonly SceneCategorySource[]][] = [
  ["comedy", comedyScenes],
  ["drama", dramaScenes],
  ["fantasy", fantasyScenes],
  ["mystery", mysteryScenes],
  ["romance", romanceScenes],
  ["science fiction", sciFiScenes],
  ["thriller", thrillerScenes],
];

describe("the catalogue's written content, batch by batch", () => {
  it.each(sceneBatches)("%s stack templates keep their names, lengths, genres and beat form", (_, batch) => {
    expect(sceneBatchProblems(batch)).toEqual([]);
  });

  it("tropes keep their names and lengths, with a guide wave, two act markers and a description", () => {
    expect(tropeProblems(storyTropes)).toEqual([]);
  });
});

describe("the whole catalogue", () => {
  const byCategory = (category: string) => storyTemplates.filter((t) => t.category === category);

  it("holds 16 structures, then 576 stack templates in 98 categories, then 63 tropes in 5, in the given order", () => {
    expect(storyTemplates.map((t) => t.category)).toEqual([
      ...Array(16).fill("structure"),
      ...Array(576).fill("scene"),
      ...Array(63).fill("trope"),
    ]);
    const order = (list: GivenCategory[]) => list.flatMap((c) => c.names.map((name) => `${c.heading} / ${name}`));
    expect(byCategory("scene").map((t) => `${t.sceneCategory} / ${t.name}`)).toEqual(order(givenScenes));
    expect(byCategory("trope").map((t) => `${t.sceneCategory} / ${t.name}`)).toEqual(order(givenTropes));
    expect(givenScenes).toHaveLength(98);
    expect(givenTropes).toHaveLength(5);
  });

  it("gives every beat its entry in each per-beat list, guide values from 0 to 1, and act markers rising below the beat count", () => {
    const problems = storyTemplates.flatMap((t) => {
      const lists = { beats: t.beats, beatDescriptions: t.beatDescriptions, guideWave: t.guideWave, beatSpeed: t.beatSpeed };
      const wrong = Object.entries(lists).filter(([, list]) => list && list.length !== t.slots).map(([key]) => `${t.name}: ${key}`);
      if (t.guideWave?.some((v) => v < 0 || v > 1)) wrong.push(`${t.name}: guide wave`);
      if (t.actMarkers.some((m, i) => m <= (i ? t.actMarkers[i - 1] : 0) || m >= t.slots)) wrong.push(`${t.name}: act markers`);
      return wrong;
    });
    expect(problems).toEqual([]);
  });

  it("describes every beat of every structure", () => {
    const problems = byCategory("structure").flatMap((t) =>
      (t.beatDescriptions ?? []).length === t.slots
        ? (t.beatDescriptions ?? []).flatMap((text, n) => textProblems(`${t.name} beat ${n + 1}`, text))
        : [`${t.name}: ${t.beatDescriptions?.length ?? 0} descriptions`],
    );
    expect(problems).toEqual([]);
  });

  it("tags seven Romance stack templates with one sub-genre each, all seven different", () => {
    const tagged = byCategory("scene").filter((t) => t.subgenres?.length);
    expect(tagged.map((t) => t.subgenres?.length)).toEqual(Array(7).fill(1));
    expect(tagged.every((t) => t.genres?.includes("Romance"))).toBe(true);
    expect(new Set(tagged.flatMap((t) => t.subgenres)).size).toBe(7);
  });

  it("tells apart the six stack template names that occur twice by name, category and first genre", () => {
    const scenes = byCategory("scene");
    const names = scenes.map((t) => t.name);
    const twice = [...new Set(names.filter((name, i) => names.indexOf(name) !== i))];
    expect(twice.sort()).toEqual(
      ["Accusation Scene", "Cultural Misunderstanding", "Emotional Withdrawal", "Fake Relationship", "Investigator Targeted", "Secret Relationship Exposed"],
    );
    expect(new Set(scenes.map(templateKey)).size).toBe(scenes.length);
  });

  it("repeats no beat line, and no structure description, between templates", () => {
    const seen = new Map<string, string>();
    const repeats: string[] = [];
    for (const t of storyTemplates) {
      const texts = t.category === "structure" ? (t.beatDescriptions ?? []) : t.beats.map((line) => line.split(" — ")[1]);
      for (const text of texts) {
        const key = text.toLowerCase();
        const first = seen.get(key);
        if (first && first !== t.name) repeats.push(`"${text}" in ${first} and ${t.name}`);
        else if (first) repeats.push(`"${text}" twice in ${t.name}`);
        seen.set(key, t.name);
      }
    }
    expect(repeats).toEqual([]);
  });
});
