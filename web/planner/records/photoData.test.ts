// @vitest-environment node
import { isDrawingFileType, isPhotoDataUrl } from "./photoData";

describe("the photos the page draws", () => {
  it.each([
    ["a JPEG data URL", "data:image/jpeg;base64,/9j/4AAQ", true],
    ["a PNG data URL", "data:image/png;base64,iVBORw0K", true],
    ["a WebP data URL", "data:image/webp;base64,UklGRg==", true],
    ["a GIF data URL", "data:image/gif;base64,R0lGODlh", true],
    ["a data URL with its kind in capitals", "DATA:IMAGE/PNG;base64,iVBORw0K", true],
    ["an SVG data URL", "data:image/svg+xml;base64,PHN2Zz4=", false],
    ["an SVG data URL with a charset", "data:image/svg+xml;charset=utf-8,<svg/>", false],
    ["a kind that only begins like a raster one", "data:image/pngx;base64,AA", false],
    ["an HTML data URL", "data:text/html,<script>1</script>", false],
    ["a web address", "http://example.org/photo.jpg", false],
    ["a secure web address", "https://example.org/photo.png", false],
    ["a script address", "javascript:alert(1)", false],
    ["not a text", 7, false],
  ])("%s is drawn: %s", (_, value, drawn) => {
    expect(isPhotoDataUrl(value)).toBe(drawn);
  });

  it("refuses to read drawings as photos, and only them", () => {
    expect(["image/svg+xml", "image/svg", "application/xml"].map(isDrawingFileType)).toEqual([true, true, true]);
    expect(["image/jpeg", "image/png", "image/webp", "image/gif", "image/bmp"].map(isDrawingFileType)).toEqual([false, false, false, false, false]);
  });
});
