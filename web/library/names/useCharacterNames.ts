// What the character names page shows and asks the service for: letter
// counts per gender, themes, one letter's names, one theme's names (asked
// once and kept) and the search, sent 300 ms after the last key. An answer
// that arrives after the page moved on (another gender, letter, theme or
// search text) is dropped.

import { useEffect, useRef, useState } from "react";
import { getJson, isRecord, segment, textOf } from "../serviceJson";
import { counted } from "../../planner/text/counted";

export type Gender = "male" | "female";
export type NameMode = "themes" | "az";

export interface NameRecord {
  id: number;
  gender: string;
  name: string;
  origin: string;
  meaning: string;
}

export interface NameTheme {
  slug: string;
  displayName: string;
  count: number;
}

const searchDelayMs = 300;
const searchLimit = 60;

const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);

function namesOf(body: unknown): NameRecord[] {
  const list = isRecord(body) && Array.isArray(body.names) ? body.names : [];
  return list.filter(isRecord).map((n) => ({
    id: count(n.id),
    gender: textOf(n.gender),
    name: textOf(n.name),
    origin: textOf(n.origin),
    meaning: textOf(n.meaning),
  }));
}

function themesOf(body: unknown): NameTheme[] {
  const list = isRecord(body) && Array.isArray(body.themes) ? body.themes : [];
  return list.filter(isRecord).map((t) => ({ slug: textOf(t.slug), displayName: textOf(t.displayName), count: count(t.count) }));
}

function countsOf(body: unknown): Record<string, number> {
  const counts = isRecord(body) && isRecord(body.counts) ? body.counts : {};
  return Object.fromEntries(Object.entries(counts).map(([letter, n]) => [letter, count(n)]));
}

/** Reads `path` and hands its body on unless `stillWanted` says the page has moved on. */
function read(path: string, stillWanted: () => boolean, use: (body: unknown) => void) {
  void getJson(path).then((answer) => {
    if (stillWanted()) use(answer?.ok ? answer.body : null);
  });
}

export function useCharacterNames() {
  const [gender, setGenderState] = useState<Gender>("male");
  const [mode, setMode] = useState<NameMode>("themes");
  const [search, setSearch] = useState("");
  const [letter, setLetter] = useState("A");
  const [openTheme, setOpenTheme] = useState<string | null>(null);
  const [themeNames, setThemeNames] = useState<ReadonlyMap<string, NameRecord[]>>(new Map());
  const [letterCounts, setLetterCounts] = useState<Record<string, number>>({});
  const [themes, setThemes] = useState<NameTheme[] | null>(null);
  const [letterNames, setLetterNames] = useState<NameRecord[] | null>(null);
  const [results, setResults] = useState<NameRecord[] | null>(null);
  const genderNow = useRef(gender);
  genderNow.current = gender;

  const query = search.trim();
  const searching = query !== "";

  useEffect(() => {
    let wanted = true;
    read(`/api/names/letters?gender=${gender}`, () => wanted, (body) => setLetterCounts(countsOf(body)));
    return () => void (wanted = false);
  }, [gender]);

  useEffect(() => {
    if (mode !== "themes" || searching) return;
    let wanted = true;
    setThemes(null);
    read(`/api/names/themes?gender=${gender}`, () => wanted, (body) => setThemes(themesOf(body)));
    return () => void (wanted = false);
  }, [gender, mode, searching]);

  useEffect(() => {
    if (mode !== "az" || searching) return;
    let wanted = true;
    setLetterNames(null);
    read(`/api/names/az?gender=${gender}&letter=${letter}`, () => wanted, (body) => setLetterNames(namesOf(body)));
    return () => void (wanted = false);
  }, [gender, letter, mode, searching]);

  useEffect(() => {
    setResults(null);
    if (query === "") return;
    let wanted = true;
    const timer = setTimeout(() => {
      read(`/api/names/search?q=${encodeURIComponent(query)}&gender=${gender}`, () => wanted, (body) => setResults(namesOf(body)));
    }, searchDelayMs);
    return () => {
      wanted = false;
      clearTimeout(timer);
    };
  }, [query, gender]);

  const toggleTheme = (slug: string) => {
    if (openTheme === slug) return setOpenTheme(null);
    setOpenTheme(slug);
    if (themeNames.has(slug)) return;
    const asked = gender;
    read(
      "/api/names/theme/" + segment(slug),
      () => genderNow.current === asked,
      (body) => setThemeNames((cache) => new Map(cache).set(slug, namesOf(body))),
    );
  };

  const setGender = (next: Gender) => {
    if (next === gender) return;
    setGenderState(next);
    setOpenTheme(null);
    setLetter("A");
    setThemeNames(new Map());
    setSearch("");
  };

  return {
    gender,
    setGender,
    mode,
    setMode,
    search,
    setSearch,
    searching,
    letter,
    setLetter,
    letterCounts,
    themes,
    openTheme,
    toggleTheme,
    themeNames,
    letterNames,
    results,
  };
}

export type CharacterNames = ReturnType<typeof useCharacterNames>;

/** The line under the page's heading. */
export function namesSubtitle(names: Pick<CharacterNames, "mode" | "gender" | "themes" | "letterCounts">): string {
  const copy = "Click any name to copy.";
  const themeTotal = (names.themes ?? []).reduce((sum, t) => sum + t.count, 0);
  if (names.mode === "themes" && themeTotal > 0) return `${themeTotal.toLocaleString("en-US")} ${names.gender} names across themes. ${copy}`;
  const letterTotal = Object.values(names.letterCounts).reduce((sum, n) => sum + n, 0);
  if (letterTotal > 0) return `${letterTotal.toLocaleString("en-US")} ${names.gender} names. ${copy}`;
  return copy;
}

/** The search's count line. */
export function resultsLine(count: number): string {
  return `${counted(count, "result")}${count === searchLimit ? ` (showing first ${searchLimit})` : ""}`;
}
