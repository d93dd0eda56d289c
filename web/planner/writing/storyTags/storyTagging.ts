// Story tags in the editor's DOM: wrapping a range in a tag span, taking a
// tag away, counting them, and which menu a right-click opens.
//
// The span is built with DOM calls only: its label is record text (a question
// or plant from a collaborator's file), which never passes through HTML.

import { defaultStoryTagColor, isStoryTagColor, newStoryTagInstanceId, storyTagClass, type StoryTagType } from "../../text/noteMarkup";
import { unwrapElement } from "../../text/inertHtml";
import type { MarkerItem } from "./markerItems";

const tagSelector = `span.${storyTagClass}`;

export function countStoryTags(editor: HTMLElement): number {
  return editor.querySelectorAll(tagSelector).length;
}

/** The story tag holding a node of the editor, or null. */
export function storyTagAt(editor: HTMLElement, node: EventTarget | null): HTMLElement | null {
  const element = node instanceof Element ? node : node instanceof Node ? node.parentElement : null;
  const tag = element?.closest<HTMLElement>(tagSelector) ?? null;
  return tag && editor.contains(tag) ? tag : null;
}

/**
 * Wraps the range's contents in a new tag span and puts the caret after it.
 * Returns null, changing nothing, for an empty range, one outside the editor,
 * or one that crosses an element boundary (it starts in one paragraph and
 * ends in another).
 */
export function tagRange(editor: HTMLElement, range: Range, type: StoryTagType, item: MarkerItem, now = Date.now()): HTMLElement | null {
  if (range.collapsed || !editor.contains(range.commonAncestorContainer)) return null;
  const span = editor.ownerDocument.createElement("span");
  span.className = `${storyTagClass} bm-${type}`;
  span.setAttribute("data-bm-type", type);
  span.setAttribute("data-bm-id", item.id);
  span.setAttribute("data-bm-label", item.label);
  span.setAttribute("data-bm-color", isStoryTagColor(item.color) ? item.color : defaultStoryTagColor);
  span.setAttribute("data-bm-iid", newStoryTagInstanceId(now));
  try {
    range.surroundContents(span);
  } catch {
    return null;
  }
  editor.focus();
  const after = editor.ownerDocument.createRange();
  after.setStartAfter(span);
  after.collapse(true);
  const selection = editor.ownerDocument.getSelection();
  selection?.removeAllRanges();
  selection?.addRange(after);
  return span;
}

/** Puts the tag's children in its place. */
export function removeStoryTag(editor: HTMLElement, tag: HTMLElement): void {
  unwrapElement(tag);
  editor.normalize();
}

export type ContextMenuMode = "untag" | "spelling" | "tag" | "native";

export interface ContextMenuFacts {
  onTag: boolean;
  /** A non-empty selection existed when the button was pressed. */
  selected: boolean;
  /** A misspelled word lies at the selection start or under the pointer. */
  misspelled: boolean;
}

/**
 * A tag under the pointer wins, even with a selection; without a selection
 * the spelling menu comes next; a selection opens the tag menu; anything
 * else is left to the web view's own menu.
 */
export function contextMenuMode({ onTag, selected, misspelled }: ContextMenuFacts): ContextMenuMode {
  if (onTag) return "untag";
  if (!selected && misspelled) return "spelling";
  return selected ? "tag" : "native";
}
