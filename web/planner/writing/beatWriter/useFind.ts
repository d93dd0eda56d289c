// Find & Replace in the beat writer's editor: the query, its highlighted
// matches and the current one, and replacing one match or all of them.

import { useCallback, useState, type RefObject } from "react";
import { clearMatchHighlights, highlightMatches, setCurrentMatch } from "../findHighlights";
import { replaceAllMatches, replaceMatchAt } from "./findReplace";

export function useFind(editorRef: RefObject<HTMLDivElement | null>, onEdited: () => void) {
  const [shown, setShown] = useState(false);
  const [query, setQuery] = useState("");
  const [replacement, setReplacement] = useState("");
  const [count, setCount] = useState(0);
  const [current, setCurrent] = useState(-1);

  /** Forgets the query and its matches, the bar left as it is. */
  const reset = useCallback(() => {
    setQuery("");
    setCount(0);
    setCurrent(-1);
  }, []);

  const close = useCallback(() => {
    setShown(false);
    reset();
    if (editorRef.current) clearMatchHighlights(editorRef.current);
  }, [editorRef, reset]);

  const toggle = () => (shown ? close() : setShown(true));

  const run = (value: string) => {
    setQuery(value);
    const editor = editorRef.current;
    if (!editor) return;
    clearMatchHighlights(editor);
    const found = value.trim() ? highlightMatches(editor, value) : 0;
    setCount(found);
    setCurrent(found > 0 ? 0 : -1);
    if (found > 0) setCurrentMatch(editor, 0);
  };

  const step = (by: 1 | -1) => {
    if (count === 0 || !editorRef.current) return;
    const next = (current + by + count) % count;
    setCurrent(next);
    setCurrentMatch(editorRef.current, next);
  };

  const replaceCurrent = () => {
    const editor = editorRef.current;
    if (!editor || current < 0 || !replaceMatchAt(editor, current, replacement)) return;
    clearMatchHighlights(editor);
    const found = highlightMatches(editor, query);
    const next = Math.min(current, found - 1);
    setCount(found);
    setCurrent(next);
    if (next >= 0) setCurrentMatch(editor, next);
    onEdited();
  };

  const replaceAll = () => {
    const editor = editorRef.current;
    if (!editor || !query.trim()) return;
    clearMatchHighlights(editor);
    replaceAllMatches(editor, query, replacement);
    setCount(0);
    setCurrent(-1);
    onEdited();
  };

  return { shown, setShown, query, replacement, setReplacement, count, current, reset, close, toggle, run, step, replaceCurrent, replaceAll };
}
