import { useCallback, useEffect, useRef, useState, type MouseEvent, type RefObject } from "react";
import { addCustomWord } from "./spellChecker";
import {
  clearMisspellingMarks,
  findMisspellings,
  markMisspellings,
  misspelledTokenAt,
  replaceToken,
  spellHighlightsSupported,
} from "./inlineSpelling";
import { SpellingMenu } from "./SpellingMenu";
import type { SpellToken } from "./spellTokens";

// The beat writer's inline spelling: a check 700 ms after opening or the
// last input, the underlines, and the spelling menu over a marked word.

const inlineCheckDelayMs = 700;

export function useInlineSpelling(editorRef: RefObject<HTMLElement | null>, options: { dark?: boolean; onEdited: () => void }) {
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const tokens = useRef<SpellToken[]>([]);
  // Only the latest check may mark; an older one finishing late is dropped.
  const generation = useRef(0);
  const [menu, setMenu] = useState<{ token: SpellToken; x: number; y: number } | null>(null);
  const onEdited = useRef(options.onEdited);
  onEdited.current = options.onEdited;

  const checkNow = useCallback(() => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = null;
    const editor = editorRef.current;
    if (!editor || !spellHighlightsSupported()) return;
    const mine = ++generation.current;
    findMisspellings([editor]).then(
      (found) => {
        if (mine !== generation.current) return;
        tokens.current = found;
        markMisspellings(found);
      },
      () => {
        // The previous marks stay.
      },
    );
  }, [editorRef]);

  const schedule = useCallback(() => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = setTimeout(checkNow, inlineCheckDelayMs);
  }, [checkNow]);

  const stop = useCallback(() => {
    if (timer.current) clearTimeout(timer.current);
    timer.current = null;
    generation.current++;
    tokens.current = [];
    setMenu(null);
    clearMisspellingMarks();
  }, []);

  useEffect(() => stop, [stop]);

  const onContextMenu = (event: MouseEvent) => {
    const token = misspelledTokenAt(tokens.current, event.clientX, event.clientY);
    if (!token) return;
    event.preventDefault();
    setMenu({ token, x: event.clientX, y: event.clientY });
  };

  const closeMenu = useCallback(() => setMenu(null), []);
  const element = menu && (
    <SpellingMenu
      word={menu.token.word}
      x={menu.x}
      y={menu.y}
      dark={options.dark}
      onClose={closeMenu}
      onReplace={(suggestion) => {
        setMenu(null);
        if (replaceToken(menu.token, suggestion)) onEdited.current();
        checkNow();
      }}
      onAdd={() => {
        setMenu(null);
        void addCustomWord(menu.token.word).then(checkNow);
      }}
    />
  );

  return { schedule, checkNow, stop, onContextMenu, menu: element };
}
