// The manuscript's pending saves: each page's HTML becomes its beat's note
// 800 ms after the last input in it, and every waiting save is written at
// once when the view closes or anything saves, replaces or switches the
// board. The beat's hidden id is kept out of the page and put back on save,
// so editing the page can never delete it.

import { cleanEditorHtml } from "../../text/editorHtml";
import { beatIdForNote, noteFromEditor } from "../../board/beatNote";
import type { ListedBeat } from "./manuscriptBeats";

export const saveDelayMs = 800;

/** The beat a page belongs to: the board it was shown on and its listing. */
export interface PageTarget {
  boardId: string;
  beat: ListedBeat;
}

interface Page {
  element: HTMLElement;
  target: PageTarget;
  beatId: string;
  timer: ReturnType<typeof setTimeout> | null;
}

export function createPageSaves(write: (target: PageTarget, note: string) => void) {
  const pages = new Map<string, Page>();

  const save = (key: string) => {
    const page = pages.get(key);
    if (!page) return;
    if (page.timer) clearTimeout(page.timer);
    page.timer = null;
    write(page.target, noteFromEditor(page.element.innerHTML, page.beatId));
  };

  return {
    attach(key: string, element: HTMLElement, target: PageTarget): void {
      pages.set(key, { element, target, beatId: beatIdForNote(target.beat.note), timer: null });
    },
    /** A page that goes writes its waiting save first. */
    detach(key: string): void {
      if (pages.get(key)?.timer) save(key);
      pages.delete(key);
    },
    /** The listing of a page's beat as it is now. */
    retarget(key: string, target: PageTarget): void {
      const page = pages.get(key);
      if (page) page.target = target;
    },
    input(key: string): void {
      const page = pages.get(key);
      if (!page) return;
      if (page.timer) clearTimeout(page.timer);
      page.timer = setTimeout(() => save(key), saveDelayMs);
    },
    save,
    flush(): void {
      for (const [key, page] of pages) if (page.timer) save(key);
    },
    /** The page's HTML without transient highlights, as exports read it. */
    htmlOf(key: string): string | null {
      const page = pages.get(key);
      return page ? cleanEditorHtml(page.element.innerHTML) : null;
    },
    elements(): HTMLElement[] {
      return [...pages.values()].map((page) => page.element);
    },
    keyOf(element: Element): string | null {
      for (const [key, page] of pages) if (page.element === element) return key;
      return null;
    },
  };
}
