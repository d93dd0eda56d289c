// "More panels": the button at the end of the compact strip, with its badge,
// and its popover of every panel in two sections.

import { useState } from "react";
import { createPortal } from "react-dom";
import { Popover } from "./MenuParts";
import { morePanelsSections, type PanelIconFace, type PanelIconKey } from "../panels/panelIcons";

export interface MorePanelsProps {
  faces: Record<PanelIconKey, PanelIconFace>;
  shown: ReadonlySet<PanelIconKey>;
  badge: number;
  inert: boolean;
  onClick: (key: PanelIconKey) => void;
  buttonRef: React.RefObject<HTMLButtonElement | null>;
}

export function MorePanels({ faces, shown, badge, inert, onClick, buttonRef }: MorePanelsProps) {
  const [open, setOpen] = useState(false);
  const button = buttonRef;
  // The tour points here for an icon the strip folds away.
  const folded = morePanelsSections.flatMap((section) => section.keys.filter((key) => !shown.has(key) && faces[key].tour).map((key) => faces[key].tour));
  return (
    <>
      <button
        ref={button}
        type="button"
        data-more-panels
        data-tour-folded={folded.join(" ")}
        title={inert ? "Open a project first" : "More panels"}
        aria-label="More panels"
        aria-disabled={inert || undefined}
        aria-expanded={open}
        className={`relative flex h-11 items-center rounded-full px-3 text-sm hover:bg-highlight ${inert ? "opacity-40" : ""}`}
        onClick={inert ? undefined : () => setOpen(!open)}
      >
        ⋯
        {badge > 0 && (
          <span data-badge className="absolute -top-0.5 -right-0.5 min-w-[18px] rounded-full bg-label-red px-1 text-[10px] font-bold text-white">
            {badge}
          </span>
        )}
      </button>
      {open &&
        createPortal(
          <Popover open onClose={() => setOpen(false)} anchor={button} label="More panels" className="fixed top-12 right-3 w-[308px] p-3">
            {morePanelsSections.map((section) => (
              <section key={section.title} className="mb-2">
                <h3 className="mb-1 text-xs font-semibold text-muted">{section.title}</h3>
                <div className="grid grid-cols-3 gap-1.5">
                  {section.keys.map((key) => {
                    const face = faces[key];
                    return (
                      <button
                        key={key}
                        type="button"
                        title={face.tooltip}
                        data-more-tile={key}
                        data-hidden-in-strip={!shown.has(key) || undefined}
                        aria-pressed={face.active}
                        className={`flex flex-col items-center rounded-lg p-2 text-xs ${face.active ? "bg-navy text-background" : "hover:bg-highlight"}`}
                        onClick={() => {
                          setOpen(false);
                          onClick(key);
                        }}
                      >
                        <span className="text-lg" aria-hidden>{face.glyph}</span>
                        {face.label}
                      </button>
                    );
                  })}
                </div>
              </section>
            ))}
          </Popover>,
          document.body,
        )}
    </>
  );
}
