import { forwardRef } from "react";
import type { BoardChipFace } from "./boardChip";

export interface BoardChipProps {
  face: BoardChipFace;
  startScreen: boolean;
  onClick: () => void;
}

/** The active board as a chip of stacked squares with its name. */
export const BoardChip = forwardRef<HTMLButtonElement, BoardChipProps>(function BoardChip({ face, startScreen, onClick }, ref) {
  return (
    <button
      ref={ref}
      type="button"
      data-tour="board-btn"
      title={startScreen ? "Start a new project" : "Manage boards"}
      className="flex items-center gap-2 rounded-lg px-2 py-1 text-sm hover:bg-highlight"
      onClick={onClick}
    >
      <span className="relative inline-block h-5 w-5" data-board-chip-squares={face.shadows}>
        {Array.from({ length: face.shadows }, (_, i) => (
          <span
            key={i}
            data-board-shadow
            className="absolute h-4 w-4 rounded-sm border border-card-border bg-highlight"
            style={{ left: 4 - 2 * i, top: -2 + 2 * i }}
          />
        ))}
        <span className="absolute top-1 left-0 flex h-4 w-4 items-center justify-center rounded-sm bg-navy text-[10px] font-bold text-background">
          {face.front}
        </span>
      </span>
      <span className="max-w-[220px] truncate">{face.name}</span>
    </button>
  );
});
