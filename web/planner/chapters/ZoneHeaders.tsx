// The act zone headers of the Chapters view: each zone's name, edited in
// place, as wide as its chapters and its zone-end column; "✕" on the last
// zone, "+ Act" after them, and the boundary handles on a strip of the
// chapter list below.

import { useState } from "react";
import { ActBoundaryHandle, chapterItemEdges, type ChapterTrackItem } from "../page/ActBoundaryHandle";
import { chapterColumnWidth } from "./chapterLayout";
import { maxActZones } from "./chapterZones";

export interface ZoneHeadersProps {
  zones: readonly { zone: string; width: number }[];
  /** The chapters in list order, as the boundaries count them. */
  trackItems: readonly ChapterTrackItem[];
  boundaries: readonly number[];
  onRename: (from: string, to: string) => void;
  onRemoveLast: () => void;
  onAdd: () => void;
  onBoundaries: (next: number[]) => void;
}

export function ZoneHeaders(props: ZoneHeadersProps) {
  const { zones } = props;
  return (
    <div data-zone-headers>
      <div className="flex items-center gap-2">
        {zones.map(({ zone, width }, i) => (
          <div
            key={zone}
            data-zone-header={zone}
            className="flex shrink-0 items-center gap-1 rounded-md border border-slate-300 bg-slate-50 px-2 py-1"
            style={{ width }}
          >
            <ZoneName name={zone} onRename={(to) => props.onRename(zone, to)} />
            {i === zones.length - 1 && zones.length > 2 && (
              <button type="button" title="Remove this act" className="ml-auto rounded px-1 text-slate-500 hover:bg-slate-200" onClick={props.onRemoveLast}>
                ✕
              </button>
            )}
          </div>
        ))}
        {zones.length < maxActZones && (
          <button
            type="button"
            title="Add another act"
            className="shrink-0 rounded-md border border-dashed border-slate-400 px-2 py-1 text-xs font-semibold text-slate-600 hover:bg-slate-100"
            onClick={props.onAdd}
          >
            + Act
          </button>
        )}
      </div>
      {props.trackItems.length > 1 && (
        <div data-boundary-strip className="relative mt-1 h-4" style={{ width: chapterItemEdges(props.trackItems, chapterColumnWidth).at(-1) }}>
          {props.boundaries.map((_, zoneIndex) => (
            <ActBoundaryHandle
              key={zoneIndex}
              zoneIndex={zoneIndex}
              chapterTrackItems={props.trackItems}
              actZoneBoundaries={props.boundaries}
              setActZoneBoundaries={props.onBoundaries}
              CARD_W={chapterColumnWidth}
            />
          ))}
        </div>
      )}
    </div>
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
      className="min-w-0 flex-1 bg-transparent text-sm font-semibold text-slate-700 outline-none focus:bg-white"
      onChange={(event) => setText(event.target.value)}
      onBlur={finish}
      onKeyDown={(event) => {
        if (event.key === "Enter") event.currentTarget.blur();
      }}
    />
  );
}
