// RTF of a package's documents to the simple HTML of notes: paragraphs, bold
// and italic. A small tokenizer of our own: groups carry whether their text
// is kept, their bold and italic and how many fallback characters follow a
// Unicode escape; header tables, pictures and embedded objects never become
// prose. The conversion hands back control every few thousand characters,
// so that a caller can let the window answer while a long document converts.

/** Destinations whose content is never the document's text: tables, page furniture, pictures and objects. */
const ignoredDestinations = new Set([
  "fonttbl",
  "colortbl",
  "stylesheet",
  "info",
  "expandedcolortbl",
  "pgdsctbl",
  "listtable",
  "listoverridetable",
  "rsidtbl",
  "generator",
  "themedata",
  "colorschememapping",
  "latentstyles",
  "datastore",
  "header",
  "headerl",
  "headerr",
  "headerf",
  "footer",
  "footerl",
  "footerr",
  "footerf",
  "pict",
  "shppict",
  "nonshppict",
  "object",
]);

/** Control words that stand for one character. */
const characterWords: Readonly<Record<string, string>> = {
  emdash: "\u2014",
  endash: "\u2013",
  lquote: "\u2018",
  rquote: "\u2019",
  ldblquote: "\u201C",
  rdblquote: "\u201D",
  bullet: "\u2022",
  emspace: "\u2003",
  enspace: "\u2002",
};

// Bytes 128 to 159 of Windows-1252; the ones it leaves undefined keep their code point.
const cp1252High =
  "\u20AC\u0081\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u008D\u017D\u008F" +
  "\u0090\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u0161\u203A\u0153\u009D\u017E\u0178";

const byteTables = new Map<number, readonly string[]>();

/**
 * The characters of the 256 bytes of a Windows code page. 1252, and pages we
 * do not decode, by its own table (some engines decode 1252 as Latin-1).
 */
function byteTable(codePage: number): readonly string[] {
  const page = codePage >= 1250 && codePage <= 1258 ? codePage : 1252;
  let table = byteTables.get(page);
  if (!table) {
    const bytes = Uint8Array.from({ length: 256 }, (_, i) => i);
    table =
      page === 1252
        ? Array.from(bytes, (b) => (b >= 0x80 && b < 0xa0 ? cp1252High[b - 0x80] : String.fromCharCode(b)))
        : Array.from(new TextDecoder(`windows-${page}`).decode(bytes));
    byteTables.set(page, table);
  }
  return table;
}

interface Group {
  ignored: boolean;
  bold: boolean;
  italic: boolean;
  /** Fallback characters skipped after each \u. */
  uc: number;
}

const placeholder = /<!?\$Scr_[^>]*>/g;

const escapeText = (text: string) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

const isLetter = (c: string) => (c >= "a" && c <= "z") || (c >= "A" && c <= "Z");
const isDigit = (c: string) => c >= "0" && c <= "9";
const isHex = (c: string) => /^[0-9a-fA-F]$/.test(c);

/** Characters converted between two hand-backs. */
const sliceChars = 1 << 16;

/** Plain text up to the next brace, backslash or line break. */
const plainRun = /[^{}\\\r\n]+/y;

/** The conversion, handing back control now and then; its value is the HTML. */
export function* rtfConversion(rtf: string): Generator<void, string> {
  if (!rtf.includes("\\rtf")) return "";
  const paragraphs: string[] = [];
  const stack: Group[] = [{ ignored: false, bold: false, italic: false, uc: 1 }];
  let codePage = 1252;
  let pending = "";
  let paragraph = "";
  let strongOpen = false;
  let emOpen = false;
  let i = 0;

  const top = () => stack[stack.length - 1];

  const flush = () => {
    const text = pending.replace(placeholder, "");
    pending = "";
    if (top().ignored || text === "") return;
    const { bold, italic } = top();
    if (bold && !strongOpen) {
      paragraph += "<strong>";
      strongOpen = true;
    }
    if (italic && !emOpen) {
      paragraph += "<em>";
      emOpen = true;
    }
    paragraph += escapeText(text);
  };
  const closeTags = () => {
    if (emOpen) paragraph += "</em>";
    if (strongOpen) paragraph += "</strong>";
    emOpen = strongOpen = false;
  };
  const endParagraph = () => {
    flush();
    closeTags();
    const text = paragraph.trim();
    if (text) paragraphs.push(text);
    paragraph = "";
  };
  /** Bold and italic belong to their group: a change closes the open tags before the next text. */
  const setFormat = (bold: boolean, italic: boolean) => {
    flush();
    const group = top();
    if (group.bold === bold && group.italic === italic) return;
    closeTags();
    group.bold = bold;
    group.italic = italic;
  };
  const addText = (text: string) => {
    if (!top().ignored) pending += text;
  };

  /** Skips the fallback of a Unicode escape: characters, or "\'hh" as one; a brace or another control word ends it. */
  const skipFallback = (count: number) => {
    for (let n = 0; n < count && i < rtf.length; n++) {
      const c = rtf[i];
      if (c === "{" || c === "}") return;
      if (c === "\\") {
        if (rtf[i + 1] === "'" && isHex(rtf[i + 2] ?? "") && isHex(rtf[i + 3] ?? "")) i += 4;
        else return;
      } else if (c === "\r" || c === "\n") {
        n--;
        i++;
      } else {
        i++;
      }
    }
  };

  const controlWord = (word: string, param: number | null) => {
    const group = top();
    if (ignoredDestinations.has(word)) {
      flush();
      group.ignored = true;
      return;
    }
    if (word === "NeXTGraphic") {
      // The attachment's own group holds the file name; its parent holds the attachment character.
      flush();
      group.ignored = true;
      if (stack.length > 2) stack[stack.length - 2].ignored = true;
      return;
    }
    if (word === "bin") {
      flush();
      i += Math.max(0, param ?? 0);
      return;
    }
    if (word === "par" || word === "pard" || word === "line") {
      if (group.ignored) return;
      endParagraph();
      return;
    }
    if (word === "b") return setFormat(param !== 0, group.italic);
    if (word === "i") return setFormat(group.bold, param !== 0);
    if (word === "plain") return setFormat(false, false);
    if (word === "uc") {
      group.uc = Math.max(0, param ?? 1);
      return;
    }
    if (word === "ansicpg") {
      if (param !== null) codePage = param;
      return;
    }
    if (word === "u" && param !== null) {
      addText(String.fromCharCode(param < 0 ? param + 65536 : param));
      skipFallback(group.uc);
      return;
    }
    const character = Object.hasOwn(characterWords, word) ? characterWords[word] : undefined;
    if (character !== undefined) {
      addText(character);
      return;
    }
    flush();
  };

  let sliceEnd = sliceChars;
  while (i < rtf.length) {
    if (i >= sliceEnd) {
      yield;
      sliceEnd = i + sliceChars;
    }
    const c = rtf[i];
    if (c === "{") {
      flush();
      stack.push({ ...top() });
      i++;
    } else if (c === "}") {
      flush();
      if (stack.length > 1) {
        const { bold, italic } = stack[stack.length - 2];
        const leaving = top();
        if (leaving.bold !== bold || leaving.italic !== italic) closeTags();
        stack.pop();
      }
      i++;
    } else if (c === "\\") {
      const next = rtf[i + 1] ?? "";
      if (next === "\\" || next === "{" || next === "}") {
        addText(next);
        i += 2;
      } else if (next === "\n" || next === "\r") {
        if (!top().ignored) endParagraph();
        i += 2;
      } else if (next === "'" && isHex(rtf[i + 2] ?? "") && isHex(rtf[i + 3] ?? "")) {
        addText(byteTable(codePage)[parseInt(rtf.slice(i + 2, i + 4), 16)]);
        i += 4;
      } else if (next === "*") {
        flush();
        top().ignored = true;
        i += 2;
      } else if (isLetter(next)) {
        let end = i + 1;
        while (end < rtf.length && isLetter(rtf[end])) end++;
        const word = rtf.slice(i + 1, end);
        let numberEnd = end;
        if (rtf[numberEnd] === "-" && isDigit(rtf[numberEnd + 1] ?? "")) numberEnd++;
        while (numberEnd < rtf.length && isDigit(rtf[numberEnd])) numberEnd++;
        const param = numberEnd > end ? Number(rtf.slice(end, numberEnd)) : null;
        i = rtf[numberEnd] === " " ? numberEnd + 1 : numberEnd;
        controlWord(word, param);
      } else {
        // Control symbols: a non-breaking space and hyphen are text, the optional hyphen and the rest are not.
        if (next === "~") addText("\u00A0");
        else if (next === "_") addText("\u2011");
        i += 2;
      }
    } else if (c === "\n" || c === "\r") {
      i++;
    } else {
      plainRun.lastIndex = i;
      plainRun.test(rtf);
      addText(rtf.slice(i, plainRun.lastIndex));
      i = plainRun.lastIndex;
    }
  }
  endParagraph();
  return paragraphs.map((p) => `<p>${p}</p>`).join("");
}

export function rtfToHtml(rtf: string): string {
  const steps = rtfConversion(rtf);
  for (let step = steps.next(); ; step = steps.next()) if (step.done) return step.value;
}
