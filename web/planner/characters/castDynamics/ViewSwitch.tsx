// The cast screen's switch between its three views.

import type { CastView } from "./requestedView";

const views: readonly { key: CastView; label: string }[] = [
  { key: "matrix", label: "Matrix" },
  { key: "tree", label: "Character Map" },
  { key: "focus", label: "Perceptions" },
];

export function ViewSwitch({ view, onView }: { view: CastView; onView(view: CastView): void }) {
  return (
    <div role="tablist" className="flex gap-1 rounded border border-card-border p-1 text-xs">
      {views.map((v) => (
        <button
          key={v.key}
          type="button"
          role="tab"
          aria-selected={view === v.key}
          className={`flex-1 rounded px-2 py-1 ${view === v.key ? "bg-indigo-600 text-white" : ""}`}
          onClick={() => onView(v.key)}
        >
          {v.label}
        </button>
      ))}
    </div>
  );
}
