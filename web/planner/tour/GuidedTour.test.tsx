import { act, fireEvent, render, screen } from "@testing-library/react";
import { GuidedTour } from "./GuidedTour";
import { tourSteps } from "./tourSteps";

const shownStep = () => document.querySelector("[data-guided-tour]")?.getAttribute("data-step");
const press = (key: string) => act(() => void fireEvent.keyDown(window, { key }));
const goTo = async (n: number) => {
  for (let i = 1; i < n; i++) await press("ArrowRight");
};

describe("the guided tour", () => {
  it("has 34 steps, the first and last in the centre", () => {
    expect(tourSteps).toHaveLength(34);
    expect(tourSteps[0]).toMatchObject({ id: "welcome", placement: "center", title: "Welcome to Plotvane" });
    expect(tourSteps[33]).toMatchObject({ id: "done", placement: "center", title: "That's the tour" });
  });

  it("walks with the arrow keys, never past either end, and starts again at step 1 when reopened", async () => {
    const onClose = vi.fn();
    const { rerender } = render(<GuidedTour open onClose={onClose} />);
    expect(screen.getByText("1 / 34")).toBeTruthy();
    await press("ArrowLeft");
    expect(shownStep()).toBe("welcome");
    await goTo(40);
    expect(shownStep()).toBe("done");
    expect(screen.getByText("34 / 34")).toBeTruthy();
    expect(screen.queryByText("Skip tour")).toBeNull();

    rerender(<GuidedTour open={false} onClose={onClose} />);
    rerender(<GuidedTour open onClose={onClose} />);
    expect(shownStep()).toBe("welcome");
  });

  it("centres the card over a fully darkened window when the step's element is missing", async () => {
    render(<GuidedTour open onClose={() => {}} />);
    await goTo(7); // "Dialogue Scene": the starter bar shows fewer tool cards
    expect(shownStep()).toBe("starter-dialogue");
    expect(document.querySelector("[data-tour-spotlight]")).toBeNull();
    const card = screen.getByRole("dialog", { name: "Dialogue Scene" });
    expect(card.style.top).toBe(`${window.innerHeight / 2 - 130}px`);
  });

  it("cuts the spotlight around an element that is there", async () => {
    const bar = document.createElement("div");
    bar.dataset.tour = "starter-beats-bar";
    bar.getBoundingClientRect = () => ({ top: 100, left: 200, right: 600, bottom: 140, width: 400, height: 40, x: 200, y: 100, toJSON: () => ({}) });
    bar.scrollIntoView = () => {};
    document.body.append(bar);
    render(<GuidedTour open onClose={() => {}} />);
    await press("ArrowRight");
    const hole = document.querySelector("[data-tour-spotlight]")!;
    expect([hole.getAttribute("x"), hole.getAttribute("y"), hole.getAttribute("width")]).toEqual(["192", "92", "416"]);
    expect(document.querySelectorAll(".tour-star")).toHaveLength(12);
    bar.remove();
  });

  it("closes on Escape and on Skip tour, and Get Started finishes", async () => {
    const onClose = vi.fn();
    const onFinish = vi.fn();
    render(<GuidedTour open onClose={onClose} onFinish={onFinish} />);
    fireEvent.click(screen.getByText("Skip tour"));
    await press("Escape");
    expect(onClose).toHaveBeenCalledTimes(2);
    await goTo(34);
    fireEvent.click(screen.getByRole("button", { name: "Get Started" }));
    expect(onFinish).toHaveBeenCalledTimes(1);
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
