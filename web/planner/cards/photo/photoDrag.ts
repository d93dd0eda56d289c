/**
 * A drag the photo area takes: files only. Board drags and the Chapters
 * view's typed entries pass through to the card and the board.
 */
export function acceptsPhotoDrag(types: readonly string[] | DOMStringList | null | undefined): boolean {
  return !!types && Array.from(types as ArrayLike<string>).includes("Files");
}
