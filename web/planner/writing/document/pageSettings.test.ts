import { fontSizeKey, lineSpacingKey, readFontSize, readLineSpacing, steppedFontSize, steppedLineSpacing, storeLineSpacing } from "./pageSettings";

describe("manuscript page settings", () => {
  beforeEach(() => localStorage.clear());

  it.each([
    [2.8, 1, 3.0],
    [3.0, 1, 3.0],
    [1.4, -1, 1.2],
    [1.2, -1, 1.2],
    [1.4, 1, 1.6],
  ] as const)("line spacing %s stepped %s gives %s", (from, direction, to) => {
    expect(steppedLineSpacing(from, direction)).toBe(to);
  });

  it("walks the spacing up from 1.2 in exact tenths and stores them as such", () => {
    let spacing = 1.2;
    const seen: string[] = [];
    for (let i = 0; i < 10; i++) {
      spacing = steppedLineSpacing(spacing, 1);
      storeLineSpacing(spacing);
      seen.push(localStorage.getItem(lineSpacingKey)!);
    }
    expect(seen).toEqual(["1.4", "1.6", "1.8", "2.0", "2.2", "2.4", "2.6", "2.8", "3.0", "3.0"]);
  });

  it("stops the font size at 12 and 24", () => {
    expect([steppedFontSize(12, -1), steppedFontSize(13, -1), steppedFontSize(24, 1)]).toEqual([12, 12, 24]);
  });

  it.each([
    ["absent", null, null, 16, 1.8],
    ["unreadable", "big", "wide", 16, 1.8],
    ["out of range", "40", "9", 24, 3.0],
    ["stored", "14", "2.2", 14, 2.2],
  ])("reads %s settings", (_, size, spacing, font, line) => {
    if (size !== null) localStorage.setItem(fontSizeKey, size);
    if (spacing !== null) localStorage.setItem(lineSpacingKey, spacing);
    expect([readFontSize(), readLineSpacing()]).toEqual([font, line]);
  });

  it("falls back to the defaults when storage throws", () => {
    const spy = vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    expect([readFontSize(), readLineSpacing()]).toEqual([16, 1.8]);
    spy.mockRestore();
  });
});
