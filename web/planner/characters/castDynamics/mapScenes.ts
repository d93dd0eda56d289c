// The scenes the Character Map lists for its characters: the slots of the
// active board where a character, or every one of several, stands.

import { isDrawnRelationship, type CharRelTree, type Relationship } from "../../records/relationshipRecords";

export interface SceneButton {
  slot: number;
  track: string | null;
  title: string | null;
}

/** The slots in which every one of the names stands, each with the nearest track title at or before it. */
export function scenesWith(names: readonly string[], sceneChars: readonly (readonly string[] | null)[], chapterTitles: readonly (string | null)[], slotTitles: readonly (string | null)[]): SceneButton[] {
  const out: SceneButton[] = [];
  let track: string | null = null;
  sceneChars.forEach((chars, slot) => {
    track = chapterTitles[slot] ?? track;
    if (names.length > 0 && names.every((n) => chars?.includes(n))) out.push({ slot, track, title: slotTitles[slot] ?? null });
  });
  return out;
}

/** The relationship's members that are characters now; one with fewer than two is not drawn. */
const liveMembers = (r: Relationship, known: ReadonlySet<string>) => r.chars.filter((c) => known.has(c));

export function drawnRelationships(tree: CharRelTree, known: ReadonlySet<string>): { r: Relationship; members: string[] }[] {
  return tree.relationships.filter(isDrawnRelationship).map((r) => ({ r, members: liveMembers(r, known) })).filter((x) => x.members.length >= 2);
}
