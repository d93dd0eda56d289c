import { parseInertFragment, serializeFragment } from "./inertHtml";
import { sanitizeHtml } from "./sanitizeHtml";

// Pasted HTML keeps its emphasis, underline and alignment but not the source's
// classes, fonts or colours; near-white text (from dark pages) becomes ink so
// it stays readable on the page.

const inkColor = "#1e293b";

function isNearWhite(color: string): boolean {
  const value = color.trim().toLowerCase();
  let channels: number[] | null = null;
  const rgb = /^rgba?\(\s*(\d+(?:\.\d+)?)[\s,]+(\d+(?:\.\d+)?)[\s,]+(\d+(?:\.\d+)?)/.exec(value);
  if (rgb) channels = [rgb[1], rgb[2], rgb[3]].map(Number);
  const hex = /^#([0-9a-f]{3}|[0-9a-f]{6})$/.exec(value);
  if (hex) {
    const digits = hex[1].length === 3 ? hex[1].replace(/./g, "$&$&") : hex[1];
    channels = [0, 2, 4].map((at) => parseInt(digits.slice(at, at + 2), 16));
  }
  return channels !== null && channels.every((channel) => channel > 200);
}

function isBold(weight: string): boolean {
  const value = weight.trim().toLowerCase();
  return value === "bold" || value === "700" || (/^\d+$/.test(value) && Number(value) >= 600);
}

function restyle(element: HTMLElement): void {
  const style = element.style;
  if (!element.getAttribute("style")?.trim()) return;
  const weight = style.fontWeight;
  const fontStyle = style.fontStyle;
  const decoration = style.textDecoration || style.textDecorationLine;
  const align = style.textAlign;
  const color = style.color;
  element.removeAttribute("style");
  if (isBold(weight)) element.style.fontWeight = "bold";
  if (fontStyle === "italic") element.style.fontStyle = "italic";
  if (decoration.includes("underline")) element.style.textDecoration = "underline";
  if (align === "center" || align === "right" || align === "justify") element.style.textAlign = align;
  if (isNearWhite(color)) element.style.color = inkColor;
}

// Notes hold no tables: a pasted table becomes one paragraph per row with its
// cells apart, so neither the header row nor the spaces between cells are lost.
function tableAsParagraphs(table: HTMLTableElement): void {
  const paragraphs = Array.from(table.rows, (row) => {
    const paragraph = table.ownerDocument.createElement("p");
    Array.from(row.cells).forEach((cell, at) => {
      if (at > 0) paragraph.append(" ");
      while (cell.firstChild) paragraph.append(cell.firstChild);
    });
    return paragraph;
  });
  const rows = table.ownerDocument.createDocumentFragment();
  for (const paragraph of paragraphs) rows.append(paragraph);
  table.replaceWith(rows);
}

/** The HTML flavour of a paste, reduced to what an editor keeps and sanitised. */
export function cleanPastedHtml(html: string | null | undefined): string {
  if (!html) return "";
  const fragment = parseInertFragment(html);
  for (const element of Array.from(fragment.querySelectorAll("*"))) {
    element.removeAttribute("class");
    if (element instanceof HTMLElement) restyle(element);
  }
  for (const table of Array.from(fragment.querySelectorAll("table"))) tableAsParagraphs(table);
  return sanitizeHtml(serializeFragment(fragment));
}
