// What is read from a project file's text, or from a board's text that comes
// from outside (a template's body): each reading parses the text once. These
// run on the page or in the project file's worker.

import type { Board } from "../records/boardRecord";
import { checkedOutsideBoard, checkProjectFile, parseProjectText, type FileCheck } from "./projectFileCheck";
import { computeProjectStats, projectStatsFromText, type ProjectStats } from "./projectStats";

export interface ReadProjectText {
  /** Null when the text is not JSON. */
  check: FileCheck | null;
  stats: ProjectStats | undefined;
}

/** The file parsed and checked, and its recent-tile statistics taken from the same parse. */
function readProjectTextHere(text: string): ReadProjectText {
  const parsed = parseProjectText(text);
  if ("check" in parsed) return { check: parsed.check, stats: undefined };
  // Statistics first: the check may upgrade the parsed boards as it goes.
  const stats = computeProjectStats(parsed.value);
  return { check: checkProjectFile(parsed.value), stats };
}

/** A board's text from outside, as a board with the id and name given; null when it is not JSON or a project file would refuse it. */
function outsideBoardFromText(text: string, id: string, name: string): Board | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return null;
  return checkedOutsideBoard({ ...parsed, id, name });
}

/** A reading of a text: what it is read for, and what that reading needs besides the text. */
export type ProjectTextJob =
  | { read: "project"; text: string }
  | { read: "stats"; text: string }
  | { read: "board"; text: string; id: string; name: string };

/** What each reading answers. */
interface ProjectTextAnswers {
  project: ReadProjectText;
  stats: ProjectStats | undefined;
  board: Board | null;
}

export type ProjectTextAnswer<J extends ProjectTextJob> = ProjectTextAnswers[J["read"]];

export function runProjectTextJob<J extends ProjectTextJob>(job: J): ProjectTextAnswer<J> {
  const reading: ProjectTextJob = job;
  let answer: ProjectTextAnswers[ProjectTextJob["read"]];
  switch (reading.read) {
    case "project":
      answer = readProjectTextHere(reading.text);
      break;
    case "stats":
      answer = projectStatsFromText(reading.text);
      break;
    case "board":
      answer = outsideBoardFromText(reading.text, reading.id, reading.name);
      break;
  }
  return answer as ProjectTextAnswer<J>;
}
