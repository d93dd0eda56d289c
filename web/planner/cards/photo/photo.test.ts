import { acceptsPhotoDrag } from "./photoDrag";
import { dragFraming, wheelScale } from "./photoFraming";
import { importPhoto, scaledSize, undecodableImageMessage } from "./photoImport";
import { addSubject, subjectPromptFor } from "./photoSubject";
import { readSlotPhoto } from "./slotPhoto";

describe("photo scaling", () => {
  it.each([
    [1400, 700, 700, 350],
    [500, 300, 500, 300],
    [700, 2100, 233, 700],
    [1001, 1001, 700, 700],
  ])("%i × %i is stored as %i × %i", (width, height, w, h) => {
    expect(scaledSize(width, height)).toEqual({ width: w, height: h });
  });
});

describe("framing", () => {
  const start = { cropX: 10, cropY: -10, scale: 1 };

  it("moves by the drag as a share of the frame, stopping at ±50", () => {
    expect(dragFraming(start, 96, 0, 192)).toEqual({ cropX: 50, cropY: -10, scale: 1 });
    expect(dragFraming(start, -19.2, 25.6, 192)).toEqual({ cropX: 0, cropY: 0, scale: 1 });
    expect(dragFraming(start, -5000, -5000, 192)).toEqual({ cropX: -50, cropY: -50, scale: 1 });
  });

  it("assumes a 192 px frame when it cannot be measured", () => {
    expect(dragFraming(start, 19.2, 0, 0).cropX).toBeCloseTo(20);
  });

  it.each([
    [1, -100, 1.3],
    [1, 100, 0.7],
    [1, 10_000, 0.2],
    [2.9, -10_000, 3],
  ])("zooms %d by a wheel of %d to %d", (scale, deltaY, expected) => {
    expect(wheelScale(scale, deltaY)).toBeCloseTo(expected);
  });
});

describe("photo drags", () => {
  it.each<[string, string[], boolean]>([
    ["a file", ["Files"], true],
    ["a file with a link", ["text/uri-list", "Files"], true],
    ["a board card", ["text/plain"], false],
    ["a board drag without data", [], false],
    ["a Chapters view entry", ["orphan-slot"], false],
    ["a dragged link", ["text/uri-list", "text/html"], false],
  ])("%s: accepted %j", (_label, types, accepted) => {
    expect(acceptsPhotoDrag(types)).toBe(accepted);
  });
});

describe("stored photos", () => {
  it("keeps a photo's framing within its limits", () => {
    expect(readSlotPhoto({ dataUrl: "data:image/jpeg;base64,AA", cropX: 80, cropY: "x", scale: 9, subtitle: "Costume" })).toEqual({
      dataUrl: "data:image/jpeg;base64,AA",
      cropX: 50,
      cropY: 0,
      scale: 3,
      subtitle: "Costume",
    });
  });

  it.each([
    ["a script address", { dataUrl: "javascript:alert(1)" }],
    ["a style breakout", { dataUrl: "x) ; background:url(http://evil" }],
    ["a non-image data URL", { dataUrl: "data:text/html,<script>" }],
    ["a remote address", { dataUrl: "http://example.com/a.jpg" }],
    ["no picture", { cropX: 0 }],
    ["not a record", "data:image/png;base64,AA"],
  ])("shows nothing for %s", (_label, stored) => {
    expect(readSlotPhoto(stored)).toBeNull();
  });
});

describe("importing a picture", () => {
  class StubImage {
    static width = 0;
    static sources: string[] = [];
    naturalWidth = StubImage.width;
    naturalHeight = StubImage.width / 2;
    onload: (() => void) | null = null;
    onerror: (() => void) | null = null;
    set src(value: string) {
      StubImage.sources.push(value);
      queueMicrotask(() => (StubImage.width > 0 ? this.onload?.() : this.onerror?.()));
    }
  }

  beforeEach(() => {
    StubImage.sources = [];
    vi.stubGlobal("Image", StubImage);
  });
  afterEach(() => vi.unstubAllGlobals());

  it("refuses a picture the web view cannot decode, with a message", async () => {
    StubImage.width = 0;
    expect(await importPhoto(new Blob(["not a picture"], { type: "image/png" }))).toEqual({ error: undecodableImageMessage });
  });

  it.each([["image/svg+xml"], ["image/svg"], ["text/xml"]])("refuses a drawing (%s) with a message before the web view reads it", async (type) => {
    StubImage.width = 100;
    const drawing = '<?xml version="1.0"?><!DOCTYPE svg [<!ENTITY a "aaaa">]><svg xmlns="http://www.w3.org/2000/svg"><text>&a;</text></svg>';
    expect(await importPhoto(new Blob([drawing], { type }))).toEqual({ error: undecodableImageMessage });
    expect(StubImage.sources).toEqual([]);
  });

  it("re-encodes a decoded picture as a scaled JPEG", async () => {
    StubImage.width = 1400;
    const drawn: number[][] = [];
    const canvas = {
      width: 0,
      height: 0,
      getContext: () => ({ drawImage: (_image: unknown, ...box: number[]) => drawn.push(box) }),
      toDataURL: (type: string, quality: number) => `data:${type};q=${quality},AAAA`,
    };
    const create = document.createElement.bind(document);
    vi.spyOn(document, "createElement").mockImplementation((tag: string) =>
      tag === "canvas" ? (canvas as unknown as HTMLCanvasElement) : create(tag),
    );
    expect(await importPhoto(new Blob(["x"], { type: "image/png" }))).toEqual({ dataUrl: "data:image/jpeg;q=0.52,AAAA" });
    expect(drawn).toEqual([[0, 0, 700, 350]]);
    vi.restoreAllMocks();
  });

  it("refuses a picture when the web view cannot draw", async () => {
    StubImage.width = 100;
    const create = document.createElement.bind(document);
    vi.spyOn(document, "createElement").mockImplementation((tag: string) =>
      tag === "canvas" ? ({ getContext: () => null } as unknown as HTMLCanvasElement) : create(tag),
    );
    expect(await importPhoto(new Blob(["x"], { type: "image/png" }))).toEqual({ error: undecodableImageMessage });
    vi.restoreAllMocks();
  });
});

describe("subject prompt", () => {
  const all = { onAddChar: () => {}, onAddLocation: () => {}, onAddPlantPayoff: () => {} };

  it.each([
    ["Character", "character"],
    ["Creature", "character"],
    ["Location", "location"],
    ["Object", "plant"],
    ["Symbol", "plant"],
    ["Costume", null],
    ["Technology", null],
    ["Inspiration", null],
  ])("the type %s prompts for %j", (type, target) => {
    expect(subjectPromptFor(type, all)?.target ?? null).toBe(target);
  });

  it("asks nothing when the card cannot take the subject", () => {
    expect(subjectPromptFor("Character", {})).toBeNull();
  });

  it("adds a new character to the project and the scene, with the photo as its picture", () => {
    const calls: unknown[] = [];
    const handlers = {
      onAddChar: (name: string) => calls.push(["add", name]),
      onCharsChange: (chars: string[]) => calls.push(["scene", chars]),
      onCharPhotosChange: (photos: Record<string, string>) => calls.push(["photos", photos]),
    };
    const context = { chars: ["Ann"], allChars: ["Ann"], allLocationNames: [], charPhotos: { Ann: "data:image/jpeg,a" }, photoDataUrl: "data:image/jpeg,b" };
    addSubject(subjectPromptFor("Creature", handlers)!, "  Wolf ", context, handlers);
    expect(calls).toEqual([
      ["add", "Wolf"],
      ["scene", ["Ann", "Wolf"]],
      ["photos", { Ann: "data:image/jpeg,a", Wolf: "data:image/jpeg,b" }],
    ]);
  });

  it("adds objects and symbols as plants of their type, and known locations without adding them again", () => {
    const calls: unknown[] = [];
    const handlers = {
      onAddPlantPayoff: (name: string, type: string) => calls.push(["plant", name, type]),
      onAddLocation: (name: string) => calls.push(["add", name]),
      onLocationChange: (name: string | null) => calls.push(["location", name]),
    };
    const context = { chars: [], allChars: [], allLocationNames: ["Harbour"], charPhotos: {}, photoDataUrl: null };
    addSubject(subjectPromptFor("Symbol", handlers)!, "Crown", context, handlers);
    addSubject(subjectPromptFor("Location", handlers)!, "Harbour", context, handlers);
    addSubject(subjectPromptFor("Object", handlers)!, "   ", context, handlers);
    expect(calls).toEqual([
      ["plant", "Crown", "symbol"],
      ["location", "Harbour"],
    ]);
  });
});
