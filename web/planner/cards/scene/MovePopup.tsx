import { useRef } from "react";
import { createPortal } from "react-dom";
import { useOutsidePress } from "../widgets/useOutsidePress";

interface MovePopupProps {
  position: { left: number; top: number };
  boards: readonly { id: string; name: string }[];
  owner: React.RefObject<Element | null>;
  onMove: (boardId: string) => void;
  onClose: () => void;
}

export function MovePopup({ position, boards, owner, onMove, onClose }: MovePopupProps) {
  const popup = useRef<HTMLDivElement>(null);
  useOutsidePress([popup, owner], true, onClose);
  return createPortal(
    <div
      ref={popup}
      className="fixed z-[1000] rounded-lg border border-card-border bg-popup p-2 text-[11px] text-foreground shadow-xl"
      style={{ ...position, width: 204 }}
      onMouseDown={(event) => event.stopPropagation()}
      onClick={(event) => event.stopPropagation()}
    >
      <div className="font-semibold">Move card to board</div>
      <div className="mb-1 text-[10px] text-muted">Card and stacks land in Orphan Scenes on the chosen board.</div>
      {boards.map((board) => (
        <button
          key={board.id}
          type="button"
          className="flex w-full gap-1.5 rounded px-2 py-1 text-left hover:bg-highlight"
          onClick={() => {
            onClose();
            onMove(board.id);
          }}
        >
          <span>↑</span>
          <span className="truncate">{board.name}</span>
        </button>
      ))}
    </div>,
    document.body,
  );
}
