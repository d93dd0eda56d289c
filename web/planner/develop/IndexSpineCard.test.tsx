import { fireEvent, render, screen } from "@testing-library/react";
import { IndexSpineCard, spineColors } from "./IndexSpineCard";

describe("index spine card", () => {
  it.each([
    ["a fill label fills the spine, dark text on a light fill", "fill:#fef9c3", false, "#fef9c3", null, "#1e293b"],
    ["a dark fill gets light text", "fill:#0f172a", false, "#0f172a", null, "#f8fafc"],
    ["an accent label draws only the strip", "accent:#6366f1", false, "#ffffff", "#6366f1", "#1e293b"],
    ["no label on the dark theme", null, true, "rgb(43,62,80)", null, "#f8fafc"],
    ["a named colour from a file is not drawn", "fill:red", false, "#ffffff", null, "#1e293b"],
    ["a style injection from a file is not drawn", "accent:#fff;background:url(x)", false, "#ffffff", null, "#1e293b"],
    ["three digits are not drawn", "fill:#fff", true, "rgb(43,62,80)", null, "#f8fafc"],
  ])("%s", (_name, label, obsidian, background, strip, text) => {
    expect(spineColors(label, obsidian)).toEqual({ background, strip, text });
  });

  it("the picker sets a fill or accent label and removes a label; a card click opens the beat writer", () => {
    const calls: string[] = [];
    const props = {
      slot: 3,
      title: "",
      status: null,
      sceneLabel: "04",
      isObsidian: false,
      dimmed: false,
      active: false,
      onOpen: (slot: number) => calls.push(`open ${slot}`),
      onSetStatus: () => {},
      onColorChange: (slot: number, label: string | null) => calls.push(`colour ${slot} ${label}`),
    };
    const { rerender } = render(<IndexSpineCard {...props} colorLabel={null} />);
    expect(screen.getByText("Untitled")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Card colour" }));
    expect(screen.queryByText("Remove colour")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Accent strip #6366f1" }));
    expect(calls).toEqual(["colour 3 accent:#6366f1"]);

    rerender(<IndexSpineCard {...props} colorLabel="fill:bogus" />);
    fireEvent.click(screen.getByRole("button", { name: "Card colour" }));
    fireEvent.click(screen.getByText("Remove colour"));
    fireEvent.click(screen.getByText("04"));
    expect(calls).toEqual(["colour 3 accent:#6366f1", "colour 3 null", "open 3"]);
  });
});
