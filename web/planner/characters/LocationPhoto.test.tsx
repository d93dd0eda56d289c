import { fireEvent, render } from "@testing-library/react";
import { LocationPhoto } from "./LocationPhoto";

describe("a location's photo", () => {
  it.each([
    ["shown only", undefined, 0],
    ["editable", () => {}, 1],
  ])("that cannot load leaves the location without a photo when %s", (_, onPhotoChange, dropZones) => {
    const { container } = render(<LocationPhoto photo="http://127.0.0.1:8787/seed/mill/800/400" onPhotoChange={onPhotoChange} />);
    fireEvent.error(container.querySelector("img")!);
    expect(container.querySelector("img")).toBeNull();
    expect(container.querySelectorAll("[data-photo-drop]")).toHaveLength(dropZones);
  });
});
