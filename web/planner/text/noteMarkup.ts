// Names of the markup a note may carry, shared by the editors, the sanitiser
// and the readers of notes.

export const beatIdAttribute = "data-beat-id";

/** Paragraph classes of script mode, stored on a top-level block. */
export const screenplayClassNames = ["s-slug", "s-action", "s-char", "s-dial", "s-paren", "s-trans"] as const;

export const storyTagClass = "beat-marker";

export const storyTagTypes = ["sq", "plant", "knowledge", "motivation", "fact", "backstory"] as const;
export type StoryTagType = (typeof storyTagTypes)[number];

export const storyTagAttributes = ["data-bm-type", "data-bm-id", "data-bm-label", "data-bm-color", "data-bm-iid"] as const;

// Tag colours are six-digit hex colours; the value reaches style attributes
// and pickers, so nothing else (a named colour, a style fragment) is taken.
const storyTagColorPattern = /^#[0-9a-f]{6}$/i;
export const defaultStoryTagColor = "#6b7280";

export function isStoryTagColor(value: string | null | undefined): value is string {
  return typeof value === "string" && storyTagColorPattern.test(value);
}

/** A story tag as read back from its span. */
export interface StoryTag {
  type: string;
  id: string;
  label: string;
  color: string;
  instanceId: string;
}

export function readStoryTag(span: Element): StoryTag {
  const color = span.getAttribute("data-bm-color");
  return {
    type: span.getAttribute("data-bm-type") || "sq",
    id: span.getAttribute("data-bm-id") ?? "",
    label: span.getAttribute("data-bm-label") ?? "",
    color: isStoryTagColor(color) ? color : defaultStoryTagColor,
    instanceId: span.getAttribute("data-bm-iid") ?? "",
  };
}

/** A new tag instance id: "bm-", the time in milliseconds and four base-36 characters. */
export function newStoryTagInstanceId(now = Date.now()): string {
  return `bm-${now}-${Math.random().toString(36).slice(2, 6).padEnd(4, "0")}`;
}

/** Classes of markup that exists only while editing and is never saved. */
export const transientClasses = {
  find: "find-hi",
  findCurrent: "find-hi-current",
  character: "char-hi",
  sense: "sense-hi",
} as const;
