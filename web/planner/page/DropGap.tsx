// The gap before a slot (or at the end of the board) where a dragged card
// can be dropped. The drop itself is handed to the drag handling.

export function DropGap({ slot, onDrop }: { slot: number; onDrop?: (slot: number) => void }) {
  return (
    <div
      data-drop-gap={slot}
      className="shrink-0 self-stretch rounded border-2 border-dashed border-indigo-300/60"
      style={{ width: 12 }}
      onDragOver={(event) => event.preventDefault()}
      onDrop={(event) => {
        event.preventDefault();
        onDrop?.(slot);
      }}
    />
  );
}
