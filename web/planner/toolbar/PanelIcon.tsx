import type { PanelIconFace } from "../panels/panelIcons";

export interface PanelIconProps {
  face: PanelIconFace;
  /** The start screen: faded, not responding. */
  inert: boolean;
  onClick: () => void;
}

/** A round panel button with its badge or dot. */
export function PanelIcon({ face, inert, onClick }: PanelIconProps) {
  const tooltip = inert ? "Open a project first" : face.tooltip;
  return (
    <button
      type="button"
      data-panel-icon={face.key}
      data-tour={face.tour}
      title={tooltip}
      aria-label={tooltip}
      aria-pressed={face.active}
      aria-disabled={inert || undefined}
      className={`relative flex h-11 w-11 shrink-0 items-center justify-center rounded-full text-[22px] leading-none ${
        face.active ? "bg-navy text-background" : "hover:bg-highlight"
      } ${inert ? "cursor-default opacity-40" : ""}`}
      onClick={inert ? undefined : onClick}
    >
      <span aria-hidden>{face.glyph}</span>
      {face.badge > 0 && (
        <span data-badge className="absolute -top-0.5 -right-0.5 min-w-[18px] rounded-full bg-label-red px-1 text-[10px] font-bold text-white">
          {face.badge}
        </span>
      )}
      {face.dot && <span data-dot className="absolute top-1 right-1 h-2 w-2 animate-pulse rounded-full bg-label-red" />}
    </button>
  );
}
