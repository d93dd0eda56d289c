// The manuscript as an EPUB 3 publication: a container of XHTML pages
// (cover, draft notice, title page, front matter, chapters, back matter),
// the navigation document, the package document and one style sheet.

import { escapeXml } from "../records/textFormat";
import type { CompileChapter, CompileInput } from "./compileBeats";
import { chapterHeading, draftNotice, type MatterPage } from "./compileSettings";
import { htmlToRuns, type Paragraph } from "./htmlRuns";
import { zipArchive, type ArchiveFile } from "./zipArchive";

interface ContentPage {
  id: string;
  file: string;
  label: string | null;
  title: string;
  body: string;
  watermarked: boolean;
}

const draftBackground = encodeURIComponent(
  "<svg xmlns='http://www.w3.org/2000/svg' width='420' height='320'>" +
    "<text x='210' y='170' font-family='Georgia, serif' font-size='56' fill='#888888' fill-opacity='0.13' text-anchor='middle' transform='rotate(-30 210 170)'>DRAFT</text>" +
    "</svg>",
);

const styleSheet = `body { font-family: Georgia, "Times New Roman", serif; line-height: 1.6; margin: 1em; }
p { margin: 0; text-indent: 1.4em; }
p.first, p.sep { text-indent: 0; }
p.sep { text-align: center; margin: 1em 0; }
h2.chapter { text-align: center; font-weight: bold; margin: 3em 0 0.2em; }
h3.chapter-name { text-align: center; font-weight: normal; font-style: italic; margin: 0 0 2em; }
.title-page { text-align: center; margin-top: 25vh; }
.title-page h1 { font-size: 1.9em; letter-spacing: 0.06em; }
.title-page p { text-indent: 0; margin-top: 1em; }
.mp p { text-indent: 0; margin-bottom: 0.5em; }
.mp-center { text-align: center; }
.mp-middle { margin-top: 30vh; }
.mp-small { font-size: 0.85em; }
.mp-large { font-size: 1.25em; }
.the-end { text-align: center; margin-top: 3em; }
.cover { text-align: center; margin: 0; }
.cover img { max-width: 100%; max-height: 98vh; }
p.draft-note { text-align: center; text-indent: 0; font-size: 0.75em; color: #888888; margin: 0.8em 0; }
body.wm { background-image: url("data:image/svg+xml;charset=utf-8,${draftBackground}"); background-repeat: repeat; }
`;

const jpegDataUrl = /^data:image\/jpeg;base64,([A-Za-z0-9+/]+={0,2})$/;

/**
 * The JPEG bytes of a stored cover: only a base64 JPEG data URL whose bytes
 * begin as a JPEG does, since the package declares the cover image/jpeg.
 */
export function jpegCoverBytes(cover: string | null | undefined): Uint8Array | null {
  const match = cover ? jpegDataUrl.exec(cover.trim()) : null;
  if (!match) return null;
  let binary: string;
  try {
    binary = atob(match[1]);
  } catch {
    return null;
  }
  const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
  return bytes.length > 3 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff ? bytes : null;
}

function runsXhtml(paragraph: Paragraph): string {
  return paragraph
    .map((run) => {
      let text = escapeXml(run.text);
      if (run.u) text = `<span style="text-decoration:underline">${text}</span>`;
      if (run.i) text = `<em>${text}</em>`;
      if (run.b) text = `<strong>${text}</strong>`;
      return text;
    })
    .join("");
}

function contentFile(page: ContentPage): string {
  const bodyClass = page.watermarked ? ' class="wm"' : "";
  return (
    '<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE html>\n' +
    `<html xmlns="http://www.w3.org/1999/xhtml"><head><meta charset="utf-8"/><title>${escapeXml(page.title)}</title>` +
    '<link rel="stylesheet" type="text/css" href="style.css"/></head>' +
    `<body${bodyClass}>${page.body}</body></html>`
  );
}

function matterDiv(page: MatterPage): string {
  const classes = ["mp", page.align === "center" ? "mp-center" : "", page.vertical === "middle" ? "mp-middle" : "", page.size === "normal" ? "" : `mp-${page.size}`];
  const paragraphs = htmlToRuns(page.html).map((paragraph) => `<p>${runsXhtml(paragraph)}</p>`);
  return `<div class="${classes.filter(Boolean).join(" ")}">${paragraphs.join("")}</div>`;
}

function chapterBody(input: CompileInput, chapter: CompileChapter, heading: readonly string[], last: boolean): string {
  const notice = input.watermark ? `<p class="draft-note">${escapeXml(draftNotice(input.watermark))}</p>` : "";
  const parts: string[] = [];
  if (heading[0]) parts.push(`<h2 class="chapter">${escapeXml(heading[0])}</h2>`);
  if (heading[1]) parts.push(`<h3 class="chapter-name">${escapeXml(heading[1])}</h3>`);
  parts.push(notice);
  chapter.beats.forEach((beat, b) => {
    if (b > 0) parts.push(`<p class="sep">${input.meta.separator === "hash" ? "#" : "&#160;"}</p>`);
    htmlToRuns(beat.html).forEach((paragraph, p) => parts.push(`<p${p === 0 ? ' class="first"' : ""}>${runsXhtml(paragraph)}</p>`));
  });
  parts.push(notice);
  if (last) parts.push('<p class="the-end">THE END</p>');
  return parts.join("");
}

function contentPages(input: CompileInput, cover: boolean): ContentPage[] {
  const wm = input.watermark !== null;
  const pages: ContentPage[] = [];
  const title = input.title;
  if (cover) {
    pages.push({ id: "coverpage", file: "cover.xhtml", label: null, title: "Cover", body: `<div class="cover"><img src="images/cover.jpg" alt="${escapeXml(title)}"/></div>`, watermarked: false });
  }
  if (wm) {
    pages.push({
      id: "notice",
      file: "notice.xhtml",
      label: null,
      title: "Draft Notice",
      body: `<div class="mp mp-center mp-middle"><p><strong>DRAFT</strong></p><p>${escapeXml(draftNotice(input.watermark))}</p></div>`,
      watermarked: true,
    });
  }
  const author = input.meta.author.trim();
  pages.push({
    id: "titlepage",
    file: "title.xhtml",
    label: "Title Page",
    title,
    body: `<div class="title-page"><h1>${escapeXml(title.toUpperCase())}</h1>${author ? `<p>by ${escapeXml(author)}</p>` : ""}</div>`,
    watermarked: wm,
  });
  const matter = (kind: MatterPage["kind"], prefix: string, fallback: string) =>
    input.meta.pages
      .filter((page) => page.kind === kind)
      .forEach((page, n) =>
        pages.push({ id: `${prefix}${n + 1}`, file: `${prefix}-${n + 1}.xhtml`, label: page.title || null, title: page.title || fallback, body: matterDiv(page), watermarked: wm }),
      );
  matter("front", "front", "Front Matter");
  input.chapters.forEach((chapter, n) => {
    const heading = chapterHeading(chapter.name, n + 1, input.meta.headingStyle);
    const label = heading.join(" · ") || chapter.name || (input.chapters.length === 1 ? title : `Part ${n + 1}`);
    pages.push({ id: `ch${n + 1}`, file: `ch-${n + 1}.xhtml`, label, title: label, body: chapterBody(input, chapter, heading, n === input.chapters.length - 1), watermarked: wm });
  });
  matter("back", "back", "Back Matter");
  return pages;
}

function navDocument(pages: readonly ContentPage[]): string {
  const items = pages.filter((page) => page.label).map((page) => `<li><a href="${page.file}">${escapeXml(page.label!)}</a></li>`);
  return (
    '<?xml version="1.0" encoding="UTF-8"?>\n<!DOCTYPE html>\n' +
    '<html xmlns="http://www.w3.org/1999/xhtml" xmlns:epub="http://www.idpf.org/2007/ops"><head><meta charset="utf-8"/><title>Contents</title></head>' +
    `<body><nav epub:type="toc"><h1>Contents</h1><ol>${items.join("")}</ol></nav></body></html>`
  );
}

function bookIdentifier(): string {
  return typeof crypto !== "undefined" && typeof crypto.randomUUID === "function" ? crypto.randomUUID() : `${Date.now()}-${Math.random().toString(36).slice(2)}`;
}

function packageDocument(input: CompileInput, pages: readonly ContentPage[], cover: boolean, now: Date): string {
  const author = input.meta.author.trim();
  const modified = now.toISOString().replace(/\.\d+Z$/, "Z");
  const metadata =
    `<dc:identifier id="bookid">urn:uuid:${bookIdentifier()}</dc:identifier>` +
    `<dc:title>${escapeXml(input.title + (input.watermark ? " (DRAFT)" : ""))}</dc:title>` +
    (author ? `<dc:creator>${escapeXml(author)}</dc:creator>` : "") +
    "<dc:language>en</dc:language>" +
    `<meta property="dcterms:modified">${modified}</meta>` +
    (cover ? '<meta name="cover" content="cover-img"/>' : "");
  const manifest =
    '<item id="nav" href="nav.xhtml" media-type="application/xhtml+xml" properties="nav"/>' +
    '<item id="css" href="style.css" media-type="text/css"/>' +
    (cover ? '<item id="cover-img" href="images/cover.jpg" media-type="image/jpeg" properties="cover-image"/>' : "") +
    pages.map((page) => `<item id="${page.id}" href="${page.file}" media-type="application/xhtml+xml"/>`).join("");
  const spine = pages.map((page) => `<itemref idref="${page.id}"/>`).join("");
  return (
    '<?xml version="1.0" encoding="UTF-8"?>\n' +
    '<package xmlns="http://www.idpf.org/2007/opf" version="3.0" unique-identifier="bookid">' +
    `<metadata xmlns:dc="http://purl.org/dc/elements/1.1/">${metadata}</metadata>` +
    `<manifest>${manifest}</manifest><spine>${spine}</spine></package>`
  );
}

export function writeEpub(input: CompileInput, coverDataUrl: string | null, now = new Date()): Uint8Array {
  const coverBytes = jpegCoverBytes(coverDataUrl);
  const pages = contentPages(input, coverBytes !== null);
  const files: ArchiveFile[] = [
    { path: "mimetype", text: "application/epub+zip", stored: true },
    {
      path: "META-INF/container.xml",
      text:
        '<?xml version="1.0" encoding="UTF-8"?>\n<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">' +
        '<rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>',
    },
    { path: "OEBPS/style.css", text: styleSheet },
  ];
  if (coverBytes) files.push({ path: "OEBPS/images/cover.jpg", bytes: coverBytes });
  for (const page of pages) files.push({ path: `OEBPS/${page.file}`, text: contentFile(page) });
  files.push({ path: "OEBPS/nav.xhtml", text: navDocument(pages) });
  files.push({ path: "OEBPS/content.opf", text: packageDocument(input, pages, coverBytes !== null, now) });
  return zipArchive(files);
}
