// A board's compile settings as kept in its `compileMeta`: the title-page
// details, the designed front and back matter pages and the formatting
// choices, with the chapter headings, draft notice and file name every
// compile output shares.

import type { JsonRecord } from "../records/boardRecord";
import { escapeAmpLt } from "../records/textFormat";

export type HeadingStyle = "number" | "name" | "both";
type SceneSeparator = "hash" | "blank";
type ManuscriptFont = "times" | "courier";

export interface MatterPage {
  id: string;
  kind: "front" | "back";
  title: string;
  html: string;
  align: "center" | "left";
  vertical: "middle" | "top";
  size: "small" | "normal" | "large";
}

export interface CompileSettings {
  author: string;
  contact: string;
  /** Absent on older settings, whose pages are the older fields below. */
  pages?: MatterPage[];
  dedication: string;
  epigraph: string;
  copyrightPage: string;
  acknowledgements: string;
  aboutAuthor: string;
  alsoBy: string;
  headingStyle: HeadingStyle;
  separator: SceneSeparator;
  font: ManuscriptFont;
  includeToc: boolean;
}

export interface Watermark {
  name: string;
  email: string;
}

export const defaultCompileSettings: CompileSettings = {
  author: "",
  contact: "",
  dedication: "",
  epigraph: "",
  copyrightPage: "",
  acknowledgements: "",
  aboutAuthor: "",
  alsoBy: "",
  headingStyle: "number",
  separator: "hash",
  font: "times",
  includeToc: false,
};

const textFields = ["author", "contact", "dedication", "epigraph", "copyrightPage", "acknowledgements", "aboutAuthor", "alsoBy"] as const;

function oneOf<T extends string>(value: unknown, allowed: readonly T[], fallback: T): T {
  return allowed.includes(value as T) ? (value as T) : fallback;
}

function readPage(value: unknown): MatterPage | null {
  if (!value || typeof value !== "object") return null;
  const page = value as Record<string, unknown>;
  if (typeof page.id !== "string" || (page.kind !== "front" && page.kind !== "back")) return null;
  return {
    id: page.id,
    kind: page.kind,
    title: typeof page.title === "string" ? page.title : "",
    html: typeof page.html === "string" ? page.html : "",
    align: oneOf(page.align, ["center", "left"], "center"),
    vertical: oneOf(page.vertical, ["middle", "top"], "middle"),
    size: oneOf(page.size, ["small", "normal", "large"], "normal"),
  };
}

/** The settings a stored `compileMeta` holds, each field checked; the defaults for what is missing or malformed. */
export function readCompileSettings(meta: JsonRecord | null | undefined): CompileSettings {
  const stored = (meta ?? {}) as Record<string, unknown>;
  const settings: CompileSettings = { ...defaultCompileSettings };
  for (const field of textFields) if (typeof stored[field] === "string") settings[field] = stored[field] as string;
  settings.headingStyle = oneOf(stored.headingStyle, ["number", "name", "both"], "number");
  settings.separator = oneOf(stored.separator, ["hash", "blank"], "hash");
  settings.font = oneOf(stored.font, ["times", "courier"], "times");
  settings.includeToc = stored.includeToc === true;
  if (Array.isArray(stored.pages)) settings.pages = stored.pages.map(readPage).filter((p): p is MatterPage => p !== null);
  return settings;
}

export function newMatterPageId(now = Date.now()): string {
  return `mp-${now}-${Math.random().toString(36).slice(2, 8).padEnd(6, "0")}`;
}

function linesAsParagraphs(text: string): string {
  return text
    .split("\n")
    .filter((line) => line.trim())
    .map((line) => `<p>${escapeAmpLt(line)}</p>`)
    .join("");
}

/** The pages of the settings: the designed pages, else the older fields made into pages. */
export function matterPages(settings: CompileSettings): MatterPage[] {
  if (settings.pages) return settings.pages;
  const pages: MatterPage[] = [];
  const add = (kind: MatterPage["kind"], title: string, html: string, layout: Pick<MatterPage, "align" | "vertical" | "size">) =>
    pages.push({ id: newMatterPageId(), kind, title, html, ...layout });
  const centred = { align: "center", vertical: "middle" } as const;
  if (settings.copyrightPage.trim()) add("front", "Copyright", linesAsParagraphs(settings.copyrightPage), { ...centred, size: "small" });
  if (settings.dedication.trim()) add("front", "Dedication", linesAsParagraphs(settings.dedication), { ...centred, size: "normal" });
  if (settings.epigraph.trim()) add("front", "Epigraph", linesAsParagraphs(settings.epigraph), { ...centred, size: "normal" });
  const titled = (title: string, text: string) => `<p><b>${escapeAmpLt(title)}</b></p>${linesAsParagraphs(text)}`;
  const backLayout = { align: "left", vertical: "top", size: "normal" } as const;
  if (settings.acknowledgements.trim()) add("back", "Acknowledgements", titled("Acknowledgements", settings.acknowledgements), backLayout);
  if (settings.aboutAuthor.trim()) add("back", "About the Author", titled("About the Author", settings.aboutAuthor), backLayout);
  if (settings.alsoBy.trim()) {
    const title = alsoByTitle(settings.author);
    add("back", title, titled(title, settings.alsoBy), { align: "center", vertical: "top", size: "normal" });
  }
  return pages;
}

function alsoByTitle(author: string): string {
  return author.trim() ? `Also by ${author.trim()}` : "Also by";
}

export interface MatterPreset {
  label: string;
  make(author: string, now?: Date): Omit<MatterPage, "id" | "kind">;
}

const emptyParagraph = "<p><br></p>";

export const matterPresets: Readonly<Record<MatterPage["kind"], readonly MatterPreset[]>> = {
  front: [
    {
      label: "Copyright",
      make: (author, now = new Date()) => ({
        title: "Copyright",
        html: `<p>Copyright © ${now.getFullYear()} ${escapeAmpLt(author.trim() || "Author Name")}</p><p>All rights reserved.</p>`,
        align: "center",
        vertical: "middle",
        size: "small",
      }),
    },
    { label: "Dedication", make: () => ({ title: "Dedication", html: "<p><i>For </i></p>", align: "center", vertical: "middle", size: "normal" }) },
    {
      label: "Epigraph",
      make: () => ({ title: "Epigraph", html: "<p><i>Quotation</i></p><p>Attribution</p>", align: "center", vertical: "middle", size: "normal" }),
    },
    { label: "Custom", make: () => ({ title: "New Page", html: emptyParagraph, align: "center", vertical: "middle", size: "normal" }) },
  ],
  back: [
    {
      label: "Acknowledgements",
      make: () => ({ title: "Acknowledgements", html: `<p><b>Acknowledgements</b></p>${emptyParagraph}`, align: "left", vertical: "top", size: "normal" }),
    },
    {
      label: "About the Author",
      make: () => ({ title: "About the Author", html: `<p><b>About the Author</b></p>${emptyParagraph}`, align: "left", vertical: "top", size: "normal" }),
    },
    {
      label: "Also By",
      make: (author) => {
        const title = alsoByTitle(author);
        return { title, html: `<p><b>${escapeAmpLt(title)}</b></p>${emptyParagraph}`, align: "center", vertical: "top", size: "normal" };
      },
    },
    { label: "Custom", make: () => ({ title: "New Page", html: emptyParagraph, align: "left", vertical: "top", size: "normal" }) },
  ],
};

const units = ["", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten", "Eleven", "Twelve", "Thirteen", "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"];
const tens = ["", "", "Twenty", "Thirty", "Forty", "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"];

/** 1 to 99 in words ("Twenty-One"); 100 and above in digits. */
function numberInWords(n: number): string {
  if (n >= 1 && n < 20) return units[n];
  if (n >= 20 && n < 100) return n % 10 ? `${tens[Math.floor(n / 10)]}-${units[n % 10]}` : tens[n / 10];
  return String(n);
}

/** The heading lines of a compiled chapter at a position from 1; none for a chapter without a name. */
export function chapterHeading(name: string | null, position: number, style: HeadingStyle): string[] {
  if (name === null) return [];
  const numbered = `Chapter ${numberInWords(position)}`;
  if (style === "number") return [numbered];
  if (style === "name") return [name];
  return [numbered, name];
}

export function draftNotice(watermark: Watermark | null): string {
  const name = watermark?.name.trim() ?? "";
  const email = watermark?.email.trim() ?? "";
  const who = name && email ? `${name} (${email})` : name || email;
  return who ? `Draft copy for ${who}. Not for distribution.` : "Draft copy. Not for distribution.";
}

export function compileFileName(title: string, extension: string): string {
  const slug = title
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-+|-+$/g, "")
    .slice(0, 50);
  return `${slug || "manuscript"}.${extension}`;
}
