// Scene cards carry the class pv-card-cv so that cards scrolled out of view
// skip layout; the rule lives in the document head while the page is mounted.

import { useEffect } from "react";

export const cardContentVisibilityClass = "pv-card-cv";

export const cardContentVisibilityCss = `.${cardContentVisibilityClass}{content-visibility:auto;contain-intrinsic-size:200px 220px}
.${cardContentVisibilityClass}:hover,.${cardContentVisibilityClass}:focus-within{content-visibility:visible}`;

export function useCardContentVisibilityRule(): void {
  useEffect(() => {
    const style = document.createElement("style");
    style.dataset.rule = cardContentVisibilityClass;
    style.textContent = cardContentVisibilityCss;
    document.head.append(style);
    return () => style.remove();
  }, []);
}
