import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useRef, useState } from "react";
import { MicroRevision } from "./MicroRevision";

/** An editor with two sentences, the button that opens micro-revision over it, and a writer's Escape behind. */
function Writer({ onWriterEscape }: { onWriterEscape: () => void }) {
  const editor = useRef<HTMLDivElement>(null);
  const [open, setOpen] = useState(false);
  return (
    <div onKeyDown={(event) => event.key === "Escape" && onWriterEscape()}>
      <div ref={editor} contentEditable suppressContentEditableWarning>
        The tide turned. The boats came home.
      </div>
      <button onClick={() => setOpen(true)}>Micro-Revision</button>
      {open && (
        <MicroRevision editorRef={editor} bodyFont="serif" bodySize={18} lineHeight={1.6} isDark={false} isSepia={false} isWarm={false} onClose={() => setOpen(false)} />
      )}
    </div>
  );
}

describe("micro-revision as a dialog", () => {
  it("is modal, takes the focus into its sentence, keeps Tab inside, and Escape closes it alone and gives the focus back", async () => {
    const user = userEvent.setup();
    const onWriterEscape = vi.fn();
    render(<Writer onWriterEscape={onWriterEscape} />);
    await user.click(screen.getByText("Micro-Revision"));
    const dialog = screen.getByRole("dialog", { name: "Micro-Revision" });
    expect(dialog.getAttribute("aria-modal")).toBe("true");
    expect(document.activeElement).toBe(screen.getByLabelText("Current sentence"));
    for (let i = 0; i < 12; i++) {
      await user.tab();
      expect(dialog.contains(document.activeElement)).toBe(true);
    }
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(onWriterEscape).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(screen.getByText("Micro-Revision"));
  });
});
