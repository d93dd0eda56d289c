// Word-level difference of two token lists in linear space: the greedy
// shortest edit script, found by splitting at the middle snake of each range
// (divide and conquer), so a whole chapter needs memory in proportion to its
// length and not to its square.

type DiffKind = "same" | "ins" | "del";

export interface DiffPart {
  kind: DiffKind;
  text: string;
}

type Emit = (kind: DiffKind, tokens: readonly string[], from: number, to: number) => void;

/** Where a shortest path crosses the middle of the edit graph: the snake from (x, y) to (u, v). */
function middleSnake(a: readonly string[], aLo: number, aHi: number, b: readonly string[], bLo: number, bHi: number): [number, number, number, number] {
  const n = aHi - aLo;
  const m = bHi - bLo;
  const delta = n - m;
  const odd = (delta & 1) !== 0;
  const max = Math.ceil((n + m) / 2);
  const offset = max + 1;
  const forward = new Int32Array(2 * max + 3);
  const backward = new Int32Array(2 * max + 3);
  for (let d = 0; d <= max; d++) {
    for (let k = -d; k <= d; k += 2) {
      let x = k === -d || (k !== d && forward[offset + k - 1] < forward[offset + k + 1]) ? forward[offset + k + 1] : forward[offset + k - 1] + 1;
      let y = x - k;
      const x0 = x;
      const y0 = y;
      while (x < n && y < m && a[aLo + x] === b[bLo + y]) {
        x++;
        y++;
      }
      forward[offset + k] = x;
      const back = delta - k;
      if (odd && back >= -(d - 1) && back <= d - 1 && x + backward[offset + back] >= n) return [aLo + x0, bLo + y0, aLo + x, bLo + y];
    }
    for (let k = -d; k <= d; k += 2) {
      let x = k === -d || (k !== d && backward[offset + k - 1] < backward[offset + k + 1]) ? backward[offset + k + 1] : backward[offset + k - 1] + 1;
      let y = x - k;
      const x0 = x;
      const y0 = y;
      while (x < n && y < m && a[aHi - 1 - x] === b[bHi - 1 - y]) {
        x++;
        y++;
      }
      backward[offset + k] = x;
      const fore = delta - k;
      if (!odd && fore >= -d && fore <= d && x + forward[offset + fore] >= n) return [aHi - x, bHi - y, aHi - x0, bHi - y0];
    }
  }
  throw new Error("no middle snake");
}

function diffRange(a: readonly string[], aLo: number, aHi: number, b: readonly string[], bLo: number, bHi: number, emit: Emit): void {
  let start = 0;
  while (aLo + start < aHi && bLo + start < bHi && a[aLo + start] === b[bLo + start]) start++;
  if (start > 0) emit("same", a, aLo, aLo + start);
  aLo += start;
  bLo += start;
  let end = 0;
  while (aHi - end > aLo && bHi - end > bLo && a[aHi - 1 - end] === b[bHi - 1 - end]) end++;
  aHi -= end;
  bHi -= end;
  if (aLo === aHi) emit("ins", b, bLo, bHi);
  else if (bLo === bHi) emit("del", a, aLo, aHi);
  else {
    const [x, y, u, v] = middleSnake(a, aLo, aHi, b, bLo, bHi);
    diffRange(a, aLo, x, b, bLo, y, emit);
    if (u > x) emit("same", a, x, u);
    diffRange(a, u, aHi, b, v, bHi, emit);
  }
  if (end > 0) emit("same", a, aHi, aHi + end);
}

/**
 * The tokens of `before` and `after` as kept, inserted and deleted runs.
 * Within each changed run the inserted text comes before the deleted text.
 */
export function tokenDiff(before: readonly string[], after: readonly string[]): DiffPart[] {
  const parts: DiffPart[] = [];
  let ins = "";
  let del = "";
  const flushChange = () => {
    if (ins) parts.push({ kind: "ins", text: ins });
    if (del) parts.push({ kind: "del", text: del });
    ins = "";
    del = "";
  };
  diffRange(before, 0, before.length, after, 0, after.length, (kind, tokens, from, to) => {
    if (from >= to) return;
    const text = tokens.slice(from, to).join("");
    if (kind === "ins") ins += text;
    else if (kind === "del") del += text;
    else {
      flushChange();
      const last = parts[parts.length - 1];
      if (last?.kind === "same") last.text += text;
      else parts.push({ kind: "same", text });
    }
  });
  flushChange();
  return parts;
}

/** A line's runs of non-space and of space. */
export function tokensOf(line: string): string[] {
  return line.match(/\S+|\s+/g) ?? [];
}
