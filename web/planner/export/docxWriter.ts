// The manuscript as a WordprocessingML package in standard manuscript
// format: US Letter, one-inch margins, 12 pt double-spaced text with
// half-inch indents, a title page, chapters on new pages, and a running
// header of surname, title and page; optionally a diagonal DRAFT watermark
// with the reader's notice.

import { chapterHeading, draftNotice } from "./compileSettings";
import type { CompileInput } from "./compileBeats";
import { htmlToRuns, type Paragraph, type Run } from "./htmlRuns";
import { escapeXml } from "../records/textFormat";
import { zipArchive } from "./zipArchive";

const declaration = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n';
const wNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
const rNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const relsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const vNs = "urn:schemas-microsoft-com:vml";
const oNs = "urn:schemas-microsoft-com:office:office";
const partNamespaces = `xmlns:w="${wNs}" xmlns:r="${rNs}" xmlns:v="${vNs}" xmlns:o="${oNs}"`;

const double = 480;
const single = 240;
const indent = 720;

interface ParagraphLayout {
  pageBreak?: boolean;
  line?: number;
  before?: number;
  after?: number;
  indent?: boolean;
  align?: "center" | "right";
}

interface RunLook {
  size?: number;
  color?: string;
}

function runXml(run: Pick<Run, "text"> & Partial<Run>, look: RunLook = {}): string {
  // Property children in the order the schema gives them.
  const props =
    (run.b ? "<w:b/>" : "") +
    (run.i ? "<w:i/>" : "") +
    (look.color ? `<w:color w:val="${look.color}"/>` : "") +
    (look.size ? `<w:sz w:val="${look.size}"/><w:szCs w:val="${look.size}"/>` : "") +
    (run.u ? '<w:u w:val="single"/>' : "");
  return `<w:r>${props ? `<w:rPr>${props}</w:rPr>` : ""}<w:t xml:space="preserve">${escapeXml(run.text)}</w:t></w:r>`;
}

function paragraphXml(content: string, layout: ParagraphLayout): string {
  const spacing = `<w:spacing w:before="${layout.before ?? 0}" w:after="${layout.after ?? 0}" w:line="${layout.line ?? double}" w:lineRule="auto"/>`;
  const props =
    (layout.pageBreak ? "<w:pageBreakBefore/>" : "") +
    spacing +
    (layout.indent ? `<w:ind w:firstLine="${indent}"/>` : "") +
    (layout.align ? `<w:jc w:val="${layout.align}"/>` : "");
  return `<w:p><w:pPr>${props}</w:pPr>${content}</w:p>`;
}

function textParagraph(text: string, layout: ParagraphLayout, look: RunLook = {}): string {
  return paragraphXml(text ? runXml({ text }, look) : "", layout);
}

function runsParagraph(paragraph: Paragraph, layout: ParagraphLayout, look: RunLook = {}): string {
  return paragraphXml(paragraph.map((run) => runXml(run, look)).join(""), layout);
}

/** "about N words", N the total rounded to the thousand and at least 1,000. */
export function roundedWordCount(words: number): string {
  const rounded = 1000 * Math.max(1, Math.round(words / 1000));
  return `about ${rounded.toLocaleString("en-US")} words`;
}

const matterSizes = { small: 20, normal: undefined, large: 32 } as const;

function matterPageXml(page: CompileInput["meta"]["pages"][number]): string {
  const paragraphs = htmlToRuns(page.html);
  const look = { size: matterSizes[page.size] };
  return paragraphs
    .map((paragraph, n) =>
      runsParagraph(
        paragraph,
        {
          pageBreak: n === 0,
          before: n === 0 && page.vertical === "middle" ? 3600 : 0,
          align: page.align === "center" ? "center" : undefined,
        },
        look,
      ),
    )
    .join("");
}

function documentXml(input: CompileInput): string {
  const { meta } = input;
  const author = meta.author.trim();
  const parts: string[] = [];
  const contactLines = meta.contact ? meta.contact.split("\n") : author ? [author] : [];
  for (const line of contactLines) parts.push(textParagraph(line, { line: single }));
  const words = input.chapters.reduce((sum, chapter) => sum + chapter.beats.reduce((s, beat) => s + beat.words, 0), 0);
  parts.push(textParagraph(roundedWordCount(words), { line: single, align: "right" }));
  parts.push(textParagraph(input.title.toUpperCase(), { align: "center", before: 4800 }));
  if (author) parts.push(textParagraph(`by ${author}`, { align: "center" }));
  const front = meta.pages.filter((page) => page.kind === "front");
  const back = meta.pages.filter((page) => page.kind === "back");
  front.forEach((page) => parts.push(matterPageXml(page)));
  const headings = input.chapters.map((chapter, n) => chapterHeading(chapter.name, n + 1, meta.headingStyle));
  if (meta.includeToc && input.chapters.some((chapter) => chapter.name !== null)) {
    parts.push(runsParagraph([{ text: "Contents", b: true, i: false, u: false }], { pageBreak: true, align: "center", before: 3600 }));
    headings.forEach((heading) => heading.length && parts.push(textParagraph(heading.join(" · "), { align: "center" })));
  }
  const separator = meta.separator === "hash" ? textParagraph("#", { align: "center" }) : textParagraph("", {});
  input.chapters.forEach((chapter, n) => {
    const heading = headings[n];
    heading.forEach((part, p) => parts.push(textParagraph(part, p === 0 ? { pageBreak: true, align: "center", before: 3600, after: 480 } : { align: "center", after: 480 })));
    chapter.beats.forEach((beat, b) => {
      if (b > 0 || (heading.length === 0 && n > 0)) parts.push(separator);
      for (const paragraph of htmlToRuns(beat.html)) parts.push(runsParagraph(paragraph, { indent: true }));
    });
  });
  parts.push(textParagraph("THE END", { align: "center", before: 960 }));
  back.forEach((page) => parts.push(matterPageXml(page)));
  const references = input.watermark
    ? '<w:headerReference w:type="default" r:id="rIdHdr"/><w:headerReference w:type="first" r:id="rIdHdrFirst"/><w:footerReference w:type="default" r:id="rIdFtr"/><w:footerReference w:type="first" r:id="rIdFtrFirst"/>'
    : '<w:headerReference w:type="default" r:id="rIdHdr"/>';
  const section = `<w:sectPr>${references}<w:pgSz w:w="12240" w:h="15840"/><w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440" w:header="720" w:footer="720" w:gutter="0"/><w:titlePg/></w:sectPr>`;
  return `${declaration}<w:document ${partNamespaces}><w:body>${parts.join("")}${section}</w:body></w:document>`;
}

// The plain-text WordArt shape, scaled to its box, behind the text.
const watermarkParagraph = paragraphXml(
  "<w:r><w:pict>" +
    '<v:shapetype id="_x0000_t136" coordsize="21600,21600" o:spt="136" adj="10800" path="m@7,l@8,m@5,21600l@6,21600e">' +
    "<v:formulas>" +
    ["sum #0 0 10800", "prod #0 2 1", "sum 21600 0 @1", "sum 0 0 @2", "sum 21600 0 @3", "if @0 @3 0", "if @0 21600 @1", "if @0 0 @2", "if @0 @4 21600", "mid @5 @6", "mid @8 @5", "mid @7 @8", "mid @6 @7", "sum @6 0 @5"]
      .map((eqn) => `<v:f eqn="${eqn}"/>`)
      .join("") +
    "</v:formulas>" +
    '<v:path textpathok="t" o:connecttype="custom" o:connectlocs="@9,0;@10,10800;@11,21600;@12,10800" o:connectangles="270,180,90,0"/>' +
    '<v:textpath on="t" fitshape="t"/>' +
    '<v:handles><v:h position="#0,bottomRight" xrange="6629,14971"/></v:handles>' +
    '<o:lock v:ext="edit" text="t" shapetype="t"/>' +
    "</v:shapetype>" +
    '<v:shape id="QcDraftWatermark" type="#_x0000_t136" style="position:absolute;margin-left:0;margin-top:0;width:468pt;height:187.2pt;rotation:315;z-index:-251654144;mso-position-horizontal:center;mso-position-horizontal-relative:margin;mso-position-vertical:center;mso-position-vertical-relative:margin" o:allowincell="f" fillcolor="#c0c0c0" stroked="f">' +
    '<v:fill opacity="26214f"/>' +
    '<v:textpath style="font-family:&quot;Times New Roman&quot;;font-size:1pt" string="DRAFT"/>' +
    "</v:shape>" +
    "</w:pict></w:r>",
  { line: single },
);

/** The running header's text: "DRAFT" with a watermark, the surname and the title, each followed by " / ". */
export function runningHeaderText(input: Pick<CompileInput, "title" | "watermark"> & { meta: { author: string } }): string {
  const surname = input.meta.author.trim().split(/\s+/).pop() ?? "";
  const text = [input.watermark ? "DRAFT" : "", surname, input.title.toUpperCase()].filter(Boolean).join(" / ");
  return text ? `${text} / ` : "";
}

function headerXml(input: CompileInput): string {
  const text = runningHeaderText(input);
  const page = '<w:fldSimple w:instr=" PAGE "><w:r><w:t>2</w:t></w:r></w:fldSimple>';
  const line = paragraphXml(`${text ? runXml({ text }) : ""}${page}`, { line: single, align: "right" });
  return `${declaration}<w:hdr ${partNamespaces}>${input.watermark ? watermarkParagraph : ""}${line}</w:hdr>`;
}

function firstHeaderXml(input: CompileInput): string {
  const notice = textParagraph(draftNotice(input.watermark), { line: single, align: "center" }, { size: 18, color: "808080" });
  return `${declaration}<w:hdr ${partNamespaces}>${watermarkParagraph}${notice}</w:hdr>`;
}

function footerXml(input: CompileInput): string {
  const notice = textParagraph(draftNotice(input.watermark), { line: single, align: "center" }, { size: 16, color: "808080" });
  return `${declaration}<w:ftr ${partNamespaces}>${notice}</w:ftr>`;
}

function stylesXml(font: string): string {
  const name = escapeXml(font);
  return (
    `${declaration}<w:styles xmlns:w="${wNs}">` +
    `<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii="${name}" w:hAnsi="${name}" w:cs="${name}"/><w:sz w:val="24"/><w:szCs w:val="24"/></w:rPr></w:rPrDefault>` +
    '<w:pPrDefault><w:pPr><w:spacing w:before="0" w:after="0"/></w:pPr></w:pPrDefault></w:docDefaults>' +
    '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>' +
    "</w:styles>"
  );
}

const contentType = (part: string) => `application/vnd.openxmlformats-officedocument.wordprocessingml.${part}+xml`;

function contentTypesXml(watermark: boolean): string {
  const overrides: [string, string][] = [
    ["/word/document.xml", contentType("document.main")],
    ["/word/styles.xml", contentType("styles")],
    ["/word/header1.xml", contentType("header")],
    ...(watermark ? ([["/word/header2.xml", contentType("header")], ["/word/footer1.xml", contentType("footer")]] as [string, string][]) : []),
    ["/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"],
  ];
  return (
    `${declaration}<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">` +
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>' +
    '<Default Extension="xml" ContentType="application/xml"/>' +
    overrides.map(([part, type]) => `<Override PartName="${part}" ContentType="${type}"/>`).join("") +
    "</Types>"
  );
}

function relationshipsXml(entries: readonly [id: string, type: string, target: string][]): string {
  return `${declaration}<Relationships xmlns="${relsNs}">${entries.map(([id, type, target]) => `<Relationship Id="${id}" Type="${type}" Target="${target}"/>`).join("")}</Relationships>`;
}

const officeRel = (kind: string) => `http://schemas.openxmlformats.org/officeDocument/2006/relationships/${kind}`;

function coreXml(input: CompileInput): string {
  return (
    `${declaration}<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/2006/metadata/core-properties" xmlns:dc="http://purl.org/dc/elements/1.1/">` +
    `<dc:title>${escapeXml(input.title)}</dc:title><dc:creator>${escapeXml(input.meta.author.trim())}</dc:creator>` +
    "</cp:coreProperties>"
  );
}

export function writeDocx(input: CompileInput): Uint8Array {
  const watermark = input.watermark !== null;
  const documentRels: [string, string, string][] = [
    ["rIdStyles", officeRel("styles"), "styles.xml"],
    ["rIdHdr", officeRel("header"), "header1.xml"],
    ...(watermark
      ? ([
          ["rIdHdrFirst", officeRel("header"), "header2.xml"],
          ["rIdFtr", officeRel("footer"), "footer1.xml"],
          ["rIdFtrFirst", officeRel("footer"), "footer1.xml"],
        ] as [string, string, string][])
      : []),
  ];
  return zipArchive([
    { path: "[Content_Types].xml", text: contentTypesXml(watermark) },
    {
      path: "_rels/.rels",
      text: relationshipsXml([
        ["rId1", officeRel("officeDocument"), "word/document.xml"],
        ["rId2", "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties", "docProps/core.xml"],
      ]),
    },
    { path: "word/document.xml", text: documentXml(input) },
    { path: "word/styles.xml", text: stylesXml(input.meta.font === "courier" ? "Courier New" : "Times New Roman") },
    { path: "word/header1.xml", text: headerXml(input) },
    ...(watermark
      ? [
          { path: "word/header2.xml", text: firstHeaderXml(input) },
          { path: "word/footer1.xml", text: footerXml(input) },
        ]
      : []),
    { path: "word/_rels/document.xml.rels", text: relationshipsXml(documentRels) },
    { path: "docProps/core.xml", text: coreXml(input) },
  ]);
}
