// What the board chip draws: a shadow square per further board (two at
// most) behind a front square that holds the active board's place, or a
// plus sign while the project has a single board.

export interface BoardChipFace {
  shadows: number;
  front: string;
  name: string;
}

export function boardChipFace(boards: readonly { id: string; name: string }[], activeId: string | null): BoardChipFace {
  const index = boards.findIndex((b) => b.id === activeId);
  const active = index >= 0 ? boards[index] : undefined;
  return {
    shadows: Math.min(2, Math.max(0, boards.length - 1)),
    front: boards.length >= 2 && index >= 0 ? String(index + 1) : "+",
    name: active?.name || "Board",
  };
}
