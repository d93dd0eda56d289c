import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { vantrySaveBinaryFile } from "../../platform/desktopBridge";
import { createPlannerStore } from "../store/plannerStore";
import { board, projectOf } from "./testing/exportTesting";
import { useCompileManuscript } from "./useCompileManuscript";

vi.mock("../../platform/desktopBridge", () => ({
  vantrySaveBinaryFile: vi.fn(async () => "written"),
  vantryReadJson: vi.fn(async () => null),
  vantryWriteJson: vi.fn(async () => {}),
}));

function Host({ store }: { store: ReturnType<typeof createPlannerStore> }) {
  const compile = useCompileManuscript(store);
  return (
    <>
      <button type="button" onClick={compile.open}>
        open
      </button>
      {compile.element}
    </>
  );
}

const scene = board({ name: "Novel", slotIds: [-1], titles: ["Opening"], notes: ["<p>It begins.</p>"] });

function openCompile(compileMeta: object | null) {
  const state = projectOf([{ ...scene, compileMeta } as typeof scene]);
  const store = createPlannerStore({ ...state, loaded: true, startScreen: false });
  render(<Host store={store} />);
  const before = store.get().board;
  fireEvent.click(screen.getByText("open"));
  return { store, before };
}

describe("Compile Manuscript and the project", () => {
  it.each([
    ["without settings yet", null],
    ["with older settings that open as pages", { dedication: "For Ann" }],
  ])("opening it and compiling leaves the board as it was, %s", async (_name, meta) => {
    const { store, before } = openCompile(meta);
    fireEvent.click(screen.getByRole("button", { name: "Compile" }));
    await waitFor(() => expect(vantrySaveBinaryFile).toHaveBeenCalled());
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(store.get().board).toBe(before);
  });

  it("compiling with a page open in the designer leaves the board as it was, its HTML read back in another form", async () => {
    const page = { id: "mp-1", kind: "front", title: "Dedication", html: "<P>For Ann</P>", align: "center", vertical: "middle", size: "normal" };
    const { store, before } = openCompile({ pages: [page] });
    fireEvent.click(screen.getByRole("tab", { name: "Front & Back Matter" }));
    fireEvent.click(screen.getByRole("button", { name: "Dedication" }));
    fireEvent.click(screen.getByRole("button", { name: "Compile" }));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(store.get().board).toBe(before);
  });

  it("keeps a setting the writer changes on the board", async () => {
    const { store } = openCompile(null);
    fireEvent.click(screen.getByRole("tab", { name: "Front & Back Matter" }));
    fireEvent.change(screen.getByPlaceholderText("Your name"), { target: { value: "Ann Writer" } });
    expect(store.get().board.compileMeta).toMatchObject({ author: "Ann Writer" });
  });
});
