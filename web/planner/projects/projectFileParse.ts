// A project file's text read once: parsed, checked, and its recent-tile
// statistics taken from the same parse. Runs on the page or in a worker.

import { checkProjectFile, parseProjectText, type FileCheck } from "./projectFileCheck";
import { computeProjectStats, type ProjectStats } from "./projectStats";

export interface ReadProjectText {
  /** Null when the text is not JSON. */
  check: FileCheck | null;
  stats: ProjectStats | undefined;
}

export function readProjectTextHere(text: string): ReadProjectText {
  const parsed = parseProjectText(text);
  if ("check" in parsed) return { check: parsed.check, stats: undefined };
  // Statistics first: the check may upgrade the parsed boards as it goes.
  const stats = computeProjectStats(parsed.value);
  return { check: checkProjectFile(parsed.value), stats };
}
