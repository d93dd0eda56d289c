// The act zone headers of the Chapters view. Each header stands at the top
// of its zone's section, above the zone's chapters and zone-end column, so it
// is as wide as they are; the name is edited in place, the last zone has
// "✕", every later zone has the boundary handle at its left edge, and
// "+ Act" follows the zones.

import { useState } from "react";
import { ActBoundaryHandle } from "../develop/slots/ActBoundaryHandle";
import { maxActZones } from "../board/chapterZones";

export interface ZoneHeaderProps {
  zone: string;
  /** Position in zone order. */
  index: number;
  zoneCount: number;
  boundaries: readonly number[];
  itemEdges: () => number[];
  onRename: (from: string, to: string) => void;
  onRemoveLast: () => void;
  onBoundaries: (next: number[]) => void;
}

export function ZoneHeader(props: ZoneHeaderProps) {
  const { zone, index } = props;
  return (
    <>
      {index > 0 && index - 1 < props.boundaries.length && (
        <ActBoundaryHandle
          zoneIndex={index - 1}
          actZoneBoundaries={props.boundaries}
          setActZoneBoundaries={props.onBoundaries}
          itemEdges={props.itemEdges}
        />
      )}
      <div data-zone-header={zone} className="flex items-center gap-1 rounded-md border border-card-border bg-highlight px-2 py-1">
        <ZoneName name={zone} onRename={(to) => props.onRename(zone, to)} />
        {index === props.zoneCount - 1 && props.zoneCount > 2 && (
          <button type="button" title="Remove this act" className="ml-auto rounded px-1 text-slate-500 hover:bg-slate-200" onClick={props.onRemoveLast}>
            ✕
          </button>
        )}
      </div>
    </>
  );
}

export function AddActButton({ zoneCount, onAdd }: { zoneCount: number; onAdd: () => void }) {
  if (zoneCount >= maxActZones) return null;
  return (
    <button
      type="button"
      title="Add another act"
      className="shrink-0 self-start rounded-md border border-dashed border-slate-400 px-2 py-1 text-xs font-semibold text-slate-600 hover:bg-slate-100"
      onClick={onAdd}
    >
      + Act
    </button>
  );
}

function ZoneName({ name, onRename }: { name: string; onRename: (to: string) => void }) {
  const [text, setText] = useState<string | null>(null);
  const finish = () => {
    if (text !== null && text.trim() !== "" && text !== name) onRename(text);
    setText(null);
  };
  return (
    <input
      aria-label={`Act zone ${name}`}
      value={text ?? name}
      className="min-w-0 flex-1 bg-transparent text-sm font-semibold text-foreground outline-none focus:bg-card-bg"
      onChange={(event) => setText(event.target.value)}
      onBlur={finish}
      onKeyDown={(event) => {
        if (event.key === "Enter") event.currentTarget.blur();
      }}
    />
  );
}
