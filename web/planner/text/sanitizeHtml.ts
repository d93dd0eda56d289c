import DOMPurify from "dompurify";
import { beatIdAttribute, isStoryTagColor, readStoryTag, screenplayClassNames, storyTagAttributes, storyTagClass, storyTagTypes } from "./noteMarkup";

// Notes come from files, imports, collaborators and pastes, so before any of
// them reaches a live page only the note markup survives: an allow-list of
// elements, attributes, link protocols, classes and inline style properties.
// Anything else is unwrapped (its children are kept and cleaned), except
// script-like elements, which go with their content.

const allowedTags = [
  "p", "br", "h1", "h2", "h3", "h4", "h5", "h6", "strong", "b", "em", "i", "u", "s", "mark", "span", "a",
  "ul", "ol", "li", "blockquote", "hr", "div",
];
const dataAttributes = [beatIdAttribute, ...storyTagAttributes];
const allowedAttributes = ["class", "style", "href", ...dataAttributes];

// Tested after the sanitiser has removed white space and control characters,
// so "java\tscript:" and "JavaScript :" are refused like "javascript:".
const allowedUrl = /^(?:https?|mailto):/i;

const allowedClass = new Set<string>([...screenplayClassNames, storyTagClass]);
const storyTagTypeClass = /^bm-[a-z]+$/;

function keepClasses(value: string): string {
  return value
    .split(/\s+/)
    .filter((name) => allowedClass.has(name) || storyTagTypeClass.test(name))
    .join(" ");
}

const colorValue = /^(?:#[0-9a-f]{3}|#[0-9a-f]{6}|#[0-9a-f]{8}|rgba?\(\s*[\d.%\s,/]+\)|[a-z]+)$/i;
const decorationValue = /^(?:none|underline|line-through)(?:\s+(?:underline|line-through))*$/i;
const styleRules: ReadonlyMap<string, RegExp> = new Map([
  ["text-align", /^(?:left|right|center|justify|start|end)$/i],
  ["font-weight", /^(?:normal|bold|bolder|lighter|[1-9]00)$/i],
  ["font-style", /^(?:normal|italic|oblique)$/i],
  ["text-decoration", decorationValue],
  ["text-decoration-line", decorationValue],
  ["color", colorValue],
]);

/** The declarations of an inline style that notes use, with values of a known form only (so never url()). */
function keepNoteStyles(style: string, element: Element): string {
  const kept: string[] = [];
  for (const declaration of style.split(";")) {
    const colon = declaration.indexOf(":");
    if (colon < 0) continue;
    const property = declaration.slice(0, colon).trim().toLowerCase();
    const value = declaration.slice(colon + 1).trim();
    const isBeatIdMarker = property === "display" && value === "none" && element.hasAttribute(beatIdAttribute);
    if (isBeatIdMarker || styleRules.get(property)?.test(value)) kept.push(`${property}:${value}`);
  }
  return kept.join(";");
}

const purifier = DOMPurify(window);

purifier.addHook("uponSanitizeAttribute", (node, data) => {
  if (data.attrName === "data-bm-color") {
    if (!isStoryTagColor(data.attrValue)) data.keepAttr = false;
    return;
  }
  if (data.attrName === "class") data.attrValue = keepClasses(data.attrValue);
  else if (data.attrName === "style") data.attrValue = keepNoteStyles(data.attrValue, node as Element);
  else return;
  if (data.attrValue === "") data.keepAttr = false;
});

// A story tag is drawn as it reads back: its type class follows the type read
// from the tag, so one stored without a type is drawn as a question tag.
purifier.addHook("afterSanitizeAttributes", (node) => {
  if (!(node instanceof Element) || !node.classList.contains(storyTagClass)) return;
  const { type } = readStoryTag(node);
  if (!(storyTagTypes as readonly string[]).includes(type)) return;
  for (const name of Array.from(node.classList)) if (storyTagTypeClass.test(name)) node.classList.remove(name);
  node.classList.add(`bm-${type}`);
});

const config = {
  ALLOWED_TAGS: allowedTags,
  ALLOWED_ATTR: allowedAttributes,
  ADD_URI_SAFE_ATTR: dataAttributes,
  ALLOWED_URI_REGEXP: allowedUrl,
  ALLOW_DATA_ATTR: false,
  ALLOW_ARIA_ATTR: false,
  KEEP_CONTENT: true,
};

/** Note HTML reduced to the note markup, safe to put into a live page. */
export function sanitizeHtml(html: string | null | undefined): string {
  if (!html) return "";
  return purifier.sanitize(html, config);
}
