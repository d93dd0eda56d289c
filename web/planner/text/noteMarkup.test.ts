import { readStoryTag } from "./noteMarkup";
import { sanitizeHtml } from "./sanitizeHtml";

function tagFrom(html: string): Element {
  const holder = document.createElement("div");
  holder.innerHTML = html;
  return holder.querySelector(".beat-marker")!;
}

function storyTag(color: string | null): string {
  const colorAttribute = color === null ? "" : ` data-bm-color="${color.replace(/"/g, "&quot;")}"`;
  return `<p><span class="beat-marker bm-sq" data-bm-type="sq" data-bm-id="sq-1"${colorAttribute}>x</span></p>`;
}

describe("story-tag colours", () => {
  it.each([
    // [stored value, colour read back, kept by the sanitiser]
    ["#0d9488", "#0d9488", true],
    ["#3B82F6", "#3B82F6", true],
    [null, "#6b7280", false],
    ["", "#6b7280", false],
    ["red", "#6b7280", false],
    ["red;background:url(x)", "#6b7280", false],
    ["#0d9488;background:url(x)", "#6b7280", false],
    ['#0d9488" onmouseover="x()', "#6b7280", false],
    ["#fff", "#6b7280", false],
    ["#0d948899", "#6b7280", false],
    ["#0d948g", "#6b7280", false],
    ["rgb(1,2,3)", "#6b7280", false],
    ["var(--x)", "#6b7280", false],
  ] as const)("%j reads as %s", (stored, readBack, kept) => {
    expect(readStoryTag(tagFrom(storyTag(stored))).color).toBe(readBack);

    const cleaned = tagFrom(sanitizeHtml(storyTag(stored)));
    expect(cleaned.hasAttribute("data-bm-color")).toBe(kept);
    if (kept) expect(cleaned.getAttribute("data-bm-color")).toBe(stored);
    expect(readStoryTag(cleaned).color).toBe(readBack);
    expect(cleaned.getAttribute("data-bm-id")).toBe("sq-1");
  });

  it("reads the other fields of a tag, with the defaults of a bare span", () => {
    const bare = readStoryTag(tagFrom('<span class="beat-marker">x</span>'));
    expect(bare).toEqual({ type: "sq", id: "", label: "", color: "#6b7280", instanceId: "" });
  });
});
