// What the index asks the service for: the summary of the library, and
// for the page's selection, search, filters and page the one or two list
// requests, whose answers are kept only while they are the latest.

import { getJson } from "../serviceJson";
import { isRecord, textOf } from "../serviceJson";
import { listOf, psychCardOf, techniqueOf, type PsychCard, type Technique } from "../cards/cardRecords";

export const pageSize = 20;

interface IndexCategory {
  id: number;
  name: string;
  count: number;
}
interface IndexFamily {
  lensName: string;
  color: string;
  categories: IndexCategory[];
}
interface IndexLens {
  lensName: string;
  color: string;
  count: number;
}
interface IndexArea {
  slug: string;
  label: string;
  color: string;
  totalCount: number;
  lenses: IndexLens[];
}
export interface IndexSummary {
  lensGroups: IndexFamily[];
  totalCount: number;
  psychAreas: IndexArea[];
  psychCardCount: number;
}

const emptySummary: IndexSummary = { lensGroups: [], totalCount: 0, psychAreas: [], psychCardCount: 0 };

const count = (value: unknown) => (typeof value === "number" && Number.isFinite(value) && value >= 0 ? value : 0);
const list = (value: unknown) => (Array.isArray(value) ? value.filter(isRecord) : []);

function readSummary(body: unknown): IndexSummary {
  const data = isRecord(body) && isRecord(body.data) ? body.data : isRecord(body) ? body : {};
  return {
    lensGroups: list(data.lensGroups).map((g) => ({
      lensName: textOf(g.lensName),
      color: textOf(g.color),
      categories: list(g.categories).flatMap((c) => (typeof c.id === "number" && Number.isInteger(c.id) ? [{ id: c.id, name: textOf(c.name), count: count(c.count) }] : [])),
    })),
    totalCount: count(data.totalCount),
    psychAreas: list(data.psychAreas).map((a) => ({
      slug: textOf(a.slug),
      label: textOf(a.label),
      color: textOf(a.color),
      totalCount: count(a.totalCount),
      lenses: list(a.lenses).map((l) => ({ lensName: textOf(l.lensName), color: textOf(l.color), count: count(l.count) })),
    })),
    psychCardCount: count(data.psychCardCount),
  };
}

export type Selection =
  | { kind: "all" }
  | { kind: "category"; categoryId: number; name: string }
  | { kind: "allPsych" }
  | { kind: "area"; slug: string; label: string; color: string }
  | { kind: "lens"; lensName: string; color: string };

export const isPsychMode = (selection: Selection) => selection.kind === "allPsych" || selection.kind === "area" || selection.kind === "lens";

export interface PowerFilters {
  minSuspense: number;
  minEmpathy: number;
  minLogic: number;
  cognitiveLoad: string | null;
  pacingDelta: string | null;
}

export const noPowerFilters: PowerFilters = { minSuspense: 0, minEmpathy: 0, minLogic: 0, cognitiveLoad: null, pacingDelta: null };

export interface IndexQuery {
  search: string;
  selection: Selection;
  page: number;
  level: string;
  powers: PowerFilters;
}

/** The requests of a query, in the order the page makes them. */
export function indexRequests(query: IndexQuery): { techniques: string | null; psych: string | null } {
  const paging = `page=${query.page}&limit=${pageSize}`;
  const search = query.search.trim();
  if (search) {
    const q = `search=${encodeURIComponent(search)}&${paging}`;
    return { techniques: `/api/techniques?${q}`, psych: `/api/psych-cards/search?${q}` };
  }
  const { selection } = query;
  if (isPsychMode(selection)) {
    const params = new URLSearchParams();
    if (selection.kind === "area") params.set("area", selection.slug);
    if (selection.kind === "lens") params.set("lens", selection.lensName);
    if (query.level !== "All") params.set("level", query.level);
    const prefix = params.toString();
    return { techniques: null, psych: `/api/psych-cards/search?${prefix ? `${prefix}&` : ""}${paging}` };
  }
  const params = new URLSearchParams();
  if (selection.kind === "category") params.set("categoryId", String(selection.categoryId));
  params.set("page", String(query.page));
  params.set("limit", String(pageSize));
  const { powers } = query;
  if (powers.minSuspense > 0) params.set("minSuspense", String(powers.minSuspense));
  if (powers.minEmpathy > 0) params.set("minEmpathy", String(powers.minEmpathy));
  if (powers.minLogic > 0) params.set("minLogic", String(powers.minLogic));
  if (powers.cognitiveLoad) params.set("cognitiveLoad", powers.cognitiveLoad);
  if (powers.pacingDelta) params.set("pacingDelta", powers.pacingDelta);
  return { techniques: `/api/techniques?${params}`, psych: null };
}

export interface IndexResults {
  techniques: Technique[];
  psychCards: PsychCard[];
  total: number;
}

async function listAnswer<T>(path: string, read: (doc: unknown) => T | null): Promise<{ items: T[]; total: number } | null> {
  const answer = await getJson(path);
  if (!answer?.ok || !isRecord(answer.body)) return null;
  const meta = isRecord(answer.body.meta) ? answer.body.meta : {};
  return { items: listOf(answer.body.data, read), total: count(meta.total) };
}

/** The lists for a query; a failed request empties what it asked for, and the total with it. */
export async function fetchIndexResults(query: IndexQuery): Promise<IndexResults> {
  const { techniques, psych } = indexRequests(query);
  const [t, p] = await Promise.all([techniques ? listAnswer(techniques, techniqueOf) : null, psych ? listAnswer(psych, psychCardOf) : null]);
  if ((techniques && !t) || (psych && !p)) return { techniques: [], psychCards: [], total: 0 };
  return { techniques: t?.items ?? [], psychCards: p?.items ?? [], total: (t?.total ?? 0) + (p?.total ?? 0) };
}

export async function fetchSummary(): Promise<IndexSummary> {
  const answer = await getJson("/api/archive/meta");
  return answer?.ok ? readSummary(answer.body) : emptySummary;
}
