import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import { dragFraming, framedImageStyle, wheelScale, type Framing } from "./photoFraming";
import { DialogFrame } from "../../../platform/DialogFrame";

interface FramingDialogProps {
  dataUrl: string;
  initial: Framing;
  onSet: (framing: Framing) => void;
  onCancel: () => void;
}

/** "Frame photo": drag to reposition, scroll to zoom, inside a 3:4 frame. */
export function FramingDialog({ dataUrl, initial, onSet, onCancel }: FramingDialogProps) {
  const [framing, setFraming] = useState(initial);
  const frame = useRef<HTMLDivElement>(null);
  const drag = useRef<{ x: number; y: number; start: Framing } | null>(null);

  return createPortal(
    <DialogFrame
      onCancel={onCancel}
      label="Frame photo"
      backdropClassName="fixed inset-0 z-[1100] flex items-center justify-center bg-black/60 backdrop-blur-sm"
      className="rounded-xl border border-card-border bg-popup p-4 text-foreground shadow-2xl"
      style={{ width: "min(92vw, 480px)" }}
      backdropProps={{ "data-photo-framing": true, onMouseDown: (event) => event.stopPropagation(), onClick: (event) => event.stopPropagation() }}
    >
      <div className="text-sm font-semibold">Frame photo</div>
      <div className="mb-3 text-[11px] text-muted">Drag to reposition, scroll to zoom</div>
      <div
        ref={frame}
        data-frame
        className="relative mx-auto w-3/5 cursor-grab overflow-hidden rounded-md bg-black"
        style={{ aspectRatio: "3 / 4" }}
        onPointerDown={(event) => {
          event.preventDefault();
          event.currentTarget.setPointerCapture?.(event.pointerId);
          drag.current = { x: event.clientX, y: event.clientY, start: framing };
        }}
        onPointerMove={(event) => {
          const from = drag.current;
          if (!from) return;
          const width = frame.current?.getBoundingClientRect().width ?? 0;
          setFraming(dragFraming(from.start, event.clientX - from.x, event.clientY - from.y, width));
        }}
        onPointerUp={() => (drag.current = null)}
        onPointerCancel={() => (drag.current = null)}
        onWheel={(event) => {
          event.stopPropagation();
          setFraming((current) => ({ ...current, scale: wheelScale(current.scale, event.deltaY) }));
        }}
      >
        <img src={dataUrl} alt="" draggable={false} className="h-full w-full select-none" style={framedImageStyle(framing)} />
        <div className="pointer-events-none absolute inset-x-0 top-1/2 border-t border-white/40" />
        <div className="pointer-events-none absolute inset-x-0 top-[33%] border-t border-white/25" />
        <div className="pointer-events-none absolute inset-x-0 top-[66%] border-t border-white/25" />
      </div>
      <div className="mt-3 flex items-center gap-2 text-[11px]">
        <span className="flex-1 text-muted">{Math.round(framing.scale * 100)}% zoom</span>
        <button type="button" className="rounded px-3 py-1 hover:bg-highlight" onClick={onCancel}>
          Cancel
        </button>
        <button type="button" className="rounded bg-accent-blue px-3 py-1 text-white" onClick={() => onSet(framing)}>
          Set
        </button>
      </div>
    </DialogFrame>,
    document.body,
  );
}
