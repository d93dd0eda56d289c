import { useEffect, useRef, useState } from "react";
import { suggestWords } from "./spellChecker";

// The context menu over a misspelled word: its suggestions, then adding it
// to the personal dictionary.

const shownSuggestions = 6;

export interface SpellingMenuProps {
  word: string;
  x: number;
  y: number;
  dark?: boolean;
  onReplace: (suggestion: string) => void;
  onAdd: () => void;
  onClose: () => void;
}

/** Where the menu goes: 4 px below the pointer, kept inside the window. */
export function spellingMenuPlace(x: number, y: number, width: number, height: number): { left: number; top: number } {
  return { left: Math.max(8, Math.min(x, width - 240)), top: Math.max(8, Math.min(y + 4, height - 320)) };
}

export function SpellingMenu(props: SpellingMenuProps) {
  const { word, onClose } = props;
  const [suggestions, setSuggestions] = useState<string[] | null>(null);
  const menu = useRef<HTMLDivElement>(null);

  useEffect(() => {
    let live = true;
    setSuggestions(null);
    suggestWords(word).then(
      (found) => live && setSuggestions(found.slice(0, shownSuggestions)),
      () => live && setSuggestions([]),
    );
    return () => {
      live = false;
    };
  }, [word]);

  useEffect(() => {
    const onPress = (event: MouseEvent) => {
      if (!menu.current?.contains(event.target as Node)) onClose();
    };
    document.addEventListener("mousedown", onPress, true);
    return () => document.removeEventListener("mousedown", onPress, true);
  }, [onClose]);

  const place = spellingMenuPlace(props.x, props.y, window.innerWidth, window.innerHeight);
  const item = "block w-full rounded px-2 py-1 text-left hover:bg-black/10";
  return (
    <div
      ref={menu}
      role="menu"
      data-spelling-menu
      className={`fixed z-[60] w-[220px] rounded border p-1 text-sm shadow-lg ${props.dark ? "border-slate-700 bg-slate-800 text-slate-100" : "border-black/10 bg-white text-slate-900"}`}
      style={place}
      onMouseDown={(event) => event.preventDefault()}
    >
      <div className="px-2 py-0.5 text-[11px] font-semibold uppercase opacity-60">Spelling</div>
      {suggestions === null && <div className="px-2 py-1 italic opacity-60">Checking…</div>}
      {suggestions?.length === 0 && <div className="px-2 py-1 italic opacity-60">No suggestions</div>}
      {suggestions?.map((suggestion) => (
        <button key={suggestion} type="button" role="menuitem" className={`${item} font-semibold`} onClick={() => props.onReplace(suggestion)}>
          {suggestion}
        </button>
      ))}
      <div className="my-1 border-t border-black/10" />
      <button type="button" role="menuitem" className={item} onClick={props.onAdd}>
        Add to Dictionary
      </button>
    </div>
  );
}
