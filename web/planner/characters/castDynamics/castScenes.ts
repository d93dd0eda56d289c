// The placeholder scenes the cast tools seed on the "Orphan Scenes" track:
// from a matrix connection, a reaction, a map relationship or a selection of
// characters.

import type { OrphanSceneRequest } from "../../board/orphanSceneRequest";
import type { CmmLink } from "../../records/matrixRecords";
import { matrixMotivationTypes, type MotivationEntry } from "../../records/motivationTypes";
import { own } from "../../records/recordValues";
import type { Relationship } from "../../records/relationshipRecords";
import { linkChars, linkTitle, type Profiles } from "./matrixColumns";

export const matrixTypeLabel = (type: string) => matrixMotivationTypes.find((t) => t.type === type)?.label ?? type;

export function connectionScene(link: CmmLink, profiles: Profiles): OrphanSceneRequest {
  const paragraphs = link.entries.map((e) => {
    const entry = (own(profiles, e.char) ?? []).find((x) => x.id === e.entryId);
    return `${e.char} (${matrixTypeLabel(e.type)}): "${entry ? entry.text : e.type}"`;
  });
  const notes = link.notes.trim();
  return {
    name: linkTitle(link),
    premise: [...(notes ? [notes] : []), ...paragraphs].join("\n\n"),
    chars: linkChars(link.entries),
    linkType: link.linkType,
  };
}

export function reactionScene(other: string, focal: string, entry: Pick<MotivationEntry, "type" | "text">, reaction: string): OrphanSceneRequest {
  const label = matrixTypeLabel(entry.type);
  return {
    name: `${other} & ${focal} — ${label}`,
    premise: `${other}'s perspective on ${focal}'s ${label.toLowerCase()}: "${entry.text}". ${reaction}`,
    chars: [other, focal],
    linkType: "focus",
  };
}

export const relationshipScene = (r: Relationship): OrphanSceneRequest => ({ name: r.label, premise: "", chars: [...r.chars], linkType: r.type });

export const selectionScene = (names: readonly string[]): OrphanSceneRequest => ({ name: names.join(" & "), premise: "", chars: [...names], linkType: "other" });
