// The reactions of the Perceptions view, kept in the focus item of a group,
// focal character and focal entry.

import { entryId } from "../../records/entryIds";
import type { CmmFocusItem, CmmState } from "../../records/matrixRecords";

export interface FocusKey {
  groupId: string;
  focalChar: string;
  focalEntryId: string;
}

const isItem = (key: FocusKey) => (f: CmmFocusItem) =>
  f.groupId === key.groupId && f.focalChar === key.focalChar && f.focalEntryId === key.focalEntryId;

export const focusItemOf = (cmm: CmmState, key: FocusKey) => (cmm.focusItems ?? []).find(isItem(key));

/** Appends a reaction, creating the focus item (with its type) when there is none yet. */
export function saveReaction(cmm: CmmState, key: FocusKey, focalType: string, char: string, text: string, id = `fr-${entryId()}`): CmmState {
  const items = cmm.focusItems ?? [];
  const response = { id, char, text };
  if (!items.some(isItem(key))) {
    return { ...cmm, focusItems: [...items, { id: `fi-${entryId()}`, ...key, focalType, responses: [response] }] };
  }
  return { ...cmm, focusItems: items.map((f) => (isItem(key)(f) ? { ...f, responses: [...f.responses, response] } : f)) };
}

export function deleteReaction(cmm: CmmState, key: FocusKey, responseId: string): CmmState {
  return { ...cmm, focusItems: (cmm.focusItems ?? []).map((f) => (isItem(key)(f) ? { ...f, responses: f.responses.filter((r) => r.id !== responseId) } : f)) };
}
