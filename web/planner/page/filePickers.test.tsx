import { act, fireEvent, render } from "@testing-library/react";
import type { ProjectControls } from "../projects/useProjectCommands";
import { openProject, useFilePickers, type PickFile, type PickedFile } from "./filePickers";

const opened = vi.hoisted(() => [] as [string, string | null | undefined][]);
vi.mock("../projects/openProject", () => ({
  openProjectText: async (_session: unknown, text: string, from: { name?: string | null }) => {
    opened.push([text, from.name]);
    return text.startsWith("{") ? "opened" : "not-json";
  },
}));

let pick: PickFile = async () => null;
function Pickers() {
  const pickers = useFilePickers();
  pick = pickers.pick;
  return <>{pickers.element}</>;
}

const input = (kind: string) => document.querySelector<HTMLInputElement>(`[data-file-picker="${kind}"]`)!;
const choose = (kind: string, name: string, text: string) =>
  fireEvent.change(input(kind), { target: { files: [new File([text], name)] } });

function controls(alerts: string[]): ProjectControls {
  return {
    guard: { run: async (action: () => Promise<void> | void) => void (await action()) },
    session: { alert: (message: string) => alerts.push(message) },
    openProjectGuarded: async () => {},
  } as unknown as ProjectControls;
}

beforeEach(() => {
  opened.length = 0;
});

describe("the page's hidden file pickers", () => {
  it("accept project files and outlines, and stay out of sight", () => {
    render(<Pickers />);
    expect(input("project").accept).toBe(".qlrc");
    expect(input("outline").accept).toBe(".opml,.xml,.md,.markdown,text/markdown,text/plain,application/xml,text/xml");
    expect(input("project").hidden && input("outline").hidden).toBe(true);
  });

  it("answer the chosen file's name and text, and nothing when the choice is cancelled", async () => {
    render(<Pickers />);
    const first = pick("outline");
    choose("outline", "Novel.opml", "<opml/>");
    expect(await first).toEqual<PickedFile>({ name: "Novel.opml", text: "<opml/>" });

    const cancelled = pick("project");
    act(() => void input("project").dispatchEvent(new Event("cancel")));
    expect(await cancelled).toBeNull();
  });

  it("open a chosen project outside the desktop program, and report a file that is not a project", async () => {
    render(<Pickers />);
    const alerts: string[] = [];
    const done = openProject(controls(alerts), pick);
    choose("project", "Novel.qlrc", '{"planners":[]}');
    await done;
    expect(opened).toEqual([['{"planners":[]}', "Novel.qlrc"]]);

    const again = openProject(controls(alerts), pick);
    choose("project", "Notes.qlrc", "not a project");
    await again;
    expect(alerts).toEqual(["Failed to open file. It may be corrupted or from an incompatible version."]);
  });
});
