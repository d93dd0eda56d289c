import { useRef, useState } from "react";
import { cardHexColor } from "../../records/cardColor";
import { characterColor, readableSurface } from "../../records/colors";
import { AnchoredMenu } from "../widgets/AnchoredMenu";
import type { AnchorRect } from "../widgets/anchoredMenuPosition";
import { useOutsidePress } from "../widgets/useOutsidePress";
import { characterSuggestions, withCharacter } from "./characterInput";
import type { SceneCardProps } from "./sceneCardProps";

/** The card props the chips read when they act: the scene card's, or a stacked card's own lists. */
type ChipsHost = () => Pick<SceneCardProps, "chars" | "primaryChars" | "povChar" | "onCharsChange" | "onPovCharChange">;

interface CharacterChipsProps {
  host: ChipsHost;
  chars: readonly string[];
  primaryChars: readonly string[];
  povChar: string | null | undefined;
  allChars: readonly string[];
  charColors: { readonly [name: string]: string } | undefined;
  /** Chips only, as under the title of a mini card. */
  readOnly?: boolean;
}

function chipColor(name: string, charColors: CharacterChipsProps["charColors"]): string {
  const own = charColors && Object.hasOwn(charColors, name) ? cardHexColor(charColors[name]) : null;
  return own ?? characterColor(name);
}

export function CharacterChips({ host, chars, primaryChars, povChar, allChars, charColors, readOnly }: CharacterChipsProps) {
  const [typed, setTyped] = useState("");
  const [menu, setMenu] = useState<{ name: string; anchor: AnchorRect } | null>(null);
  const menuArea = useRef<HTMLDivElement>(null);
  useOutsidePress([menuArea], menu !== null, () => setMenu(null));
  const pov = povChar && chars.includes(povChar) ? povChar : null;
  const others = chars.filter((name) => name !== pov);
  const setChars = (next: string[]) => host().onCharsChange?.(next);

  const add = (text: string) => {
    const next = withCharacter(text, host().primaryChars ?? primaryChars, host().chars ?? chars);
    setTyped("");
    if (next) setChars(next);
  };
  const remove = (name: string) => {
    const props = host();
    setChars((props.primaryChars ?? primaryChars).filter((own) => own !== name));
    if (props.povChar === name) props.onPovCharChange?.(null);
  };

  const chip = (name: string, isPov: boolean) => {
    const own = primaryChars.includes(name);
    const color = pov && !isPov ? "#94a3b8" : chipColor(name, charColors);
    return (
      <span
        key={name}
        data-char-chip={name}
        className={`inline-flex max-w-full items-center gap-0.5 rounded-full px-1.5 py-px ${isPov ? "text-[11px] font-semibold ring-1 ring-current" : "text-[9px]"}`}
        style={{ ...readableSurface(color), opacity: own ? 1 : 0.45 }}
        onContextMenu={(event) => {
          if (readOnly || !own) return;
          event.preventDefault();
          event.stopPropagation();
          const { top, right, bottom, left } = event.currentTarget.getBoundingClientRect();
          setMenu({ name, anchor: { top, right, bottom, left } });
        }}
      >
        <span className="truncate">{isPov ? `POV: ${name}` : name}</span>
        {own && !isPov && !readOnly && (
          <button type="button" aria-label={`Remove ${name}`} className="opacity-90 hover:opacity-100" onClick={(event) => (event.stopPropagation(), remove(name))}>
            ✕
          </button>
        )}
      </span>
    );
  };

  const suggestions = readOnly ? [] : characterSuggestions(typed, allChars, chars);
  return (
    <div className="relative z-10 text-[9px]" data-characters onMouseDown={(event) => event.stopPropagation()}>
      {pov && <div className="mb-1">{chip(pov, true)}</div>}
      <div className="flex flex-wrap items-center gap-1">
        {others.map((name) => chip(name, false))}
        {!readOnly && (
          <input
            aria-label="Add character"
            className="min-w-[3rem] flex-1 bg-transparent outline-none placeholder:opacity-50"
            placeholder={chars.length === 0 ? "characters…" : "+ add"}
            value={typed}
            onChange={(event) => setTyped(event.target.value)}
            onKeyDown={(event) => {
              event.stopPropagation();
              if (event.key === "Enter" || event.key === ",") {
                event.preventDefault();
                add(typed);
              } else if (event.key === "Backspace" && typed === "") {
                const own = host().primaryChars ?? primaryChars;
                if (own.length > 0) remove(own[own.length - 1]);
              } else if (event.key === "Escape") {
                setTyped("");
              }
            }}
          />
        )}
      </div>
      {suggestions.length > 0 && (
        <div className="absolute left-0 right-0 top-full z-20 mt-0.5 max-h-32 overflow-y-auto rounded border border-card-border bg-card-bg text-foreground shadow-lg">
          {suggestions.map((name) => (
            <button key={name} type="button" className="block w-full px-2 py-0.5 text-left hover:bg-highlight" onClick={() => add(name)}>
              {name}
            </button>
          ))}
        </div>
      )}
      {menu && (
        <AnchoredMenu anchor={menu.anchor} minWidth={130}>
          <div ref={menuArea}>
            <button
              type="button"
              role="menuitem"
              className="block w-full px-3 py-1 text-left hover:bg-highlight"
              onClick={() => {
                setMenu(null);
                host().onPovCharChange?.(menu.name === pov ? null : menu.name);
              }}
            >
              {menu.name === pov ? "Remove POV" : "Set as POV"}
            </button>
            <button
              type="button"
              role="menuitem"
              className="block w-full px-3 py-1 text-left hover:bg-highlight"
              onClick={() => {
                setMenu(null);
                remove(menu.name);
              }}
            >
              Remove from scene
            </button>
          </div>
        </AnchoredMenu>
      )}
    </div>
  );
}
