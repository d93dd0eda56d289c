import { render } from "@testing-library/react";
import { BeatWriter } from "../BeatWriter";

vi.mock("../../../platform/desktopBridge", () => ({ vantryReadJson: async () => null, vantryWriteJson: async () => {} }));

const request = { note: "<p>The tide turned.</p>", onNoteChange: () => {}, slotIdx: 0 };
const pageHidden = () => document.documentElement.hasAttribute("data-beat-writer-open");

describe("the page under the beat writer", () => {
  it("is hidden while the writer shows a beat and shown again once it closes or goes", () => {
    const view = render(<BeatWriter open request={request} onClose={() => {}} />);
    expect(pageHidden()).toBe(true);
    view.rerender(<BeatWriter open={false} request={request} onClose={() => {}} />);
    expect(pageHidden()).toBe(false);
    view.rerender(<BeatWriter open request={request} onClose={() => {}} />);
    view.unmount();
    expect(pageHidden()).toBe(false);
  });

  it("stays shown while the writer is open without a beat", () => {
    render(<BeatWriter open request={null} onClose={() => {}} />);
    expect(pageHidden()).toBe(false);
  });
});
