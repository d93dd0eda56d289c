// Which of the card's arc popups is open, and the button it belongs to. The
// question ("sq") and plant ("pp") popups are drawn from this state, as is
// the motivations editor from its own flag.

export type ArcPopupKind = "sq" | "pp";

export interface ArcPopupState {
  kind: ArcPopupKind;
  anchor: { top: number; right: number; bottom: number; left: number };
}

/** Pressing a popup's button again closes it; the other button switches to its popup. */
export function toggleArcPopup(current: ArcPopupState | null, kind: ArcPopupKind, anchor: Element): ArcPopupState | null {
  if (current?.kind === kind) return null;
  const { top, right, bottom, left } = anchor.getBoundingClientRect();
  return { kind, anchor: { top, right, bottom, left } };
}
