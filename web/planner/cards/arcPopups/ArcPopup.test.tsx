import { fireEvent, render, screen } from "@testing-library/react";
import type { CardStoryQuestion } from "../scene/arcRows";
import { ArcPopup, type ArcPopupCallbacks } from "./ArcPopup";

const questions: CardStoryQuestion[] = [
  { id: "a", text: "Will Mara stay?", type: "central", status: "open" },
  { id: "b", text: "Is the storm over?", type: "theme", status: "open" },
  { id: "c", text: "Who owns the boat?", type: "subplot", status: "open" },
  { id: "d", text: "Can Jonas swim?", type: "central", status: "open" },
];

function show(callbacks: ArcPopupCallbacks = {}, card = { uid: null, slotIndex: 2 as number | null, stackIndex: null }) {
  const onClose = vi.fn();
  render(
    <ArcPopup
      popup={{ kind: "sq", anchor: { top: 10, bottom: 30, left: 10, right: 60 } }}
      form="scene"
      card={{ ...card, chars: ["Mara"] }}
      lists={() => ({ questions, plants: [] })}
      callbacks={() => callbacks}
      onClose={onClose}
    />,
  );
  return onClose;
}

const sectionTitles = () => [...document.querySelectorAll("[data-popup-section]")].map((s) => s.getAttribute("data-popup-section"));

describe("scene-card question popup", () => {
  it("drops the suggestions while filtering and shows the filtered questions by type", () => {
    show();
    expect(sectionTitles()).toEqual(["Suggested", "Central", "Theme", "Sub Plot"]);
    fireEvent.change(screen.getByPlaceholderText("Filter questions…"), { target: { value: "mara" } });
    expect(sectionTitles()).toEqual(["Central"]);
    fireEvent.change(screen.getByPlaceholderText("Filter questions…"), { target: { value: "ship" } });
    expect(document.querySelector("[data-popup-empty]")?.textContent).toBe('No questions match "ship"');
  });

  it("folds a type group from its header", () => {
    show();
    fireEvent.click(screen.getByRole("button", { name: /^Theme \(1\)/ }));
    expect(document.querySelector('[data-popup-row="b"]')).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: /^Theme \(1\)/ }));
    expect(document.querySelector('[data-popup-row="b"]')).not.toBeNull();
  });

  it("Escape clears the filter first, then closes; in the new-question field it closes", () => {
    const onClose = show();
    const filter = screen.getByPlaceholderText("Filter questions…");
    fireEvent.change(filter, { target: { value: "storm" } });
    fireEvent.keyDown(filter, { key: "Escape" });
    expect((filter as HTMLInputElement).value).toBe("");
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(filter, { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(screen.getByPlaceholderText("Raise a new question…"), { key: "Escape" });
    expect(onClose).toHaveBeenCalledTimes(2);
  });

  it("closes on a press outside, not on one inside or on its own button", () => {
    const onClose = show();
    const button = document.createElement("button");
    button.setAttribute("data-sq-popup", "");
    document.body.append(button);
    fireEvent.mouseDown(screen.getByPlaceholderText("Filter questions…"));
    fireEvent.mouseDown(button);
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.mouseDown(document.body);
    expect(onClose).toHaveBeenCalledTimes(1);
    button.remove();
  });

  it("shows the toggles disabled on a card with neither uid nor slot", () => {
    const link = vi.fn();
    show({ onLinkStoryQuestion: link }, { uid: null, slotIndex: null, stackIndex: null });
    const raised = screen.getAllByRole("button", { name: "raised" })[0] as HTMLButtonElement;
    expect(raised.disabled).toBe(true);
  });
});

describe("stack-card popups", () => {
  const stacked = [
    { id: "end", text: "Will the boat sink?", type: "central", status: "open", answeredAt: 2, answeredStackIdx: 1 },
    { id: "primary", text: "Who called?", type: "theme", status: "open", raisedAt: 2 },
    { id: "dropped", text: "Why the fog?", type: "theme", status: "dropped" },
  ];

  function showStack(callbacks: ArcPopupCallbacks, card: { uid: string | null; slotIndex: number | null; stackIndex: number | null }) {
    render(
      <ArcPopup
        popup={{ kind: "sq", anchor: { top: 10, bottom: 30, left: 10, right: 60 } }}
        form="stack"
        card={card}
        lists={() => ({ questions: stacked, plants: [] })}
        callbacks={() => callbacks}
        onClose={() => {}}
      />,
    );
  }

  it("lists what is raised at the stacked card, then the others not dropped, and sends the slot or null", () => {
    const sent: unknown[][] = [];
    showStack({ onLinkStoryQuestion: (...args) => sent.push(args), onToggleStageQuestion: (...args) => sent.push(args) }, { uid: null, slotIndex: 2, stackIndex: 1 });
    expect(sectionTitles()).toEqual(["Raised here", "Other questions"]);
    const row = (id: string) => document.querySelector(`[data-popup-row="${id}"]`) as HTMLElement;
    expect(row("dropped")).toBeNull();
    const button = (id: string, name: string) => [...row(id).querySelectorAll("button")].find((b) => b.textContent === name)!;
    expect(button("end", "answered").getAttribute("aria-pressed")).toBe("true");
    expect(button("primary", "raised").getAttribute("aria-pressed")).toBe("false");
    fireEvent.click(button("end", "answered"));
    fireEvent.click(button("primary", "raised"));
    fireEvent.click(button("primary", "stage"));
    expect(sent).toEqual([
      ["end", "answeredAt", null, null],
      ["primary", "raisedAt", 2, null],
      ["primary", 2, null],
    ]);
  });

  it("shows its own empty text", () => {
    render(
      <ArcPopup
        popup={{ kind: "pp", anchor: { top: 10, bottom: 30, left: 10, right: 60 } }}
        form="stack"
        card={{ uid: "u", slotIndex: 0, stackIndex: 0 }}
        lists={() => ({ questions: [], plants: [] })}
        callbacks={() => ({})}
        onClose={() => {}}
      />,
    );
    expect(screen.getByRole("dialog", { name: "Plants & Payoffs" }).querySelector("[data-popup-empty]")?.textContent).toBe(
      "No plants yet.Name one above to get started.",
    );
  });
});
