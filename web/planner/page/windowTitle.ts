// The window title follows the open project's file name. The page sets the
// document title and the desktop shell shows the document title as the
// window's own.

import { useEffect } from "react";

const productName = "Quillarc";

function windowTitleFor(fileName: string | null | undefined): string {
  return fileName ? `${fileName} — ${productName}` : productName;
}

/** Keeps the document title in step with the file name while the page is mounted. */
export function useWindowTitle(fileName: string | null | undefined): void {
  const title = windowTitleFor(fileName);
  useEffect(() => {
    let current = true;
    document.title = title;
    // The layout sets the route's title in the same commit, after this
    // effect; the page's title is set again once that has run.
    queueMicrotask(() => {
      if (current) document.title = title;
    });
    return () => {
      current = false;
    };
  }, [title]);
  useEffect(
    () => () => {
      document.title = productName;
    },
    [],
  );
}
