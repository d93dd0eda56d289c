// The clinic's problems as the service lists them, grouped for the page, and
// the reading of a list answer that may have failed.

import type { JsonAnswer } from "../serviceJson";
import { isRecord, textOf } from "../serviceJson";

export interface ClinicProblem {
  id: number;
  slug: string;
  title: string;
  description: string;
  techniqueCount: number;
  groupName: string;
  groupOrder: number;
}

const num = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : 0);

/** The problems of a "/api/clinic" answer, or the error text the page shows. */
export function clinicList(answer: JsonAnswer | null): { problems: ClinicProblem[] } | { error: string } {
  if (answer === null) return { error: "The service could not be reached." };
  const body = isRecord(answer.body) ? answer.body : {};
  if (!answer.ok) return { error: typeof body.error === "string" && body.error ? body.error : `HTTP ${answer.status}` };
  if (!Array.isArray(body.data)) return { error: "Unexpected response from server." };
  return {
    problems: body.data.filter(isRecord).map((p) => ({
      id: num(p.id),
      slug: textOf(p.slug),
      title: textOf(p.title),
      description: textOf(p.description),
      techniqueCount: num(p.techniqueCount),
      groupName: textOf(p.groupName),
      groupOrder: num(p.groupOrder),
    })),
  };
}

/** Groups in ascending group order; problems keep the answer's order. */
export function clinicGroups(problems: readonly ClinicProblem[]): { name: string; problems: ClinicProblem[] }[] {
  const groups = new Map<string, { name: string; order: number; problems: ClinicProblem[] }>();
  for (const problem of problems) {
    const group = groups.get(problem.groupName) ?? { name: problem.groupName, order: problem.groupOrder, problems: [] };
    group.problems.push(problem);
    groups.set(problem.groupName, group);
  }
  return [...groups.values()].sort((a, b) => a.order - b.order).map(({ name, problems: list }) => ({ name, problems: list }));
}

const descriptionLimit = 150;

export const shortDescription = (text: string) => (text.length > descriptionLimit ? text.slice(0, descriptionLimit) + "..." : text);
