// The docked frame of one side panel: its title bar with a close button, and
// the panel's own content below.

import type { ReactNode } from "react";

export interface SidePanelFrameProps {
  title: string;
  onClose(): void;
  children?: ReactNode;
}

export function SidePanelFrame({ title, onClose, children }: SidePanelFrameProps) {
  return (
    <section aria-label={title} className="flex h-full flex-col">
      <div className="flex items-center justify-between border-b border-card-border px-3 py-2">
        <h2 className="text-sm font-semibold">{title}</h2>
        <button type="button" aria-label={`Close ${title}`} title="Close" className="rounded px-2 text-muted hover:bg-highlight" onClick={onClose}>
          ✕
        </button>
      </div>
      <div className="min-h-0 flex-1 overflow-auto">{children}</div>
    </section>
  );
}
