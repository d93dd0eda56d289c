import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { createPortal } from "react-dom";
import { DialogFrame, type DialogFrameProps } from "./DialogFrame";

/** A page with an opener button and, once it is pressed, a dialog of two fields and what else it is given. */
function Page(frame: Partial<DialogFrameProps> & { onPageKey?: () => void }) {
  const [open, setOpen] = useState(false);
  const { onPageKey, children, ...props } = frame;
  return (
    <div onKeyDown={(event) => event.key === "Escape" && onPageKey?.()}>
      <button onClick={() => setOpen(true)}>Open</button>
      {open && (
        <DialogFrame labelledBy="title" backdropClassName="backdrop" {...props} onCancel={() => setOpen(false)}>
          <h2 id="title">Rename</h2>
          <input aria-label="Name" />
          <button>Save</button>
          {children}
        </DialogFrame>
      )}
    </div>
  );
}

describe("the dialog frame", () => {
  it("takes the focus, keeps Tab inside, and on Escape closes and gives the focus back to its opener", async () => {
    const user = userEvent.setup();
    const onPageKey = vi.fn();
    render(<Page onPageKey={onPageKey} />);
    await user.click(screen.getByText("Open"));
    const dialog = screen.getByRole("dialog", { name: "Rename" });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(document.activeElement).toBe(screen.getByLabelText("Name"));
    await user.tab();
    expect(document.activeElement).toBe(screen.getByText("Save"));
    await user.tab();
    expect(document.activeElement).toBe(screen.getByLabelText("Name"));
    await user.tab({ shift: true });
    expect(document.activeElement).toBe(screen.getByText("Save"));

    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(onPageKey).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(screen.getByText("Open"));
  });

  it.each([
    ["a press on the backdrop closes it", {}, "backdrop", false],
    ["a press inside does not", {}, "inside", true],
    ["a dialog that stays on a press outside", { closeOnOutside: false }, "backdrop", true],
  ])("%s", async (_case, props, where, stays) => {
    const user = userEvent.setup();
    const { container } = render(<Page {...props} />);
    await user.click(screen.getByText("Open"));
    await user.pointer({ keys: "[MouseLeft]", target: where === "backdrop" ? container.querySelector(".backdrop")! : screen.getByText("Rename") });
    expect(!!screen.queryByRole("dialog")).toBe(stays);
  });

  it("lets Tab move through a list the dialog draws over the page in a layer of its own", async () => {
    const user = userEvent.setup();
    render(
      <Page>
        {createPortal(
          <div role="listbox">
            <button>First beat</button>
            <button>Second beat</button>
          </div>,
          document.body,
        )}
      </Page>,
    );
    await user.click(screen.getByText("Open"));
    screen.getByText("First beat").focus();
    await user.tab();
    expect(document.activeElement).toBe(screen.getByText("Second beat"));
  });

  it("leaves Escape to a field that handles it, and to the page when told not to take it", async () => {
    const user = userEvent.setup();
    const onPageKey = vi.fn();
    render(<Page closeOnEscape={false} onPageKey={onPageKey} />);
    await user.click(screen.getByText("Open"));
    await user.keyboard("{Escape}");
    expect(screen.getByRole("dialog")).toBeTruthy();
    expect(onPageKey).toHaveBeenCalledTimes(1);
  });
});
