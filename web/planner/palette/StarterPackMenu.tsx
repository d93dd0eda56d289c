// The "Starter Packs" button and its list of the curated technique sets.

import { useRef } from "react";
import { useOutsidePress } from "../cards/widgets/useOutsidePress";
import { starterPacks, type StarterPack } from "../store/starterPacks";

export interface StarterPackMenuProps {
  openPack: StarterPack | null;
  listOpen: boolean;
  onToggleList(): void;
  onCloseList(): void;
  onChoose(pack: StarterPack): void;
  onClosePack(): void;
}

export function StarterPackMenu({ openPack, listOpen, onToggleList, onCloseList, onChoose, onClosePack }: StarterPackMenuProps) {
  const box = useRef<HTMLDivElement>(null);
  useOutsidePress([box], listOpen, onCloseList);
  return (
    <div ref={box} className="relative" data-starter-packs>
      <button
        type="button"
        aria-expanded={listOpen}
        className={`flex items-center gap-1.5 rounded-lg border px-3 py-1.5 text-xs font-semibold ${
          openPack ? "border-indigo-400 bg-indigo-500/10 text-indigo-500" : "border-card-border bg-card-bg text-foreground hover:bg-highlight"
        }`}
        onClick={onToggleList}
      >
        {openPack ? `${openPack.emoji} ${openPack.name}` : "Starter Packs"}
        <span aria-hidden className="text-muted">
          {listOpen ? "↑" : "↓"}
        </span>
      </button>
      {listOpen && (
        <div role="menu" aria-label="Starter Packs" className="absolute left-0 top-full z-50 mt-1 w-80 rounded-xl border border-card-border bg-card-bg p-2 text-foreground shadow-2xl">
          <div className="px-2 pb-2 pt-1">
            <div className="text-sm font-semibold">Starter Packs</div>
            <div className="text-[11px] text-muted">Curated technique sets to get you started</div>
          </div>
          {starterPacks.map((pack) => (
            <button
              key={pack.id}
              type="button"
              role="menuitem"
              data-starter-pack={pack.id}
              className={`flex w-full items-start gap-2.5 rounded-lg px-2 py-2 text-left hover:bg-highlight ${openPack?.id === pack.id ? "bg-highlight" : ""}`}
              onClick={() => onChoose(pack)}
            >
              <span aria-hidden className="text-lg leading-none">
                {pack.emoji}
              </span>
              <span className="min-w-0 flex-1">
                <span className="block text-xs font-semibold">{pack.name}</span>
                <span className="line-clamp-2 text-[11px] leading-snug text-muted">{pack.description}</span>
              </span>
              {openPack?.id === pack.id && <span className="text-xs font-bold text-indigo-500">✓</span>}
            </button>
          ))}
          {openPack && (
            <button type="button" className="mt-1 w-full rounded-lg border-t border-card-border px-2 pb-1 pt-2 text-left text-xs font-medium text-indigo-500 hover:underline" onClick={onClosePack}>
              ← Back to my saved cards
            </button>
          )}
        </div>
      )}
    </div>
  );
}
