// The side-panel frame the Character and Location Engines share: 0, 268 or
// 400 px wide by the panel's state, a header with the engine's icon, title,
// own buttons and close button, and below it either the list or the detail of
// the one entry selected (useEngineSelection says which).

import { useEffect, useRef, useState, type ReactNode } from "react";
import type { PanelOpenState } from "../panels/panelIcons";

const widths = { closed: 0, partial: 268, full: 400 } as const;

export type EngineKind = "character" | "location";

export interface EngineFrameProps {
  /** Names the frame's data attribute: `data-character-engine` or `data-location-engine`. */
  kind: EngineKind;
  state: PanelOpenState;
  panelWidth?: number;
  icon: string;
  title: string;
  onClose(): void;
  /** The engine's own header buttons, before the close button. */
  actions?: ReactNode;
  /** The scrolling body: the list or one entry's detail. */
  children: ReactNode;
  /** Drawn after the body: file inputs, overlays, the undo snackbar. */
  after?: ReactNode;
}

export function EngineFrame({ kind, state, panelWidth, icon, title, onClose, actions, children, after }: EngineFrameProps) {
  return (
    <div {...{ [`data-${kind}-engine`]: state }} className="flex h-full flex-col overflow-hidden text-foreground" style={{ width: panelWidth ?? widths[state], maxWidth: "100%" }}>
      <header className="flex items-center gap-2 border-b border-card-border px-3 py-2">
        <span aria-hidden className="text-lg">
          {icon}
        </span>
        <h2 className="flex-1 text-sm font-semibold">{title}</h2>
        {actions}
        <button type="button" title={`Close ${title}`} aria-label={`Close ${title}`} onClick={onClose}>
          ✕
        </button>
      </header>
      <div className="min-h-0 flex-1 overflow-y-auto px-3 py-2">{children}</div>
      {after}
    </div>
  );
}

/**
 * Which entry an engine shows in detail. Closing the panel clears the
 * selection; a detail shows only in the full state and while the name is
 * still listed. Selecting from a narrower state widens the panel to full;
 * in full state a second click on the same row goes back to the list.
 */
export function useEngineSelection(state: PanelOpenState, names: readonly string[], onStateChange: (state: PanelOpenState) => void) {
  const [selected, setSelected] = useState<string | null>(null);

  useEffect(() => {
    if (state === "closed") setSelected(null);
  }, [state]);

  const detailed = state === "full" && selected !== null && names.includes(selected) ? selected : null;
  const select = (name: string) => {
    if (state === "full") setSelected((s) => (s === name ? null : name));
    else {
      setSelected(name);
      onStateChange("full");
    }
  };
  return { selected, setSelected, detailed, select };
}

/**
 * Links a scene made for an entry once the records show the new board: the
 * returned setter takes what `apply` needs, and `apply` runs after the next
 * render, as that render gives it.
 */
export function usePendingLink<T>(apply: (link: T) => void): (link: T) => void {
  const [pending, setPending] = useState<T | null>(null);
  const latestApply = useRef(apply);
  latestApply.current = apply;
  useEffect(() => {
    if (pending === null) return;
    setPending(null);
    latestApply.current(pending);
  }, [pending]);
  return setPending;
}
