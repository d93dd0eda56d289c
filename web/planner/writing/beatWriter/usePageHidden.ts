// While the beat writer covers the window, the page under it is hidden: the
// web view then neither paints nor composites the board, its blurred header
// and its shadows again at every key and caret blink in the writer. Hiding
// keeps the page's layout, so its scroll positions come back as they were.
// Overlays the page opens over the writer stay visible.

import { useLayoutEffect } from "react";
import "./pageHidden.css";

const pageHiddenAttribute = "data-beat-writer-open";

export function usePageHidden(shown: boolean) {
  useLayoutEffect(() => {
    if (!shown) return;
    const root = document.documentElement;
    root.setAttribute(pageHiddenAttribute, "");
    return () => root.removeAttribute(pageHiddenAttribute);
  }, [shown]);
}
