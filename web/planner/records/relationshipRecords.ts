// The Character Map's record: relationships between characters, titles,
// node positions and groups.

import { isMap, mapValues, names, text, type Json } from "./recordValues";

export interface Relationship {
  id: string;
  chars: string[];
  label: string;
  type: string;
  customTypeLabel?: string;
  arcStart?: string;
  arcEnd?: string;
  directed?: boolean;
}

export interface CharacterCluster {
  id: string;
  name: string;
  color: string;
  chars: string[];
  manualRect?: { x: number; y: number; w: number; h: number };
}

export interface CharRelTree {
  relationships: Relationship[];
  charTitles: Record<string, string>;
  nodePositions: Record<string, { x: number; y: number }>;
  clusters: CharacterCluster[];
}

export const relationshipTypes: { readonly [type: string]: { label: string; color: string } } = {
  familial: { label: "Familial", color: "#f59e0b" },
  romantic: { label: "Romantic", color: "#ec4899" },
  professional: { label: "Professional", color: "#0ea5e9" },
  antagonistic: { label: "Antagonistic", color: "#ef4444" },
  mentor: { label: "Mentor", color: "#8b5cf6" },
  other: { label: "Other", color: "#94a3b8" },
};

/** The type's shown name: a custom label for "other" when one is set, else the table's label, else "Other". */
export function relationshipTypeLabel(r: Pick<Relationship, "type" | "customTypeLabel">): string {
  if (r.type === "other" && r.customTypeLabel) return r.customTypeLabel;
  return Object.hasOwn(relationshipTypes, r.type) ? relationshipTypes[r.type].label : "Other";
}

/** A stored relationship with its characters; an older one names its pair as `charA` and `charB`. */
export function normalizeRelationship(v: Json): Relationship {
  const chars = names(v.chars);
  const pair = names([v.charA, v.charB]);
  const r: Relationship = { ...v, id: text(v.id), chars: chars.length < 2 && pair.length === 2 ? pair : chars, label: text(v.label), type: text(v.type, "other") };
  for (const key of ["customTypeLabel", "arcStart", "arcEnd"] as const) {
    if (typeof v[key] === "string") r[key] = v[key] as string;
    else delete r[key];
  }
  if (typeof v.directed === "boolean") r.directed = v.directed;
  else delete r.directed;
  return r;
}

/** A relationship is drawn only between two or more characters. */
export const isDrawnRelationship = (r: Relationship) => r.chars.length >= 2;

const isNumber = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

function readCluster(v: Json): CharacterCluster {
  const cluster: CharacterCluster = { ...v, id: text(v.id), name: text(v.name).slice(0, 60), color: text(v.color, "#6366f1"), chars: names(v.chars) };
  const rect = v.manualRect;
  if (isMap(rect) && isNumber(rect.x) && isNumber(rect.y) && isNumber(rect.w) && isNumber(rect.h)) {
    cluster.manualRect = { x: rect.x, y: rect.y, w: rect.w, h: rect.h };
  } else delete cluster.manualRect;
  return cluster;
}

export function readRelTree(v: unknown): CharRelTree | undefined {
  if (!isMap(v)) return undefined;
  const maps = (list: unknown) => (Array.isArray(list) ? list.filter(isMap) : []);
  return {
    ...v,
    relationships: maps(v.relationships).map(normalizeRelationship),
    charTitles: mapValues(v.charTitles, (t) => (typeof t === "string" ? t : undefined)),
    nodePositions: mapValues(v.nodePositions, (p) => (isMap(p) && isNumber(p.x) && isNumber(p.y) ? { x: p.x, y: p.y } : undefined)),
    clusters: maps(v.clusters).map(readCluster),
  };
}
