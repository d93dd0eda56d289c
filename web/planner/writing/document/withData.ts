// Beat ids and page keys hold chapter names, which may hold any character;
// elements are found by comparing the data value rather than through a selector.

/** The first element under the root whose data value of that name is the value. */
export function withData(root: Element, name: string, value: string): HTMLElement | null {
  const attribute = `data-${name.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)}`;
  for (const element of Array.from(root.querySelectorAll<HTMLElement>(`[${attribute}]`))) {
    if (element.dataset[name] === value) return element;
  }
  return null;
}
