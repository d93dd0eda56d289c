import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { CardPhoto, type CardPhotoProps } from "./CardPhoto";
import type { SlotPhoto } from "./slotPhoto";

const importPhoto = vi.hoisted(() => vi.fn());
vi.mock("./photoImport", async (importOriginal) => ({ ...(await importOriginal<object>()), importPhoto }));

const stored: SlotPhoto = { dataUrl: "data:image/jpeg;base64,AAAA", cropX: 10, cropY: -20, scale: 1.5, subtitle: "Object" };

function Photo(props: Partial<CardPhotoProps> & { initial?: SlotPhoto | null; changes?: unknown[] }) {
  const [photo, setPhoto] = useState<SlotPhoto | null>(props.initial ?? null);
  return (
    <CardPhoto
      {...props}
      photo={photo}
      onPhotoChange={(next) => {
        props.changes?.push(next);
        setPhoto(next);
      }}
    />
  );
}

function dropFile(target: Element, file: File) {
  fireEvent.drop(target, { dataTransfer: { types: ["Files"], files: [file] } });
}

describe("CardPhoto", () => {
  beforeEach(() => importPhoto.mockReset());

  it("frames a dropped picture before storing it, keeping the photo's type", async () => {
    const user = userEvent.setup();
    importPhoto.mockResolvedValue({ dataUrl: "data:image/jpeg;base64,NEW" });
    const changes: unknown[] = [];
    render(<Photo initial={stored} changes={changes} />);
    await act(async () => dropFile(screen.getByTitle("Click to view · drop to replace"), new File(["x"], "a.png", { type: "image/png" })));
    expect(screen.getByText("Frame photo")).toBeTruthy();
    expect(changes).toEqual([]);
    await user.click(screen.getByText("Set"));
    expect(changes).toEqual([{ dataUrl: "data:image/jpeg;base64,NEW", cropX: 0, cropY: 0, scale: 1, subtitle: "Object" }]);
  });

  it("shows a clear message for a picture it cannot read and stores nothing", async () => {
    importPhoto.mockResolvedValue({ error: "This picture could not be read. Try a JPEG, PNG or WebP file." });
    const changes: unknown[] = [];
    render(<Photo changes={changes} />);
    await act(async () => dropFile(screen.getByText("Drop or click").closest("button")!, new File(["x"], "a.heic", { type: "image/heic" })));
    expect(screen.getByRole("alert").textContent).toContain("could not be read");
    expect(changes).toEqual([]);
  });

  it("ignores files that are not pictures", async () => {
    render(<Photo />);
    await act(async () => dropFile(screen.getByText("Drop or click").closest("button")!, new File(["x"], "a.txt", { type: "text/plain" })));
    expect(importPhoto).not.toHaveBeenCalled();
  });

  it("lets board drags through to the card", () => {
    const onCardDragOver = vi.fn();
    render(
      <div onDragOver={(event) => onCardDragOver(event.defaultPrevented)}>
        <Photo />
      </div>,
    );
    const area = screen.getByText("Drop or click").closest("button")!;
    fireEvent.dragOver(area, { dataTransfer: { types: ["text/plain"] } });
    fireEvent.dragOver(area, { dataTransfer: { types: ["Files"] } });
    expect(onCardDragOver.mock.calls).toEqual([[false]]);
    expect(screen.getByText("Drop photo")).toBeTruthy();
  });

  it("re-crops from the stored framing and cancels without a change", async () => {
    const user = userEvent.setup();
    const changes: unknown[] = [];
    render(<Photo initial={stored} changes={changes} />);
    await user.click(screen.getByTitle("Re-crop"));
    expect(screen.getByText("150% zoom")).toBeTruthy();
    await user.click(screen.getByText("Cancel"));
    expect(screen.queryByText("Frame photo")).toBeNull();
    expect(changes).toEqual([]);
  });

  it("stores a type and offers to add the pictured character, named after the card", async () => {
    const user = userEvent.setup();
    const calls: unknown[] = [];
    render(
      <Photo
        initial={stored}
        cardTitle="  Mara "
        chars={[]}
        allChars={[]}
        onAddChar={(name) => calls.push(["char", name])}
        onCharsChange={(chars) => calls.push(["scene", chars])}
        onCharPhotosChange={(photos) => calls.push(["photos", Object.keys(photos)])}
      />,
    );
    await user.click(screen.getByText("Object"));
    await user.click(screen.getByRole("menuitem", { name: "Character" }));
    expect(screen.getByText("Add to the Character Engine?")).toBeTruthy();
    expect(screen.getByPlaceholderText("Name...")).toHaveProperty("value", "Mara");
    await user.type(screen.getByPlaceholderText("Name..."), "{Enter}");
    expect(calls).toEqual([
      ["char", "Mara"],
      ["scene", ["Mara"]],
      ["photos", ["Mara"]],
    ]);
    expect(screen.getByText("Character")).toBeTruthy();
  });

  it("opens no prompt for a costume", async () => {
    const user = userEvent.setup();
    render(<Photo initial={stored} onAddChar={() => {}} />);
    await user.click(screen.getByText("Object"));
    await user.click(screen.getByRole("menuitem", { name: "Costume" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(screen.getByText("Costume")).toBeTruthy();
  });

  it("opens the lightbox on a click and removes the photo from its button", async () => {
    const user = userEvent.setup();
    const changes: unknown[] = [];
    render(<Photo initial={stored} changes={changes} />);
    await user.click(screen.getByTitle("Click to view · drop to replace"));
    expect(document.querySelector("[data-photo-lightbox] img")!.getAttribute("src")).toBe(stored.dataUrl);
    await user.click(screen.getByTitle("Close"));
    await user.click(screen.getByTitle("Remove photo"));
    expect(changes).toEqual([null]);
  });
});
