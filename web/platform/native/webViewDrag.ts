// What a drag the page starts needs in the desktop program's web view. The
// engine hands a drag to the page's drop targets only when it carries a data
// type the engine knows (text, markup, links, files or the page's own typed
// entries); a drag with no entry is refused before any dragover, so every
// drag of the page carries at least one typed entry. The engine also places
// the drag image with its grab point mirrored (the image hangs below and to
// the right of the pointer by the grab offset), so in the program the grab
// point is given the other way round and the image sits where it was taken.

import { isDesktop } from "./invoke";

/** The entry of a drag of the page's own: a private type, so no text field or other program takes anything from it. */
const pageDragType = "application/x-quillarc-drag";

/** What a drag start gives, from the browser or from React. */
interface DragStart {
  dataTransfer: DataTransfer | null;
  target: EventTarget | null;
  clientX: number;
  clientY: number;
}

/** Drags whose image the page chose; they keep it. */
const chosenImages = new WeakSet<DataTransfer>();

/** Drags the page's image at (x, y) of `image` under the pointer. */
export function setDragImage(transfer: DataTransfer, image: Element, x: number, y: number): void {
  const mirrored = isDesktop();
  transfer.setDragImage(image, mirrored ? -x : x, mirrored ? -y : y);
  chosenImages.add(transfer);
}

/**
 * Makes the drag of `event` one the engine brings back to the page: it
 * carries the page's own entry, and unless the page chose an image the
 * dragged element is held where the pointer took it.
 */
export function carryPageDrag(event: DragStart, value = ""): void {
  const transfer = event.dataTransfer;
  if (!transfer) return;
  if (!transfer.types.includes(pageDragType)) transfer.setData(pageDragType, value);
  const source = event.target;
  if (!isDesktop() || chosenImages.has(transfer) || !(source instanceof Element)) return;
  const box = source.getBoundingClientRect();
  setDragImage(transfer, source, event.clientX - box.left, event.clientY - box.top);
}
