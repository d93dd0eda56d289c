// The find bar's state over the manuscript's pages: the query and its
// results, stepping, and replacing; each page a replacement changed is
// handed back to be saved at once.

import { useCallback, useRef, useState } from "react";
import type { ManuscriptFindBarProps } from "./ManuscriptFindBar";
import { clearMatches, markMatches, replaceEverywhere, replaceMatch, showMatch } from "./manuscriptFind";

type FindBarState = Omit<ManuscriptFindBarProps, "dark">;

export function useManuscriptFind(pages: () => HTMLElement[], onPageChanged: (page: Element) => void) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState("");
  const [replacement, setReplacement] = useState("");
  const [count, setCount] = useState<number | null>(null);
  const [current, setCurrent] = useState(0);
  const openRef = useRef(open);
  openRef.current = open;
  const pagesRef = useRef(pages);
  pagesRef.current = pages;

  const find = () => {
    const found = markMatches(pages(), query);
    setCount(found);
    setCurrent(0);
    if (found > 0) showMatch(pages(), 0);
  };
  const step = (direction: 1 | -1) => {
    if (!count) return find();
    const next = (current + direction + count) % count;
    setCurrent(next);
    showMatch(pages(), next);
  };
  const replace = () => {
    if (!count) return find();
    const page = replaceMatch(pages(), current, replacement);
    if (page) onPageChanged(page);
    find();
  };
  const replaceAll = () => {
    if (!query.trim()) return;
    for (const page of replaceEverywhere(pages(), query, replacement)) onPageChanged(page);
    setCount(null);
  };
  const changeQuery = (next: string) => {
    setQuery(next);
    clearMatches(pages());
    setCount(null);
  };
  const close = useCallback(() => {
    clearMatches(pagesRef.current());
    setCount(null);
    setOpen(false);
  }, []);
  const toggle = useCallback(() => {
    if (openRef.current) close();
    else setOpen(true);
  }, [close]);

  const bar: FindBarState = {
    query,
    replacement,
    count,
    current,
    onQuery: changeQuery,
    onReplacement: setReplacement,
    onFind: find,
    onStep: step,
    onReplace: replace,
    onReplaceAll: replaceAll,
    onClose: close,
  };
  return { open, openRef, toggle, bar };
}
