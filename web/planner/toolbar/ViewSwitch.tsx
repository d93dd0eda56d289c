// Develop, Chapters and Manuscript: the view switch with its fills.

import type { SelectedView, ViewChoice } from "./viewModes";

export interface ViewSwitchProps {
  selected: SelectedView;
  chapterCount: number;
  onChoose: (choice: ViewChoice) => void;
  /** The manuscript's button is drawn only where the manuscript view is mounted. */
  manuscriptAvailable: boolean;
}

const fills: Record<SelectedView, string> = { develop: "rgb(175,90,34)", chapters: "#3b7a27", manuscript: "#2c3e50" };

export function ViewSwitch({ selected, chapterCount, onChoose, manuscriptAvailable }: ViewSwitchProps) {
  const button = (view: SelectedView, label: string, title: string, extra?: string) => {
    const on = selected === view;
    return (
      <button
        type="button"
        title={title}
        aria-pressed={on}
        className={`rounded-md px-2.5 py-1 text-sm font-medium ${on ? "text-white" : "hover:bg-highlight"}`}
        style={on ? { background: fills[view] } : undefined}
        onClick={() => onChoose(view)}
      >
        {label}
        {extra && <span className="ml-1.5 text-xs font-normal">{extra}</span>}
      </button>
    );
  };
  return (
    <div data-tour="view-controls" className="flex items-center gap-0.5 rounded-lg border border-card-border p-0.5">
      {button("develop", "Develop", "Develop: arrange your story across tracks")}
      {button("chapters", "Chapters", "Chapters: scenes grouped by chapter", chapterCount > 0 ? String(chapterCount) : undefined)}
      {manuscriptAvailable && button("manuscript", "Manuscript", "Manuscript: all beats as flowing prose")}
    </div>
  );
}
