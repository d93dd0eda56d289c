import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { WritingRecordExplainer } from "./WritingRecordExplainer";

describe("WritingRecordExplainer", () => {
  it("explains the record beside the demonstration and closes with Got it", async () => {
    const onClose = vi.fn();
    render(
      <WritingRecordExplainer isDark={false} onClose={onClose}>
        <div>demo report</div>
      </WritingRecordExplainer>,
    );
    const dialog = screen.getByRole("dialog", { name: "Prove the work is your own." });
    expect(dialog.textContent).toContain("Writing Record");
    expect(dialog.textContent).toContain("Never your actual text, and never per-character timing");
    expect(dialog.contains(screen.getByText("demo report"))).toBe(true);
    await userEvent.click(screen.getByRole("button", { name: "Got it" }));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("does not claim that cutting off the newest entries is detectable", () => {
    render(<WritingRecordExplainer isDark onClose={() => {}} />);
    const box = screen.getByText("Private and tamper-evident").parentElement!;
    expect(box.textContent).toContain("any entry before the newest one is detectable");
    expect(box.textContent).toContain("entries cut off the end of the log are not");
  });

  it("closes on Escape and on a press outside the panel", async () => {
    const onClose = vi.fn();
    const { container } = render(<WritingRecordExplainer isDark={false} onClose={onClose} />);
    await userEvent.keyboard("{Escape}");
    await userEvent.pointer({ keys: "[MouseLeft]", target: container.firstElementChild! });
    await userEvent.click(screen.getByText("What it records"));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});
