import { fireEvent, render, screen } from "@testing-library/react";
import { SceneRefSelect } from "./SceneRefSelect";

describe("scene select", () => {
  it("shows a chosen place past the option limit, reports choices, the placeholder as no place, and keeps mouse presses to itself", () => {
    const slots = Array.from({ length: 300 }, () => null);
    const stacks = slots.map((_, slot) => (slot === 250 ? ["Aside"] : null));
    const onChange = vi.fn();
    const behind = vi.fn();
    render(
      <div onMouseDown={behind}>
        <SceneRefSelect aria-label="Raised in" value={250} stackValue={0} onChange={onChange} slotTitles={slots} stackTitles={stacks} />
      </div>,
    );
    const select = screen.getByLabelText("Raised in") as HTMLSelectElement;
    expect(select.value).toBe("250.0");
    expect(select.selectedOptions[0].textContent).toBe("↳ Aside");

    fireEvent.change(select, { target: { value: "7" } });
    fireEvent.change(select, { target: { value: "" } });
    expect(onChange.mock.calls).toEqual([
      [7, null],
      [null, null],
    ]);
    fireEvent.mouseDown(select);
    expect(behind).not.toHaveBeenCalled();
  });
});
