import { surfaceLook, nextSurface } from "./surfaces";
import { checkWritingSettings, defaultWritingSettings, readWritingSettings, writeWritingSettings, writingSettingsKey } from "./writingSettings";

beforeEach(() => localStorage.clear());

describe("writing settings", () => {
  it.each([
    ["a body size above the range", { bodySize: 30 }, { bodySize: 20 }],
    ["a threshold below the range", { sensoryThreshold: 5 }, { sensoryThreshold: 50 }],
    ["a stored string", { bodySize: "18" }, { bodySize: 15 }],
    ["NaN", { editorZoom: Number.NaN }, { editorZoom: 100 }],
    ["an unknown font", { bodyFont: "url(x)" }, { bodyFont: "Georgia, serif" }],
    ["a line height off its steps' range", { lineHeight: 3 }, { lineHeight: 2.2 }],
  ])("%s is mended field by field", (_case, stored, expected) => {
    expect(checkWritingSettings(stored)).toEqual({ ...defaultWritingSettings, ...expected });
  });

  it("a stored value with only bodySize keeps every other default; unreadable JSON gives the defaults", () => {
    localStorage.setItem(writingSettingsKey, JSON.stringify({ bodySize: 18 }));
    expect(readWritingSettings()).toEqual({ ...defaultWritingSettings, bodySize: 18 });
    localStorage.setItem(writingSettingsKey, "{not json");
    expect(readWritingSettings()).toEqual(defaultWritingSettings);
  });

  it("stores what it is given, clamped", () => {
    writeWritingSettings({ ...defaultWritingSettings, bodySize: 30 });
    expect(JSON.parse(localStorage.getItem(writingSettingsKey)!).bodySize).toBe(20);
  });
});

describe("surfaces", () => {
  it("the first surface is Warm under the dark theme, and the next press gives Dark", () => {
    expect(surfaceLook("light", true)).toMatchObject({ name: "Warm", editor: "#100d08", column: "#0b0906", text: "#9a8062" });
    expect(surfaceLook("light", false)).toMatchObject({ name: "Light", editor: "#ffffff", text: null });
    expect(surfaceLook(nextSurface("light"), true).name).toBe("Dark");
    expect(nextSurface(nextSurface(nextSurface("light")))).toBe("light");
  });
});
