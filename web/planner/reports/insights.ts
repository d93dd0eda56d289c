// A reading line of a report: a coloured dot, a bold lead and plain text.

export type InsightKind = "good" | "warn" | "crit" | "info";

export interface Insight {
  kind: InsightKind;
  lead: string;
  text: string;
}

export const insight = (kind: InsightKind, lead: string, text = ""): Insight => ({ kind, lead, text });

export const plural = (count: number, one: string, many = `${one}s`): string => (count === 1 ? one : many);
