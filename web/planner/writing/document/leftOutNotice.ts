import { counted } from "../../text/counted";

/**
 * What the manuscript and the compile tell the writer about prose in no
 * chapter, and the two ways to take it in; null when there is none.
 */
export function leftOutNotice(count: number, where: "manuscript" | "compile"): string | null {
  if (count <= 0) return null;
  const one = count === 1;
  const left = where === "manuscript" ? "not in the manuscript" : "not compiled";
  const boardOrder = where === "manuscript" ? "“Board order” in Compile" : "“Board order” above";
  return `${counted(count, "scene")} with prose ${one ? "is" : "are"} in no chapter, so ${one ? "it is" : "they are"} ${left}. Give ${one ? "it" : "them"} a chapter, or choose ${boardOrder}.`;
}
