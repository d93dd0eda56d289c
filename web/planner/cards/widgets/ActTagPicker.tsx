import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import { useOutsidePress } from "./useOutsidePress";
import { usePlacedTop } from "./usePlacedTop";

export interface ActTagPickerProps {
  actTag: string | null | undefined;
  onActTagChange: (act: string | null) => void;
  actZones?: readonly string[];
  onAddActZone?: (act: string) => void;
  actInherited?: boolean;
  onDark?: boolean;
}

const defaultActs = ["Act 1", "Act 2", "Act 3"];

function actChoices(actZones: readonly string[] | undefined): readonly string[] {
  return actZones && actZones.length > 0 ? actZones : defaultActs;
}

function actTooltip(actTag: string | null | undefined, inherited: boolean | undefined): string {
  if (!actTag) return "Set act";
  return `Act: ${actTag}${inherited ? " (inherited from primary — click to override)" : " — click to change"}`;
}

export function ActTagPicker({ actTag, onActTagChange, actZones, onAddActZone, actInherited, onDark }: ActTagPickerProps) {
  const [position, setPosition] = useState<{ top: number; left: number } | null>(null);
  const [custom, setCustom] = useState("");
  const button = useRef<HTMLButtonElement>(null);
  const menu = useRef<HTMLDivElement>(null);
  const close = () => {
    setPosition(null);
    setCustom("");
  };
  useOutsidePress([button, menu], position !== null, close);
  const top = usePlacedTop(menu, button, position?.top);
  const acts = actChoices(actZones);
  const choose = (act: string | null) => {
    close();
    onActTagChange(act);
  };
  const addCustom = () => {
    const act = custom.trim();
    if (!act) return;
    if (!acts.includes(act)) onAddActZone?.(act);
    choose(act);
  };

  return (
    <>
      <button
        ref={button}
        type="button"
        title={actTooltip(actTag, actInherited)}
        className={`shrink-0 text-[9px] whitespace-nowrap ${actTag ? "" : "text-muted"} ${actInherited ? "italic opacity-60" : ""} ${onDark ? "text-white/80" : ""}`}
        onMouseDown={(event) => event.stopPropagation()}
        onClick={(event) => {
          event.stopPropagation();
          if (position) return close();
          const rect = button.current!.getBoundingClientRect();
          setPosition({ top: rect.bottom + 4, left: Math.max(8, Math.min(rect.left, window.innerWidth - 128)) });
        }}
      >
        {actTag || "+ act"}
      </button>
      {position &&
        createPortal(
          <div
            ref={menu}
            role="menu"
            className="fixed z-[1000] rounded-md border border-card-border bg-popup py-1 text-[11px] text-foreground shadow-lg"
            style={{ ...position, top, minWidth: 120 }}
            onMouseDown={(event) => event.stopPropagation()}
            onClick={(event) => event.stopPropagation()}
          >
            {acts.map((act) => (
              <button
                key={act}
                type="button"
                role="menuitem"
                className="flex w-full items-center gap-2 px-3 py-1 text-left hover:bg-highlight"
                onClick={() => choose(act === actTag ? null : act)}
              >
                <span className="flex-1">{act}</span>
                {act === actTag && <span>✓</span>}
              </button>
            ))}
            <input
              className="mx-2 my-1 w-[calc(100%-1rem)] rounded border border-card-border bg-transparent px-1.5 py-0.5 outline-none"
              placeholder="Custom act…"
              value={custom}
              onChange={(event) => setCustom(event.target.value)}
              onKeyDown={(event) => {
                event.stopPropagation();
                if (event.key === "Enter") addCustom();
                else if (event.key === "Escape") close();
              }}
            />
            {actTag && (
              <button
                type="button"
                className="w-full border-t border-card-border px-3 py-1 text-left text-label-red hover:bg-highlight"
                onClick={() => choose(null)}
              >
                Remove act
              </button>
            )}
          </div>,
          document.body,
        )}
    </>
  );
}
