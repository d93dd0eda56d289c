import { lastMarkerColor, newStoryMarker, rememberMarkerColor } from "./storyMarkers";

describe("story markers", () => {
  it("gives new markers the colour last chosen, by default the first chapter colour", () => {
    expect(lastMarkerColor()).toBe("#6366f1");
    rememberMarkerColor("#f43f5e");
    expect(localStorage.getItem("pv-last-marker-color")).toBe("#f43f5e");
    expect(newStoryMarker(4)).toMatchObject({ label: "Day 1", color: "#f43f5e", position: 4 });
  });

  it("ignores a stored value that is not a colour", () => {
    localStorage.setItem("pv-last-marker-color", "url(javascript:x)");
    expect(lastMarkerColor()).toBe("#6366f1");
  });

  it("makes ids from the creation time and a random part", () => {
    expect(newStoryMarker(0, "#000000", 1700000000000).id).toMatch(/^m-1700000000000-[0-9a-z]+$/);
  });
});
