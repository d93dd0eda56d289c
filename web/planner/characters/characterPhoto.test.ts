// @vitest-environment node
import { describe, expect, it } from "vitest";
import { characterPhotoSize, encodePhoto, loadCharacterPhoto, loadLocationPhoto, locationPhotoSize } from "./characterPhoto";

describe("photo sizes", () => {
  it.each([
    [4000, 1000, { width: 512, height: 128 }, { width: 800, height: 200 }],
    [1000, 4000, { width: 128, height: 512 }, { width: 200, height: 800 }],
    [300, 200, { width: 300, height: 200 }, { width: 300, height: 200 }],
  ])("%i × %i", (w, h, character, location) => {
    expect(characterPhotoSize(w, h)).toEqual(character);
    expect(locationPhotoSize(w, h)).toEqual(location);
  });
});

describe("photo refusals", () => {
  const file = (type: string, size = 10) => new File([new Uint8Array(size)], "p", { type });
  it.each([
    [loadCharacterPhoto, file("image/gif"), "Only JPG and PNG files are allowed."],
    [loadCharacterPhoto, file("image/png", 6_291_457), "Image must be under 6 MB."],
    [loadLocationPhoto, file("image/webp"), "Only JPEG and PNG files are accepted."],
    [loadLocationPhoto, file("image/jpeg", 6_291_457), "Image must be under 6 MB."],
  ])("%#", async (load, f, message) => {
    await expect(load(f)).rejects.toThrow(message);
  });
});

describe("encoding", () => {
  it("keeps WebP where the engine writes it, else JPEG at the same quality", () => {
    const canvas = (writesWebp: boolean) => {
      const calls: [string, number][] = [];
      const c = {
        calls,
        toDataURL: (type: string, q: number) => {
          calls.push([type, q]);
          return type === "image/webp" && !writesWebp ? "data:image/png;base64,AA" : `data:${type};base64,AA`;
        },
      };
      return c;
    };
    const webp = canvas(true);
    expect(encodePhoto(webp as unknown as HTMLCanvasElement, 0.75)).toBe("data:image/webp;base64,AA");
    const png = canvas(false);
    expect(encodePhoto(png as unknown as HTMLCanvasElement, 0.72)).toBe("data:image/jpeg;base64,AA");
    expect(png.calls).toEqual([["image/webp", 0.72], ["image/jpeg", 0.72]]);
  });
});
