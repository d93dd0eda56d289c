// The narrow place before a slot where a dragged story marker can be put.

import { useState } from "react";
import { chapterPalette } from "../../records/palettes";

export function MarkerDropZone({ position, onPlace }: { position: number; onPlace: (position: number) => void }) {
  const [over, setOver] = useState(false);
  return (
    <div
      data-marker-drop={position}
      className="shrink-0 self-stretch rounded transition-all"
      style={{ width: over ? 20 : 8, background: over ? `${chapterPalette[0]}55` : "rgba(148,163,184,0.25)" }}
      onDragOver={(event) => {
        event.preventDefault();
        setOver(true);
      }}
      onDragLeave={() => setOver(false)}
      onDrop={(event) => {
        event.preventDefault();
        setOver(false);
        onPlace(position);
      }}
    />
  );
}
